// The pack screens' parts on live widgets: the artwork places and their
// fallbacks, the offer's price button, the pack panel's countdown and
// progress, and the switch that follows the current pack.
#include <gtest/gtest.h>

#include <string>

#include "Game/Online/ContentPacks/OfferPriceButton.h"
#include "Game/Online/ContentPacks/PackArtwork.h"
#include "Game/Online/ContentPacks/PackPanel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Store/StoreOverrides.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/ContentPackTestSupport.h"

namespace gametest {
namespace {

using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
using OrvanEngine::Vector3;

std::string PackLabelText(const sr::Ref<Panelkit::UILabel>& label) {
    return label->get_text().get() == nullptr ? std::string() : label->get_text()->ToUtf8();
}

class PackScreens : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        Game::NumberFormatter::numberFormat = sr::Str(",");  // the string tables' group separator
    }
    void TearDown() override {
        PackTest::TearDown();
        if (bundle != nullptr) DestroySingleObject(bundle);
    }
    // A ready current pack whose content bundle holds a picture named for
    // slot 2.
    Pack CurrentPackWithPicture() {
        MakeManager();
        Pack pack = ReadyPack("Slot2 = Art");
        picture = OrvanEngine::Texture2D::Create(4, 4);
        bundle = static_cast<::AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
        AssetInfo info;
        info.asset = ScriptingObjectGetCachedPtr(picture.get());
        bundle->AddEntry("art", info);  // the bundle keys its entries in lower case
        pack->Bundle = sr::Ref<OrvanEngine::AssetBundle>(
            static_cast<OrvanEngine::AssetBundle*>(GetOrCreateScriptingWrapper(bundle)));
        manager->Current = pack;
        return pack;
    }
    // An artwork component with one entry: its widget (holding a texture
    // of its own) and its fallback, both active.
    sr::Ref<Game::PackArtworkEntry> Place(const sr::Ref<Game::PackArtwork>& artwork, int32_t slot, bool animate) {
        auto entry = sr::New<Game::PackArtworkEntry>();
        entry->Slot = slot;
        entry->Widget = Add<Panelkit::UITexture>(Make("Widget"));
        entry->Widget->set_mainTexture(OrvanEngine::Texture2D::Create(2, 2));
        entry->Fallback = Make("Fallback");
        entry->Animate = animate;
        artwork->Entries->Add(entry);
        return entry;
    }
    sr::Ref<Game::PackArtwork> Artwork() {
        const auto artwork = Add<Game::PackArtwork>(Make("Artwork"));
        artwork->Entries = Game::PackArtwork::EntryList::New();
        return artwork;
    }

    sr::Ref<OrvanEngine::Texture2D> picture;
    ::AssetBundle* bundle = nullptr;
};

TEST_F(PackScreens, ArtworkShowsThePacksPictureOrItsFallbackAndLeavesSlotSixAlone) {
    const auto artwork = Artwork();
    const auto none = Place(artwork, 6, false);
    const auto art = Place(artwork, 2, false);
    const auto kept = none->Widget->get_mainTexture();
    // Without a ready pack: the widget cleared and hidden, the fallback shown.
    artwork->Refresh();
    EXPECT_EQ(art->Widget->get_mainTexture().get(), nullptr);
    EXPECT_FALSE(art->Widget->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(art->Fallback->get_activeSelf());

    CurrentPackWithPicture();
    art->Widget->get_transform()->set_localScale(Vector3(1, 0.5f, 1));
    artwork->Refresh();
    EXPECT_EQ(art->Widget->get_mainTexture().get(), picture.get());
    EXPECT_TRUE(art->Widget->get_gameObject()->get_activeSelf());
    EXPECT_EQ(art->Widget->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(art->Fallback->get_activeSelf());
    // Slot 6 is never touched.
    EXPECT_EQ(none->Widget->get_mainTexture().get(), kept.get());
    EXPECT_TRUE(none->Widget->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(none->Fallback->get_activeSelf());
}

TEST_F(PackScreens, AVisibleFallbackRollsOutWhileThePictureRollsIn) {
    const auto artwork = Artwork();
    const auto art = Place(artwork, 2, true);
    CurrentPackWithPicture();
    artwork->Refresh();
    EXPECT_EQ(art->Widget->get_mainTexture().get(), picture.get());
    Frame();
    const float rising = art->Widget->get_transform()->get_localScale().y;
    EXPECT_LT(rising, 1.f);
    EXPECT_TRUE(art->Fallback->get_activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !art->Fallback->get_activeSelf(); }, 120));
    Frames(2);
    EXPECT_EQ(art->Fallback->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(art->Widget->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(art->Widget->get_gameObject()->get_activeSelf());
}

class OfferButtonTest : public PackScreens {
protected:
    void SetUp() override {
        PackScreens::SetUp();
        // The server overrides count as applied: offers are not held back.
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
    }
    sr::Ref<Game::OfferPriceButton> Button() {
        const auto object = Make("Offer");
        const auto button = Add<Game::OfferPriceButton>(object);
        button->IconA = Make("IconA");
        button->IconB = Make("IconB");
        button->SoldMarker = Make("Sold");
        button->BuyMarker = Make("Buy");
        button->PriceLabel = Add<Panelkit::UILabel>(Make("Price"));
        button->PriceLabel->get_transform()->set_localPosition(Vector3(-10, 7, 3));
        button->ClickArea = Add<OrvanEngine::BoxCollider>(object);
        button->ClickArea->set_size(Vector3(300, 60, 1));
        return button;
    }
};

TEST_F(OfferButtonTest, AnItemForSaleShowsItsPriceAndIconAndAnOwnedOneShrinksTheClickAreaTillItSellsAgain) {
    Item boots = NewItem("boots", Game::StoreItemKind::Flag, 12500);
    MakeStore({boots});
    const auto button = Button();
    Pack pack = ReadyPack("Items = CatalogueItem_boots");
    button->Setup(pack.get(), nullptr);
    EXPECT_TRUE(button->IconB->get_activeSelf());
    EXPECT_FALSE(button->IconA->get_activeSelf());
    EXPECT_EQ(PackLabelText(button->PriceLabel), "12,500");
    EXPECT_EQ(button->PriceLabel->get_transform()->get_localPosition(), Vector3(75, 7, 0));
    EXPECT_TRUE(button->BuyMarker->get_activeSelf());
    EXPECT_FALSE(button->SoldMarker->get_activeSelf());

    // Hidden: not for sale, the click area down to nothing.
    boots->flags |= Game::StoreItemFlags::Hidden;
    button->ClickArea->set_size(Vector3(1, 1, 1));  // the size taken first stays the saved one
    button->Setup(pack.get(), boots);
    EXPECT_EQ(PackLabelText(button->PriceLabel), "");
    EXPECT_FALSE(button->IconA->get_activeSelf());
    EXPECT_FALSE(button->IconB->get_activeSelf());
    EXPECT_EQ(button->ClickArea->get_size(), Vector3(0, 0, 0));
    EXPECT_TRUE(button->SoldMarker->get_activeSelf());
    EXPECT_FALSE(button->BuyMarker->get_activeSelf());
    boots->flags &= ~Game::StoreItemFlags::Hidden;
    button->Setup(pack.get(), boots);
    EXPECT_EQ(button->ClickArea->get_size(), Vector3(300, 60, 1));
}

TEST_F(OfferButtonTest, APremiumItemShowsTheOtherIconAndAPlatformPricedOneItsPriceTextAtTheLeft) {
    Item gems = NewItem("gems", Game::StoreItemKind::Flag, 30, Game::StoreCurrency::Premium);
    Item real = NewItem("real", Game::StoreItemKind::Flag, 30);
    MakeStore({gems, real});
    // No item of the game's catalogue is priced by the platform store; the
    // branch is shown on one set so after the catalogue's checks.
    real->currency = Game::StoreCurrency(Game::OfferPriceButton::kPlatformPriced);
    Game::PlatformPrices::prices = Game::PlatformPrices::PriceTable::New();
    Game::PlatformPrices::prices->set_Item(sr::Str("real"), sr::Str("1.99"));
    const auto button = Button();
    Pack pack = ReadyPack();
    button->Setup(pack.get(), gems);
    EXPECT_TRUE(button->IconA->get_activeSelf());
    EXPECT_FALSE(button->IconB->get_activeSelf());
    EXPECT_EQ(button->PriceLabel->get_transform()->get_localPosition().x, 75.f);
    button->Setup(pack.get(), real);
    EXPECT_FALSE(button->IconA->get_activeSelf());
    EXPECT_FALSE(button->IconB->get_activeSelf());
    EXPECT_EQ(PackLabelText(button->PriceLabel), "1.99");
    EXPECT_EQ(button->PriceLabel->get_transform()->get_localPosition().x, 0.f);
}

TEST_F(PackScreens, ThePanelFormatsTheCountdownsWholePartsAndShowsTheProgressOverTheTarget) {
    const auto panel = Add<Game::PackPanel>(Make("Panel"));
    panel->countdownLabel = Add<Panelkit::UILabel>(Make("Countdown"));
    panel->countdownFormat = sr::Str("{0}d {1}h {2}m {3}s");
    panel->UpdateCountdown(System::TimeSpan::FromSeconds(((24 + 2) * 60 + 3) * 60 + 4.9));
    EXPECT_EQ(PackLabelText(panel->countdownLabel), "1d 2h 3m 4s");

    panel->progressLabel = Add<Panelkit::UILabel>(Make("Progress"));
    panel->progressBar = Add<Panelkit::UIProgressBar>(Make("Bar"));
    Pack pack = ReadyPack();
    panel->SetPack(pack);
    struct Case {
        int32_t target, done;
        float bar;
        const char* label;
    };
    for (const Case& c : {Case{10, 7, 0.7f, "7/10"}, Case{10, 12, 1.f, "12/10"}, Case{0, 0, 1.f, "0/0"}}) {
        pack->Target = c.target;
        Game::ProgressKeys::SetPackProgress(pack.get(), c.done);
        panel->UpdateProgress();
        EXPECT_NEAR(panel->progressBar->get_value(), c.bar, 1e-6f) << c.label;
        EXPECT_EQ(PackLabelText(panel->progressLabel), c.label);
    }
}

TEST_F(PackScreens, ASwitchForAnActivePackShowsItsTargetOnlyWhileAReadyPackIsCurrent) {
    MakeManager();
    const auto packShown = Add<Game::PackVisibilitySwitch>(Make("WhenPack"));
    packShown->mode = Game::PackVisibilityMode::WhenPackActive;
    packShown->target = Make("PackTarget");
    const auto noneShown = Add<Game::PackVisibilitySwitch>(Make("WhenNone"));
    noneShown->target = Make("NoneTarget");
    Frame();
    EXPECT_FALSE(packShown->target->get_activeSelf());
    EXPECT_TRUE(noneShown->target->get_activeSelf());
    Game::ProgressKeys::SetActivePack(manager->Current = ReadyPack());  // sends the active-pack event
    EXPECT_TRUE(packShown->target->get_activeSelf());
    EXPECT_FALSE(noneShown->target->get_activeSelf());
    // No offer item left (its reward taken): the pack is dropped, and the
    // switches hear it.
    EXPECT_EQ(manager->ValidateCurrentOffer().get(), nullptr);
    EXPECT_EQ(manager->Current.get(), nullptr);
    EXPECT_FALSE(packShown->target->get_activeSelf());
    EXPECT_TRUE(noneShown->target->get_activeSelf());
}

}  // namespace
}  // namespace gametest
