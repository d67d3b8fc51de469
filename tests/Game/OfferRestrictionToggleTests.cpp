// The offer button of a menu row: shown only while the store has special
// offers the feature restrictions let through, the row moved by its offset
// and laid out again without a gap when the button goes.
#include <gtest/gtest.h>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/AgeGate/OfferRestrictionToggle.h"
#include "Game/Panels/AnchorLayout.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreItemList.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using Game::FeatureRestrictions;
using OrvanEngine::Vector3;

class OfferRestrictionToggleTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Restrictions governing the adverts (3), blocked until lifted.
        const auto object = Make("Restrictions");
        object->SetActive(false);
        const auto restrictions = Add<FeatureRestrictions>(object);
        restrictions->features = FeatureRestrictions::EntryList::New();
        auto adverts = sr::New<Game::FeatureEntry>();
        adverts->name = sr::Str("Adverts");
        adverts->id = 3;
        restrictions->features->Add(adverts);
        object->SetActive(true);

        // The panel's content lays out a row of three buttons on its grid.
        content = Make("Content");
        row = Make("Row");
        row->get_transform()->SetParent(content->get_transform(), false);
        row->get_transform()->set_localPosition(Vector3(100.f, 0.f, 0.f));
        grid = Add<Panelkit::UIGrid>(row);
        grid->cellWidth = 76.f;
        for (const char* name : {"First", "Offer", "Last"}) {
            const auto button = Make(name);
            button->get_transform()->SetParent(row->get_transform(), false);
        }
        offer = row->get_transform()->GetChild(1)->get_gameObject();
        last = row->get_transform()->GetChild(2)->get_gameObject();
        grid->Reposition();
        Add<Game::AnchorLayout>(content)->grid = grid;
        panel = Add<Game::AnimatedPanel>(Make("Panel"));
        panel->panelObject = content;

        toggle = Add<Game::OfferRestrictionToggle>(Make("Toggle"));
        toggle->offerButton = offer;
        toggle->layout = Add<Game::LayoutOffset>(row);
        toggle->offsetWithoutOffers = Vector3(38.f, 0.f, 0.f);
        toggle->panel = panel;
    }
    static sr::Ref<Game::StoreItem> Special(const char* id, int32_t featureId) {
        auto item = NewItem(id);
        item->category = Game::StoreItemList::kSpecialCategory;
        item->featureId = featureId;
        return item;
    }
    float RowX() const { return row->get_transform()->get_localPosition().x; }
    float LastX() const { return last->get_transform()->get_localPosition().x; }

    sr::Ref<OrvanEngine::GameObject> content, row, offer, last;
    sr::Ref<Panelkit::UIGrid> grid;
    sr::Ref<Game::AnimatedPanel> panel;
    sr::Ref<Game::OfferRestrictionToggle> toggle;
};

TEST_F(OfferRestrictionToggleTest, TheButtonFollowsTheSpecialOffersTheRestrictionsLetThrough) {
    // A special offer behind the adverts' restriction and a plain item: the
    // store has specials only while the adverts are allowed.
    MakeStore({Special("special_adverts", 3), NewItem("plain")});
    Frame();  // the toggle starts listening
    panel->Show(true);  // a panel is on only while shown
    FeatureRestrictions::SetRestrictionsEnabled(true);
    EXPECT_FALSE(offer->get_activeSelf());
    EXPECT_FLOAT_EQ(RowX(), 138.f);  // moved by the offset
    EXPECT_FLOAT_EQ(LastX(), 76.f);  // laid out again into the gap

    FeatureRestrictions::SetRestrictionsEnabled(false);
    EXPECT_TRUE(offer->get_activeSelf());
    EXPECT_FLOAT_EQ(RowX(), 100.f);
    EXPECT_FLOAT_EQ(LastX(), 152.f);
    EXPECT_TRUE(MethodsFoundByName(Game::OfferRestrictionToggle::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::FeatureRestrictionsChanged)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::AnchorLayout::StaticClass(),
                                   {MessageReceiver(std::string(Game::OfferRestrictionToggle::kRelayoutMessage))}));
}

TEST_F(OfferRestrictionToggleTest, WithoutALayoutOrWithThePanelOffOnlyWhatIsThereChanges) {
    MakeStore({NewItem("plain")});  // no special offers at all
    Frame();
    panel->set_enabled(false);
    FeatureRestrictions::SetRestrictionsEnabled(true);
    EXPECT_FALSE(offer->get_activeSelf());
    EXPECT_FLOAT_EQ(RowX(), 138.f);
    EXPECT_FLOAT_EQ(LastX(), 152.f);  // the content was not asked to lay out

    toggle->layout = nullptr;
    offer->SetActive(true);
    panel->set_enabled(true);
    FeatureRestrictions::SetRestrictionsEnabled(false);
    EXPECT_FALSE(offer->get_activeSelf());  // still no specials
    EXPECT_FLOAT_EQ(LastX(), 152.f);        // no layout: the toggle stops before the panel
}

}  // namespace
}  // namespace gametest
