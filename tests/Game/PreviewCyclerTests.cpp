// The pop-up preview cyclers over a small store: the purchase-result
// pop-up's items and quantities, the offers with their items, and the
// paged and enumeration screens' steps.
#include <string>
#include <vector>

#include "Game/Panels/PanelServices.h"
#include "Game/AfterRun/PreviewCyclers.h"
#include "Game/AfterRun/PurchasePopupCycler.h"
#include "Game/AfterRun/OfferCycler.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest::previewcyclers {
namespace {

using Game::PurchaseResultPopup;
using Game::StoreCurrency;
using Game::StoreItem;
using Game::StoreItemKind;

struct ItemEntry {
    const char* id;
    StoreItemKind kind;
    StoreCurrency currency;
    int32_t count;
    std::vector<const char*> contents;
};

class PreviewCyclerTest : public GameFrameTest {
protected:
    void TearDown() override {
        Game::OfferPopup::offers = nullptr;
        Game::OfferPopup::shownOffer = nullptr;
        Game::PurchaseResultPopup::shownItem = nullptr;
        Game::PurchaseResultPopup::shows = 0;
        GameFrameTest::TearDown();
    }
    void MakeStore(std::initializer_list<ItemEntry> entries) {
        const auto object = Make("Store");
        object->SetActive(false);
        const auto store = Add<Game::Store>(object);
        store->items = Game::Store::ItemList::New();
        for (const ItemEntry& entry : entries) {
            auto item = sr::New<StoreItem>();
            item->id = sr::Str(entry.id);
            item->kind = entry.kind;
            item->currency = entry.currency;
            item->count = entry.count;
            item->enabled = true;
            item->contents = StoreItem::StringList::New();
            for (const char* content : entry.contents) item->contents->Add(sr::Str(content));
            store->items->Add(item);
        }
        object->SetActive(true);
        Frame();
    }
    static std::string Shown() {
        const auto item = sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(PurchaseResultPopup::shownItem.get()));
        return (item != nullptr ? sr::ToUtf8(item->id.get()) : std::string("-")) + " x" +
               std::to_string(PurchaseResultPopup::shownQuantity);
    }
};

// A counted item shows three times (1, 4, 10) before the next; a pack of
// premium currency steps 1, 2, 14, one of rings 1000, 6000, 3000000, a pack
// of mixed currencies and anything else show once; actions, counted items
// of several, the excluded item and items not sold for currency are
// skipped; the list starts over at its end.
TEST_F(PreviewCyclerTest, TheItemButtonStepsThroughItemsAndTheirQuantities) {
    MakeStore({
        {"coins", StoreItemKind::Counted, StoreCurrency::Standard, 1, {}},
        {"action", StoreItemKind::Action, StoreCurrency::Standard, 1, {}},
        {"triple", StoreItemKind::Counted, StoreCurrency::Standard, 3, {}},
        {Game::PurchasePopupCycler::ExcludedItemId.data(), StoreItemKind::Flag, StoreCurrency::Premium, 1, {}},
        {"linked", StoreItemKind::Flag, StoreCurrency::Link, 1, {}},
        {"free", StoreItemKind::Flag, StoreCurrency::Free, 1, {}},
        {"gated", StoreItemKind::Flag, StoreCurrency::DeviceGated, 1, {}},
        {"ring", StoreItemKind::Flag, StoreCurrency::Standard, 1, {}},
        {"gem", StoreItemKind::Flag, StoreCurrency::Premium, 1, {}},
        {"gems", StoreItemKind::Pack, StoreCurrency::Premium, 1, {"gem"}},
        {"rings", StoreItemKind::Pack, StoreCurrency::Standard, 1, {"ring"}},
        {"mixed", StoreItemKind::Pack, StoreCurrency::Premium, 1, {"ring", "gem"}},
    });
    const auto cycler = Add<Game::PurchasePopupCycler>(Make("Cycler"));
    EXPECT_TRUE(MethodsFoundByName(Game::PurchasePopupCycler::StaticClass(),
                                   {MessageReceiver("ShowVariant"), MessageReceiver("ShowItem")}));
    std::vector<std::string> shown;
    for (int press = 0; press < 16; ++press) {
        cycler->ShowItem();
        shown.push_back(Shown());
        EXPECT_EQ(PurchaseResultPopup::shownVariant, Game::PurchasePopupCycler::kItemVariant);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"coins x1", "coins x4", "coins x10", "ring x1", "gem x1", "gems x1",
                                               "gems x2", "gems x14", "rings x1000", "rings x6000", "rings x3000000",
                                               "mixed x1", "coins x1", "coins x4", "coins x10", "ring x1"}));
}

TEST_F(PreviewCyclerTest, WithNothingToShowTheItemButtonShowsNothing) {
    const auto cycler = Add<Game::PurchasePopupCycler>(Make("Cycler"));
    cycler->ShowItem();  // no store yet
    MakeStore({{"action", StoreItemKind::Action, StoreCurrency::Standard, 1, {}}});
    cycler->ShowItem();
    EXPECT_EQ(PurchaseResultPopup::shows, 0);
}

TEST_F(PreviewCyclerTest, TheVariantButtonStepsThroughTheVariantsOfOneItem) {
    MakeStore({{Game::PurchasePopupCycler::FixedItemId.data(), StoreItemKind::Pack, StoreCurrency::Standard, 1, {}}});
    const auto cycler = Add<Game::PurchasePopupCycler>(Make("Cycler"));
    Frame();
    std::vector<int> variants;
    for (int press = 0; press < PurchaseResultPopup::kVariantCount + 1; ++press) {
        cycler->ShowVariant();
        variants.push_back(PurchaseResultPopup::shownVariant);
        EXPECT_EQ(Shown(), std::string(Game::PurchasePopupCycler::FixedItemId) + " x1");
    }
    EXPECT_EQ(variants, (std::vector<int>{0, 1, 2, 0}));
}

// An offer of a bundle shows once per item of its contents the store has,
// in order; an offer of a single item and one of a bundle without such
// items show once.
TEST_F(PreviewCyclerTest, TheOfferButtonShowsEachItemOfABundleOffer) {
    MakeStore({{"a", StoreItemKind::Flag, StoreCurrency::Standard, 1, {}},
               {"c", StoreItemKind::Flag, StoreCurrency::Standard, 1, {}},
               {"bundle", StoreItemKind::Pack, StoreCurrency::Standard, 1, {"a", "missing", "", "c"}},
               {"empty_bundle", StoreItemKind::Pack, StoreCurrency::Standard, 1, {"missing"}}});
    const auto offer = [](const char* item) {
        auto made = sr::New<Game::SpecialOffer>();
        made->itemId = sr::Str(item);
        Game::OfferPopup::GetOffers()->Add(made);
        return made;
    };
    const auto single = offer("a");
    const auto multi = offer("bundle");
    const auto empty = offer("empty_bundle");
    const auto cycler = Add<Game::OfferCycler>(Make("Cycler"));
    std::vector<std::pair<Game::SpecialOffer*, int32_t>> shown;
    for (int press = 0; press < 5; ++press) {
        cycler->OnClick();
        shown.emplace_back(Game::OfferPopup::shownOffer.get(), Game::OfferPopup::shownSlot);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<Game::SpecialOffer*, int32_t>>{
                         {single.get(), -1}, {multi.get(), 0}, {multi.get(), 3}, {empty.get(), -1}, {single.get(), -1}}));
}

// The paged screen opens and its pager (inactive below the screen's
// content) shows page after page, starting over after the last.
TEST_F(PreviewCyclerTest, ThePageButtonOpensTheScreenAndStepsThroughItsPages) {
    RunSummaryStub::Install();  // the screens report what opens
    const auto cycler = Add<Game::ScreenPageCycler>(Make("Cycler"));
    Frame();
    cycler->OnClick();  // no screen manager yet: nothing
    EXPECT_EQ(cycler->pageIndex, 0);
    const auto managerObject = Make("Screens");
    managerObject->SetActive(false);
    Add<Game::MenuScreenManager>(managerObject);
    const auto screen = Make(Game::ScreenPageCycler::ScreenName.data());
    screen->get_transform()->set_parent(managerObject->get_transform());
    const auto content = Make("Content");
    content->get_transform()->set_parent(screen->get_transform());
    const auto pagerObject = Make("Pages");
    pagerObject->get_transform()->set_parent(content->get_transform());
    pagerObject->SetActive(false);
    const auto pager = Add<Game::ScreenPager>(pagerObject);
    Add<Game::AnimatedPanel>(screen)->panelObject = content;
    managerObject->SetActive(true);
    Frame();
    std::vector<int> pages;
    for (int press = 0; press <= Game::ScreenPager::kPageCount; ++press) {
        cycler->OnClick();
        pages.push_back(pager->shownPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(PreviewCyclerTest, TheEnumerationButtonStepsThroughItsValuesAndStartsOver) {
    const auto cycler = Add<Game::EnumPageCycler>(Make("Cycler"));
    Frame();
    std::vector<int> values;
    for (int press = 0; press <= Game::EnumScreen::kValueCount; ++press) {
        cycler->OnClick();
        values.push_back(Game::EnumScreen::shownValue);
    }
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

}  // namespace
}  // namespace gametest::previewcyclers
