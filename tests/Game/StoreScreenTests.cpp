// The store's screens: what the presenter shows of an item on its 23
// widgets, how the featured view chooses its item, and what the buy button
// does with it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreBadge.h"
#include "Game/Store/StoreSeenMarker.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemButton.h"
#include "Game/Store/StoreItemList.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreItemWidgets.h"
#include "Game/Store/StoreItemView.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Store/StoreSwitches.h"
#include "Game/Store/StoreTabs.h"
#include "Game/Utilities/UtilityServices.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using Game::StoreCurrency;
using Game::StoreItemKind;
using Game::StoreItemPresenter;
using Game::StoreItemWidgetSlot;
using Slot = StoreItemWidgetSlot;

class StoreScreenTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        widgets = sr::New<Game::StoreItemWidgets>();
        for (int32_t i = 0; i < Game::StoreItemWidgets::kSlotCount; ++i) {
            const auto slot = static_cast<Slot>(i);
            const auto object = Make(sr::EnumToString(slot)->ToUtf8().c_str());
            Add<Panelkit::UILabel>(object);
            widgets->Set(slot, object);
        }
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
    }
    // The slots left active by a show, in slot order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int32_t i = 0; i < Game::StoreItemWidgets::kSlotCount; ++i)
            if (widgets->Get(static_cast<Slot>(i))->get_activeSelf())
                shown.push_back(sr::EnumToString(static_cast<Slot>(i))->ToUtf8());
        return shown;
    }
    std::string TextOf(Slot slot) const {
        const auto text = widgets->Get(slot)->GetComponent<Panelkit::UILabel>()->text;
        return text.get() != nullptr ? text->ToUtf8() : "";
    }

    sr::Ref<Game::StoreItemWidgets> widgets;
};

using Names = std::vector<std::string>;

TEST_F(StoreScreenTest, ThePresenterShowsOnlyTheSlotsOfTheItemsState) {
    Item boosted = NewItem("boosted", StoreItemKind::Pack, 20);
    boosted->amounts->amount = 100;
    Item plain = NewItem("plain", StoreItemKind::Pack, 20);
    Item sale = NewItem("sale", StoreItemKind::Flag, 40, StoreCurrency::Premium);
    sale->flags = Game::StoreItemFlags::OnSale;
    Item free = NewItem("free", StoreItemKind::Flag, 0);
    Item loading = NewItem("loading", StoreItemKind::Flag, 20);
    loading->flags = Game::StoreItemFlags::Downloading | Game::StoreItemFlags::Owned;
    Item top = NewItem("top", StoreItemKind::Upgrade, 20, StoreCurrency::PerLevel);
    top->linkText = sr::Str("store_owned");
    top->upgradeRow = 4;
    MakeStore({boosted, plain, sale, free, loading, top});
    boosted->amounts->currentAmount = 150;  // raised above the authored 100
    Game::PowerupGenerator::SetUpgradeLevel(4, 0, Game::UpgradeLevelTable::GetLevelCount(4, 0) - 1);

    struct Case {
        Item item;
        bool ignoreSuspension;
        Names shown;
    };
    const Case cases[] = {
        {boosted, false,
         {"Title", "BuyLabel", "AmountBefore", "AmountAfter", "PriceDecor", "CurrencyIcon", "StandardFrame",
          "ButtonDecor"}},
        {plain, false, {"Title", "Amount", "BuyLabel", "PriceDecor", "CurrencyIcon", "StandardFrame", "ButtonDecor"}},
        {free, false, {"Title", "Amount", "PriceDecor", "CurrencyIcon", "ButtonDecor", "FreeMarker"}},
        {loading, false, {"Title", "Amount", "DownloadingMarker"}},
        // The owned text restarts the decoration too.
        {top, false,
         {"Title", "Amount", "LevelBar", "LevelBarFrame", "PriceDecor", "CurrencyIcon", "OwnedLabel", "ButtonDecor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->id->ToUtf8());
        StoreItemPresenter::ShowAll(widgets, c.item, c.ignoreSuspension);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(StoreItemPresenter::current.get(), nullptr);
    }
    StoreItemPresenter::Show(widgets, plain);
    EXPECT_EQ(TextOf(Slot::BuyLabel), "20");

    // A sale shows both prices; without its former price, the price on the button.
    StoreItemPresenter::Show(widgets, sale);
    EXPECT_EQ(Shown(), (Names{"Title", "Amount", "WasPrice", "NowPrice", "PriceDecor", "CurrencyIcon", "PremiumFrame",
                              "ButtonDecor", "SaleBadge"}));
    widgets->WasPrice = nullptr;
    StoreItemPresenter::Show(widgets, sale);
    EXPECT_TRUE(widgets->BuyLabel->get_activeSelf());
    EXPECT_EQ(TextOf(Slot::BuyLabel), "40");

    // Downloading comes before ownership.
    EXPECT_EQ(StoreItemPresenter::GetItemStatus(loading), Game::StoreItemStatus::Downloading);
    EXPECT_EQ(StoreItemPresenter::GetItemStatus(top), Game::StoreItemStatus::Done);
    EXPECT_EQ(StoreItemPresenter::GetItemStatus(plain), Game::StoreItemStatus::Available);
}

TEST_F(StoreScreenTest, WhileOffersAreSuspendedTheButtonShowsItsDecorUnlessTheScreenIgnoresIt) {
    Item plain = NewItem("plain", StoreItemKind::Flag, 20);
    MakeStore({plain});
    const auto child = Make("Dots");
    child->get_transform()->SetParent(widgets->ButtonDecor->get_transform(), false);
    child->SetActive(false);
    Add<Game::StoreDecorMarker>(child);
    Game::StoreOverrides::instance->state = 0;
    StoreItemPresenter::Show(widgets, plain);
    EXPECT_EQ(Shown(), (Names{"Title", "Amount", "ButtonDecor"}));
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_EQ(StoreItemPresenter::GetItemStatus(plain), Game::StoreItemStatus::Suspended);
    StoreItemPresenter::ShowAll(widgets, plain, true);
    EXPECT_EQ(Shown(), (Names{"Title", "Amount", "BuyLabel", "PriceDecor", "CurrencyIcon", "StandardFrame", "ButtonDecor"}));
    EXPECT_FALSE(child->get_activeSelf());  // a marked child goes with the restart
}

TEST_F(StoreScreenTest, AViewShowsItsItemOnceTheCatalogueIsReadyAndARandomOneNeverAnActionOwnedOrHiddenItem) {
    Item plain = NewItem("plain", StoreItemKind::Flag, 20);
    Item action = NewItem("action", StoreItemKind::Action, 0, StoreCurrency::Free);
    Item owned = NewItem("owned", StoreItemKind::Flag, 20);
    owned->flags = Game::StoreItemFlags::Owned;
    Item hidden = NewItem("hidden", StoreItemKind::Flag, 20);
    hidden->flags = Game::StoreItemFlags::Hidden;
    const auto object = Make("View");
    Add<Game::StoreItemWidgetHolder>(object)->widgets = widgets;
    const auto view = Add<Game::StoreItemView>(object);
    view->itemId = sr::Str("plain");
    Frames(2);  // live, but no catalogue yet
    EXPECT_EQ(view->get_Item().get(), nullptr);
    // Each item chosen is reported opened; a store event only shows it again.
    const auto opened = [] {
        std::vector<std::string> ids;
        for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
            if (line.rfind("StoreItemOpened(", 0) == 0) ids.push_back(line.substr(0, line.find(",stat87=")));
        return ids;
    };
    TakeLines(Game::NativeAnalytics::logged);
    MakeStore({plain, action, owned, hidden});  // StoreReady
    EXPECT_EQ(view->get_Item(), plain);
    EXPECT_TRUE(widgets->BuyLabel->get_activeSelf());
    Game::EventBus::Send<Game::Events::StoreItemsChanged>();
    EXPECT_EQ(opened(), (std::vector<std::string>{"StoreItemOpened(itemKind=Flag,itemId=plain"}));

    view->itemId = nullptr;
    view->pickRandom = true;
    for (int i = 0; i < 40; ++i) {
        view->Choose();
        EXPECT_EQ(view->get_Item(), plain);
    }
    TakeLines(Game::NativeAnalytics::logged);
    view->SetItemId(sr::Str("action"));
    EXPECT_FALSE(view->pickRandom);
    EXPECT_EQ(view->get_Item(), action);
    EXPECT_EQ(opened(), (std::vector<std::string>{"StoreItemOpened(itemKind=Action,itemId=action"}));
    EXPECT_TRUE(MethodsFoundByName(Game::StoreItemView::StaticClass(),
                                   {BusHandler("StorePurchaseStarted"), BusHandler("StorePurchaseCompleted"),
                                    BusHandler("StoreItemsChanged"), BusHandler("OfferListUpdated"),
                                    BusHandler("StoreItemsGranted"), BusHandler("StoreReady"),
                                    BusHandler("SavedStateUpdated")}));
}

TEST_F(StoreScreenTest, TheBuyButtonStartsTheOfferOrOpensAnOwnedItemsApplication) {
    Item app = NewItem("app", StoreItemKind::Flag, 0, StoreCurrency::Free);
    app->flags = Game::StoreItemFlags::OwnedListed;
    app->appUrl = sr::Str("https://example.invalid/app");
    app->linkText = sr::Str("open [app]");
    MakeStore({app});
    Add<Game::PurchaseFlow>(Make("Flow"));
    const auto viewObject = Make("View");
    const auto view = Add<Game::StoreItemView>(viewObject);
    view->itemId = sr::Str("app");
    const auto buttonObject = Make("Buy");
    buttonObject->get_transform()->SetParent(viewObject->get_transform(), false);
    const auto button = Add<Game::StoreItemButton>(buttonObject);
    Frames(2);
    ASSERT_EQ(button->view, view);

    button->OnItemClicked(buttonObject);  // not owned: its offer, a free one
    EXPECT_EQ(Game::StoreHelper::GetOwnedList(nullptr)->ToUtf8(), "app");
    EXPECT_TRUE(app->Has(Game::StoreItemFlags::Owned));
    EXPECT_EQ(Game::DeviceNatives::openedUrls.get(), nullptr);
    button->OnItemClicked(buttonObject);  // owned, and its link names its application
    ASSERT_NE(Game::DeviceNatives::openedUrls.get(), nullptr);
    EXPECT_EQ((*Game::DeviceNatives::openedUrls)[0]->ToUtf8(), "https://example.invalid/app");
    EXPECT_TRUE(MethodsFoundByName(Game::StoreItemButton::StaticClass(), {MessageReceiver("OnItemClicked")}));
    // An offer target starts the offer of the id its view names; an object without a view, none.
    EXPECT_EQ(Game::StoreOfferTarget::StartOfferFor(viewObject), app);
    EXPECT_EQ(Game::StoreOfferTarget::StartOfferFor(buttonObject).get(), nullptr);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class StoreBadgeTest : public StoreTest {
protected:
    // A marker hosting the saves (the first to wake never marks) and a page's marker of the kind.
    sr::Ref<OrvanEngine::GameObject> Markers(Game::StoreItemKind kind) {
        Add<Game::StoreSeenMarker>(Make("MarkerHost"));
        const auto page = Make("Page");
        page->SetActive(false);
        Add<Game::StoreSeenMarker>(page)->kind = kind;
        return page;
    }
    sr::Ref<Game::StoreBadge> Badge(Game::StoreItemKind kind) {
        const auto object = Make("Badge");
        const auto dot = Make("Dot");
        dot->get_transform()->SetParent(object->get_transform(), false);
        Add<Panelkit::UILabel>(dot);
        const auto badge = Add<Game::StoreBadge>(object);
        badge->allKinds = false;
        badge->kind = kind;
        badge->Refresh();
        return badge;
    }
    static void Counter(int32_t amount, int32_t kind) {
        auto args = Game::EventBus::ArgumentArray::element_type::New(2);
        (*args)[0] = sr::Box(amount);
        (*args)[1] = sr::Box(kind);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::SecondCurrencyChanged)), args);
    }
};

TEST_F(StoreBadgeTest, AnItemCountsWhenAffordableAndItsKindUnseen) {
    Item pack = NewItem("pack", StoreItemKind::Pack, 300);
    MakeStore({pack});
    auto excluded = Game::StoreBadge::KindList::New();
    for (const auto& [balance, expected] : {std::pair{300, 1}, std::pair{299, 0}}) {
        Game::RunStats::ringBalance = balance;
        EXPECT_EQ(Game::StoreHelper::IsBadgeItem(pack, *excluded, true), expected) << balance;
    }
    const StoreItemKind flag = StoreItemKind::Flag;
    EXPECT_EQ(Game::StoreHelper::CountBadgeItems(&flag, *excluded, true), 0);
    Game::RunStats::ringBalance = 300;
    Game::StoreBadge::AddExcludedKind(StoreItemKind::Pack);
    Game::StoreBadge::AddExcludedKind(StoreItemKind::Pack);
    EXPECT_EQ(Game::StoreBadge::get_ExcludedKinds().get_Count(), 1);
    EXPECT_EQ(Game::StoreHelper::IsBadgeItem(pack, Game::StoreBadge::get_ExcludedKinds(), true), 0);
    // Upgrades are seen per character.
    Markers(StoreItemKind::Upgrade);
    Game::CharacterSelection::currentCharacter = 2;
    Game::StoreSeenMarker::MarkSeen(StoreItemKind::Upgrade);
    EXPECT_TRUE(Game::StoreSeenMarker::IsSeen(StoreItemKind::Upgrade));
    Game::CharacterSelection::currentCharacter = 3;
    EXPECT_FALSE(Game::StoreSeenMarker::IsSeen(StoreItemKind::Upgrade));
}

TEST_F(StoreBadgeTest, APackBadgeHidesOnceThePackPageWasSeenAndComesBackAfterABalanceRise) {
    Item pack = NewItem("pack", StoreItemKind::Pack, 100);
    MakeStore({pack});
    Game::RunStats::ringBalance = 500;
    const auto page = Markers(StoreItemKind::Pack);
    const auto badge = Badge(StoreItemKind::Pack);
    EXPECT_TRUE(badge->IsShowing());
    page->SetActive(true);  // the page shows: packs seen
    badge->Refresh();
    EXPECT_FALSE(badge->IsShowing());
    Game::EventBus::Send<Game::Events::StoreMenuVisibility>(true);
    Counter(5, 8);
    EXPECT_FALSE(badge->IsShowing());
    Game::RunStats::SetRingBalance(600);  // a rise: every page unseen again
    EXPECT_FALSE(badge->IsShowing());     // until the badge's next refresh
    Game::EventBus::Send<Game::Events::StoreMenuVisibility>(true);
    EXPECT_FALSE(badge->IsShowing());
    Game::EventBus::Send<Game::Events::StoreMenuVisibility>(false);
    EXPECT_TRUE(badge->IsShowing());
    EXPECT_TRUE(MethodsFoundByName(Game::StoreBadge::StaticClass(),
                                   {BusHandler("RingBalanceChanged"), BusHandler("SecondCurrencyChanged"),
                                    BusHandler("StoreMenuVisibility"), BusHandler("StoreOwnershipRefreshed")}));
}

// A badge woken before the catalogue was ready (the home screen's, at
// launch) shows once the loaded save's ownership is read, and from then on
// follows the balances.
TEST_F(StoreBadgeTest, ABadgeWokenBeforeTheCatalogueShowsOnceTheLoadedOwnershipIsRead) {
    Item pack = NewItem("pack", StoreItemKind::Pack, 100);
    MakeStore({pack}, false);
    const auto badge = Badge(StoreItemKind::Pack);
    Frame();  // the catalogue is ready
    Game::RunStats::ringBalance = 500;  // loaded, with no balance event
    EXPECT_FALSE(badge->IsShowing());
    Game::EventBus::Send<Game::Events::StoreOwnershipRefreshed>();
    EXPECT_TRUE(badge->IsShowing());
    Game::RunStats::ringBalance = 50;  // a purchase: the balance change reaches the badge
    Game::EventBus::Send<Game::Events::RingBalanceChanged>(-450);
    EXPECT_FALSE(badge->IsShowing());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class StoreSwitchTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
    }
    sr::Ref<OrvanEngine::GameObject> Child(const sr::Ref<OrvanEngine::GameObject>& parent, const char* name) {
        const auto child = Make(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
};

TEST_F(StoreSwitchTest, TheActionButtonHidesForTwoSecondsAndAnOfferSwitchBlocksItsButtonWhileOffersAreSuppressed) {
    Item site = NewItem("site", StoreItemKind::Action, 0, StoreCurrency::Link);
    site->actionCode = 13;
    MakeStore({site});
    Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
    const auto viewObject = Make("View");
    Add<Game::StoreItemView>(viewObject)->itemId = sr::Str("site");
    const auto buttonObject = Child(viewObject, "Button");
    const auto look = Child(buttonObject, "Look");
    const auto toggle = Add<Game::AnimatedToggle>(buttonObject);
    toggle->target = look;
    const auto button = Add<Game::StoreItemButton>(buttonObject);
    Frames(2);
    button->OnItemClicked(buttonObject);
    EXPECT_FALSE(look->get_activeSelf());
    Frames(19);  // 1.9 s
    EXPECT_FALSE(look->get_activeSelf());
    Frames(2);
    EXPECT_TRUE(look->get_activeSelf());

    const auto switchObject = Make("Switch");
    const auto blockable = Add<Game::BlockableButton>(switchObject);
    const auto unoffered = Child(switchObject, "Unoffered"), offered = Child(switchObject, "Offered");
    switchObject->SetActive(false);
    const auto offerSwitch = Add<Game::StoreOfferSwitch>(switchObject);
    offerSwitch->unofferedObject = unoffered;
    offerSwitch->offeredObject = offered;
    for (bool suppressed : {true, false}) {
        Game::StoreOverrides::instance->state = suppressed ? 0 : Game::StoreOverridesState::Applied;
        switchObject->SetActive(true);  // recomputed when shown
        EXPECT_EQ(blockable->blocked, suppressed);
        EXPECT_EQ(unoffered->get_activeSelf(), suppressed);
        EXPECT_EQ(offered->get_activeSelf(), !suppressed);
        switchObject->SetActive(false);
    }
    EXPECT_TRUE(MethodsFoundByName(Game::StoreOfferSwitch::StaticClass(), {MessageReceiver("OnEnable")}));
}

TEST_F(StoreSwitchTest, AnUpgradePageGateShowsByWhetherTheCurrentCharacterIsOwned) {
    Item hero = NewItem("character_03", StoreItemKind::Character, 30, StoreCurrency::Premium);
    hero->character = 3;
    MakeStore({hero});
    const auto page = Make("Page");
    const auto owned = Child(page, "Owned"), notOwned = Child(page, "NotOwned");
    page->SetActive(false);
    const auto gate = Add<Game::StoreCharacterGate>(page);
    gate->ownedObject = owned;
    gate->notOwnedObject = notOwned;
    struct Case {
        StoreItemKind kind;
        int32_t character;
        bool ownedFlag, ownedShown;
    };
    for (const Case& c : {Case{StoreItemKind::Upgrade, 3, false, false}, Case{StoreItemKind::Upgrade, 3, true, true},
                          Case{StoreItemKind::Upgrade, 0, false, true},  // no key: owned
                          Case{StoreItemKind::Upgrade, 5, false, true},  // a key naming no item: owned
                          Case{StoreItemKind::Character, 3, false, true}}) {
        gate->kind = c.kind;
        Game::CharacterSelection::currentCharacter = c.character;
        hero->Set(Game::StoreItemFlags::Owned, c.ownedFlag);
        owned->SetActive(true);
        notOwned->SetActive(false);
        page->SetActive(true);
        EXPECT_EQ(owned->get_activeSelf(), c.ownedShown) << c.character;
        EXPECT_EQ(notOwned->get_activeSelf(), !c.ownedShown) << c.character;
        page->SetActive(false);
    }
}

// The tabs show one page at a time, the one of the tapped tab's place, and
// that tab's mark alone; the screen opening again shows the last one chosen.
// A badge hears the screen close (the store menu hidden).
TEST_F(StoreSwitchTest, TheTabsShowThePageOfTheTappedTabAndTheScreenOpensOnTheLastOne) {
    Item pack = NewItem("pack", StoreItemKind::Pack, 100);
    MakeStore({pack});
    const auto screen = Make("Screen");
    screen->SetActive(false);
    auto pages = Game::StoreTabs::GameObjectArray::New(3);
    for (int32_t i = 0; i < 3; ++i) (*pages)[i] = Child(screen, "Page");
    const auto switcher = Child(screen, "Tabs");
    const auto tabs = Add<Game::StoreTabs>(switcher);
    tabs->pages = pages;
    tabs->shownPage = 1;
    tabs->marks = Game::StoreTabs::GameObjectArray::New(3);
    sr::Ref<OrvanEngine::GameObject> third;
    int32_t place = 0;
    for (const char* name : {"First", "Second", "Third"}) {
        third = Child(switcher, name);
        (*tabs->marks)[place++] = Child(third, "Open");
    }
    const auto on = [](const sr::Ref<Game::StoreTabs::GameObjectArray>& objects) {
        std::vector<bool> active;
        for (const auto& object : *objects) active.push_back(object->get_activeSelf());
        return active;
    };
    const auto shown = [&] {
        EXPECT_EQ(on(tabs->marks), on(pages)) << "the open tab's mark goes with its page";
        return on(pages);
    };
    screen->SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    tabs->OnTabClicked(third);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    tabs->OnTabClicked(screen);  // no tab: nothing changes
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    tabs->OnTabClicked((*tabs->marks)[0]);  // a tab's mark is no tab either
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    const auto badgeObject = Make("Badge");
    Add<Panelkit::UILabel>(Child(badgeObject, "Dot"));
    const auto badge = Add<Game::StoreBadge>(badgeObject);
    badge->allKinds = false;
    badge->kind = StoreItemKind::Pack;
    badge->Refresh();
    Game::RunStats::ringBalance = 500;  // no balance event: the badge waits
    EXPECT_FALSE(badge->IsShowing());
    screen->SetActive(false);  // closing the screen hides the store menu
    EXPECT_TRUE(badge->IsShowing());
    (*pages)[2]->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class StoreListTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
    }
    // A row prefab: the row's button, a widget holder with a title and a
    // buy label, and under the buy label the row's buy button.
    sr::Ref<OrvanEngine::GameObject> RowPrefab() {
        const auto row = Make("RowPrefab");
        const auto title = Make("Title"), price = Make("Price");
        for (const auto& child : {title, price}) {
            child->get_transform()->SetParent(row->get_transform(), false);
            Add<Panelkit::UILabel>(child);
        }
        Add<Panelkit::UIButton>(row);
        auto widgets = sr::New<Game::StoreItemWidgets>();
        widgets->Title = title;
        widgets->BuyLabel = price;
        Add<Game::StoreItemWidgetHolder>(row)->widgets = widgets;
        row->SetActive(false);
        return row;
    }
    sr::Ref<Game::StoreItemList> List(int32_t category) {
        const auto object = Make("List");
        const auto list = Add<Game::StoreItemList>(object);
        list->rowPrefab = RowPrefab();
        list->category = category;
        return list;
    }
    static std::vector<std::string> ShownRows(const Game::StoreItemList& list) {
        std::vector<std::string> shown;
        for (const auto& row : *list.rows)
            if (row->button->get_gameObject()->get_activeSelf()) shown.push_back(row->item->id->ToUtf8());
        return shown;
    }
};

TEST_F(StoreListTest, RowsHideWhatIsNotOnOfferGiveWayToVariantsAndTheCharacterTabFollowsTheCharacter) {
    UseConfig("section = StoreVariants\n{\nbase = better\n}\n");
    Item base = NewItem("base", StoreItemKind::Flag, 10), better = NewItem("better", StoreItemKind::Flag, 10);
    Item owned = NewItem("owned", StoreItemKind::Flag, 10), listed = NewItem("listed", StoreItemKind::Flag, 10);
    owned->flags = Game::StoreItemFlags::Owned;
    listed->flags = Game::StoreItemFlags::Owned | Game::StoreItemFlags::ListedWhenOwned;
    Item gone = NewItem("gone", StoreItemKind::Flag, 10, StoreCurrency::Unavailable);
    Item first = NewItem("first_boost", StoreItemKind::Counted, 10), second = NewItem("second_boost", StoreItemKind::Counted, 10);
    first->character = 0;
    second->character = 1;
    for (const Item& item : {base, better, owned, listed, gone}) item->category = 1;
    for (const Item& item : {first, second}) item->category = 2;
    MakeStore({base, better, owned, listed, gone, first, second});
    const auto tab = List(1);
    const auto characters = List(2);
    Frame();
    ASSERT_TRUE(tab->built);
    tab->RefreshAll();
    EXPECT_EQ(ShownRows(*tab), (std::vector<std::string>{"better", "listed"}));
    characters->RefreshAll();
    EXPECT_EQ(ShownRows(*characters), (std::vector<std::string>{"first_boost"}));
    const auto firstRow = characters->FindRowOf(first);
    ASSERT_NE(firstRow.get(), nullptr);
    EXPECT_EQ(characters->FindItemOfRow(firstRow), first);

    const int32_t counter = Game::StoreItemList::rowCounter;
    Game::CharacterSelection::currentCharacter = 1;
    tab->RefreshAll();
    EXPECT_EQ(tab->rows->get_Count(), 5);  // other tabs keep their rows
    characters->RefreshAll();
    EXPECT_EQ(ShownRows(*characters), (std::vector<std::string>{"second_boost"}));
    EXPECT_EQ(Game::StoreItemList::rowCounter, counter + 1);  // serials go on growing

    // A buy button in a row finds its row's item.
    const auto rowObject = tab->FindRowOf(better)->get_gameObject();
    const auto buyObject = Make("Buy");
    buyObject->get_transform()->SetParent(rowObject->get_transform(), false);
    const auto buy = Add<Game::StoreItemButton>(buyObject);
    EXPECT_EQ(buy->list, tab);
    EXPECT_EQ(buy->GetItem(buyObject), better);
    EXPECT_EQ(buy->GetItem(rowObject).get(), nullptr);  // the row itself is no row's child
}

// A row's buy button wakes as its row is made from the prefab, before the
// list takes the row in: its click still finds the row's item.
TEST_F(StoreListTest, ABuyButtonMadeWithItsRowFindsTheRowsItem) {
    Item first = NewItem("first", StoreItemKind::Flag, 10), second = NewItem("second", StoreItemKind::Flag, 10);
    for (const Item& item : {first, second}) item->category = 1;
    MakeStore({first, second});
    const auto list = List(1);
    const auto prefab = list->rowPrefab;
    const auto buy = Make("Buy");
    buy->get_transform()->SetParent(prefab->get_transform(), false);
    Add<Game::StoreItemButton>(buy);
    prefab->SetActive(true);  // a live prefab: its copies wake as they are made
    Frame();
    ASSERT_TRUE(list->built);
    const auto rowObject = list->FindRowOf(second)->get_gameObject();
    const auto button = rowObject->GetComponentsInChildren<Game::StoreItemButton>(true);
    ASSERT_EQ(button->Length(), 1);
    const auto buyObject = (*button)[0]->get_gameObject();
    EXPECT_EQ((*button)[0]->GetItem(buyObject), second);
}

// The focus item's row is scrolled to by its place among the rows on show
// (a hidden row before it takes no cell); an item without a row scrolls
// nothing.
TEST_F(StoreListTest, ShowingTheListScrollsItsFocusItemIntoViewByTheRowsOnShow) {
    Item first = NewItem("first", StoreItemKind::Flag, 10), owned = NewItem("owned", StoreItemKind::Flag, 10);
    Item second = NewItem("second", StoreItemKind::Flag, 10), third = NewItem("third", StoreItemKind::Flag, 10);
    Item elsewhere = NewItem("elsewhere", StoreItemKind::Flag, 10);
    owned->flags = Game::StoreItemFlags::Owned;
    for (const Item& item : {first, owned, second, third}) item->category = 1;
    MakeStore({first, owned, second, third, elsewhere});
    for (const auto& [focus, scrolled] : {std::pair{third, 160.f}, std::pair{elsewhere, 0.f}}) {
        SCOPED_TRACE(focus->id->ToUtf8());
        const auto scroll = Make("Scroll");
        const auto scrollView = Add<Panelkit::UIScrollView>(scroll);
        const auto object = Make("Tab");
        object->get_transform()->SetParent(scroll->get_transform(), false);
        Add<Panelkit::UIGrid>(object)->cellHeight = 80;
        const auto list = Add<Game::StoreItemList>(object);
        list->rowPrefab = RowPrefab();
        list->category = 1;
        list->set_FocusItem(focus);
        Frames(2);
        EXPECT_FLOAT_EQ(scroll->get_transform()->get_localPosition().y, scrolled);
        EXPECT_EQ(list->focusItem.get() == nullptr, focus == third);
    }
}

TEST_F(StoreListTest, ADownloadingRowShowsItsProgressEveryFrameAndOneFullShowWhenItEnds) {
    Item pictures = NewItem("pictures", StoreItemKind::Flag, 10);
    pictures->category = 1;
    MakeStore({pictures});
    const auto tab = List(1);
    Frame();
    tab->RefreshAll();
    const auto price = (*tab->rows)[0]->widgets->widgets->BuyLabel;
    EXPECT_TRUE(price->get_activeSelf());
    pictures->Set(Game::StoreItemFlags::Downloading, true);
    price->SetActive(false);
    Frames(2);  // title and progress only: the price stays as it was
    EXPECT_FALSE(price->get_activeSelf());
    pictures->Set(Game::StoreItemFlags::Downloading, false);
    Frame();  // the download ended: shown in full
    EXPECT_TRUE(price->get_activeSelf());
    EXPECT_TRUE(MethodsFoundByName(Game::StoreItemList::StaticClass(),
                                   {BusHandler("StorePurchaseStarted"), BusHandler("StorePurchaseCompleted"),
                                    BusHandler("StoreItemsChanged"), BusHandler("VideoAvailabilityChanged"),
                                    BusHandler("SavedStateUpdated"), BusHandler("ItemAwarded"),
                                    BusHandler("FeatureRestrictionsChanged")}));
}

}  // namespace
}  // namespace gametest
