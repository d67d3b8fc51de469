// The item screens over a small catalogue: the purchased item's stack, the
// granted item's sentence, the items received with packs expanded, the
// prize choice's cards and answers, the special offer's layouts and its
// buy button, and the rewards and pack screens with the rewards' grants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Popups/ItemGrantedScreen.h"
#include "Game/Popups/ItemGrantedScreens.h"
#include "Game/Popups/PurchasedItemScreen.h"
#include "Game/Popups/ItemsReceivedScreen.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Popups/PrizeChoiceScreen.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Popups/PackContentsScreen.h"
#include "Game/Popups/RewardsGrantedScreen.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Store/SpecialOfferScreen.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/Tools/UIMessageTrigger.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::StoreItemKind;
using Lines = std::vector<std::string>;
namespace R = Game::RewardNames;

inline Lines& RewardHeard() {
    static Lines heard;
    return heard;
}

// The prize choice's answers and the items the awards granted, in order.
class ChoiceEvents : public System::Object {
    SR_CLASS(ChoiceEvents, System::Object);

    SR_METHOD(OnPrizeChosen);
    SR_METHOD(OnPrizeDeclined);
    SR_METHOD(OnItemsReceivedShown);
    SR_METHOD(OnItemAwarded);
    void OnPrizeChosen(sr::Ref<System::Object> item) {
        RewardHeard().push_back("chosen " + dynamic_cast<Game::StoreItem*>(item.get())->id->ToUtf8());
    }
    void OnPrizeDeclined() { RewardHeard().push_back("declined"); }
    void OnItemsReceivedShown() { RewardHeard().push_back("received shown"); }
    void OnItemAwarded() { RewardHeard().push_back("awarded"); }
};

class ItemScreenTest : TestClassesOf<ChoiceEvents>, public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        RewardHeard().clear();
        const auto events = sr::New<ChoiceEvents>();
        for (std::string_view name : {Game::EventName(Game::Events::PrizeChosen), Game::EventName(Game::Events::PrizeDeclined), Game::EventName(Game::Events::ItemsReceivedShown), Game::EventName(Game::Events::ItemAwarded)})
            Game::EventBus::AddListener(sr::Str(name), events);
        UseTexts({{"grant_tokens", "{0} tokens"}, {"NoticeOneTokenGranted", "one token"}, {"grant_coins", "{0} coins"},
                  {"grant_items", "{0} x {1}"}, {"grant_marked_items", "{0} marked {1}"}, {"grant_one_item", "one {0}"},
                  {"name_boost", "Boost"}, {"name_pack", "Starter"}, {"name_a", "Alpha"}, {"name_b", "Beta"},
                  {"name_c", "Gamma"}, {"name_coins", "Coins"}, {"item_granted_title", "GRANTED"},
                  {"item_granted_alt_title", "NEW"}, {"prize_choice_title", "CHOOSE"},
                  {"prize_choice_alt_title", "PICK"}, {"prize_choice_subtitle", "tap one"},
                  {"prize_choice_alt_subtitle", "only one"}, {"offer_coins", "{0} coins"},
                  {"offer_coins_tokens", "{0} coins + {1} tokens"}, {"amount_special", "LOTS"},
                  {"special_offer_regular_price", "was {0}"}});
    }
    static std::vector<std::string> Ids(const sr::Ref<Game::StoreItem::StringList>& ids) {
        std::vector<std::string> out;
        for (const auto& id : *ids) out.push_back(id->ToUtf8());
        return out;
    }
    static sr::Ref<Game::StoreItem::StringList> List(std::initializer_list<const char*> ids) {
        auto list = Game::StoreItem::StringList::New();
        for (const char* id : ids) list->Add(sr::Str(id));
        return list;
    }
    // The catalogue of these tests: three counted items, a pack of the three
    // (shown under its own name), a coin pack.
    void MakeCatalogue() {
        Item pack = Named(NewItem("starter", StoreItemKind::Flag), "name_pack");
        Contain(pack, {"a", "b", "c"});
        Item coins = Named(NewItem("coins", StoreItemKind::Pack), "name_coins");
        coins->amounts->amount = 100;
        MakeStore({Named(NewItem("a", StoreItemKind::Counted), "name_a"),
                   Named(NewItem("b", StoreItemKind::Counted), "name_b"),
                   Named(NewItem("c", StoreItemKind::Counted), "name_c"), pack, coins});
    }
    static Item Get(const char* id) { return Game::Store::GetItem(sr::Str(id)); }
    static sr::Ref<Game::SpecialOffer> Offer(const char* itemId, const char* nameKey = nullptr) {
        auto offer = sr::New<Game::SpecialOffer>();
        offer->itemId = sr::Str(itemId);
        if (nameKey != nullptr) offer->displayName = sr::Str(nameKey);
        return offer;
    }
};

// --- The purchased and granted items ------------------------------------------

TEST_F(ItemScreenTest, TwoPurchasesBeforeTheScreenShowsAreShownLastFirst) {
    MakeCatalogue();
    Game::PurchasedItemScreen::AddPurchase(Get("a"));  // no screen yet: not kept
    auto content = Screen(R::PurchasedItemScreenName);
    auto screen = Add<Game::PurchasedItemScreen>(content);
    screen->nameLabel = Label(content, "Name", true);
    screen->itemImage = Texture(content, "Picture");
    Game::PurchasedItemScreen::AddPurchase(Get("a"));
    Game::PurchasedItemScreen::AddPurchase(Get("b"));
    EXPECT_EQ(screen->get_PendingCount(), 2);
    Settle();
    EXPECT_EQ(TextOf(screen->nameLabel), "Beta");
    CloseFront();
    EXPECT_EQ(TextOf(screen->nameLabel), "Alpha");  // the screen was queued twice
    EXPECT_EQ(screen->get_PendingCount(), 0);
}

TEST_F(ItemScreenTest, TheGrantSentenceByKindAmountAndMark) {
    const auto pack = [](int32_t first, int32_t second) {
        Item item = NewItem("coins", StoreItemKind::Pack);
        item->amounts->currentAmount = first;
        item->amounts->currentBonusAmount = second;
        return item;
    };
    Item counted = Named(NewItem("boost", StoreItemKind::Counted), "name_boost");
    counted->count = 5;
    Item marked = Named(NewItem("token_boost", StoreItemKind::Counted), "name_boost");
    marked->count = 5;
    // A pack of items and no currency is told by its name, not as 0 tokens.
    Item items = Named(pack(0, 0), "name_pack");
    items->contents->Add(sr::Str("boost"));
    struct Case {
        Item item;
        int32_t count;
        const char* text;
    } cases[] = {
        {pack(0, 1), 1, "one token"}, {pack(0, 0), 1, "0 tokens"}, {pack(20, 0), 2, "40 coins"},
        {counted, 3, "15 x Boost"},    {marked, 3, "15 marked Boost"}, {items, 1, "one Starter"},
        {items, 2, "2 x Starter"},
    };
    for (const Case& c : cases) {
        const auto text = Game::ItemGrantedScreen::Describe(c.item, c.count);
        EXPECT_EQ(text.get() != nullptr ? text->ToUtf8() : "<none>", c.text) << c.item->id->ToUtf8();
    }
    EXPECT_EQ(Game::ItemGrantedScreen::Describe(NewItem("act", StoreItemKind::Action), 1).get(), nullptr);

    // Each screen shows its own headings and the item it was handed.
    MakeStore({counted});
    for (const bool alternative : {false, true}) {
        auto content = Screen(alternative ? R::ItemGrantedAltScreenName : R::ItemGrantedScreenName);
        sr::Ref<Game::ItemGrantedScreen> screen =
            alternative ? sr::Ref<Game::ItemGrantedScreen>(Add<Game::ItemGrantedAltScreen>(content))
                        : Add<Game::ItemGrantedScreen>(content);
        screen->titleLabel = Label(content, "Title");
        screen->descriptionLabel = Label(content, "Description");
        screen->itemImage = Texture(content, "Picture");
        if (alternative)
            Game::ItemGrantedAltScreen::Show(Get("boost"), 1);
        else
            Game::ItemGrantedScreen::Show(Get("boost"), 2);
        Settle();
        EXPECT_EQ(TextOf(screen->titleLabel), alternative ? "NEW" : "GRANTED");
        EXPECT_EQ(TextOf(screen->descriptionLabel), alternative ? "5 x Boost" : "10 x Boost");
        CloseFront();
    }
}

// --- Items received -------------------------------------------------------------

TEST_F(ItemScreenTest, APackBecomesItsContentsEachLineNamingThePackAndAnItemIsListedOnce) {
    MakeCatalogue();
    auto content = Screen("ItemsReceivedScreenMany");
    auto screen = Add<Game::ItemsReceivedScreen>(content);
    screen->rowGrid = Add<Panelkit::UIGrid>(Child(content, "Grid"));
    auto prefab = Make("Row");
    prefab->SetActive(false);
    Label(prefab, "Name", true);
    Texture(prefab, "Picture");
    screen->rowPrefab = prefab;

    auto delivered = Game::Store::ItemList::New();
    for (const char* id : {"starter", "a", "starter"}) delivered->Add(Get(id));
    Game::ItemsReceivedScreen::ShowItems(delivered);
    ASSERT_EQ(delivered->get_Count(), 3);  // a, b, c: "a" and the second pack add nothing
    EXPECT_EQ(Game::ItemsReceivedScreen::get_LineTexts()[0]->ToUtf8(), "Alpha - from Starter");
    const auto rows = screen->rowGrid->get_transform();
    ASSERT_EQ(rows->get_childCount(), 3);
    EXPECT_EQ(rows->GetChild(2)->get_gameObject()->get_name()->ToUtf8(), "Row02_Counted");
    EXPECT_EQ(TextOf(Game::MenuRows::FirstLabel(rows->GetChild(1)->get_gameObject())), "Beta - from Starter");
    EXPECT_EQ(RewardHeard(), (Lines{"received shown"}));

    // Two items take the two slots, keyed by their names; the list is rebuilt.
    auto pair = Screen("ItemsReceivedScreen2");
    auto slots = Add<Game::ItemsReceivedScreen>(pair);
    slots->slots = sr::Array<GameObjectRef>::New(2);
    for (int i = 0; i < 2; ++i) {
        (*slots->slots)[i] = Child(pair, i == 0 ? "Slot0" : "Slot1");
        Label((*slots->slots)[i], "Name", true);
        Texture((*slots->slots)[i], "Picture");
    }
    auto two = Game::Store::ItemList::New();
    for (const char* id : {"coins", "b"}) two->Add(Get(id));
    Game::ItemsReceivedScreen::ShowItems(two);
    EXPECT_EQ(Game::ItemsReceivedScreen::get_LineTexts().get_Count(), 2);
    Settle();  // the list's screen first
    CloseFront();
    EXPECT_EQ(TextOf(Game::MenuRows::FirstLabel((*slots->slots)[0])), "Coins");
    EXPECT_EQ(TextOf(Game::MenuRows::FirstLabel((*slots->slots)[1])), "Beta");
}

// --- The prize choice -------------------------------------------------------------

class PrizeChoiceTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        settings = Add<Game::GameSettings>(Make("Settings"));
        Game::GameSettings::GetInt(0);  // the defaults are made at the first read
        MakeCatalogue();
    }
    void Cards(int32_t setting) { (*settings->defaults)[int32_t(Game::Setting::PrizeChoiceCards)] = float(setting); }
    static sr::Ref<sr::Array<Item>> Choices(std::initializer_list<const char*> ids) {
        auto choices = sr::Array<Item>::New(int32_t(ids.size()));
        int32_t i = 0;
        for (const char* id : ids) (*choices)[i++] = Get(id);
        return choices;
    }
    // A screen of rows from a prefab card (a button with its trigger, tag and
    // item card); the screen's name tells its card count.
    sr::Ref<Game::PrizeChoiceScreen> ChoiceScreen(int32_t cards) {
        auto content = Screen("PrizeChoiceScreen" + std::to_string(cards));
        auto screen = Add<Game::PrizeChoiceScreen>(content);
        screen->titleLabel = Label(content, "Title");
        screen->subtitleLabel = Label(content, "Subtitle");
        screen->rowGrid = Add<Panelkit::UIGrid>(Child(content, "Cards"));
        auto card = Make("Card");
        card->SetActive(false);
        Add<Panelkit::UIButton>(card);
        Add<Panelkit::UIMessageTrigger>(card)->method = sr::Str("Choose");
        Add<Game::IndexTag>(card);
        auto itemCard = Add<Game::ItemCard>(card);
        itemCard->widgets = sr::New<Game::StoreItemWidgets>();
        itemCard->widgets->Title = Label(card, "Name", true)->get_gameObject();
        screen->rowPrefab = card;
        return screen;
    }
    sr::Ref<Game::GameSettings> settings;
};

TEST_F(PrizeChoiceTest, TheCardSettingIsHeldToOneToFiveAndToTheChoices) {
    struct Case {
        int32_t setting, choices, shown;
    } cases[] = {{0, 5, 1}, {9, 5, 5}, {5, 3, 3}, {2, 3, 2}};
    for (const Case& c : cases) {
        Cards(c.setting);
        auto choices = sr::Array<Item>::New(c.choices);
        for (int32_t i = 0; i < c.choices; ++i) (*choices)[i] = Get("a");
        Game::PrizeChoiceScreen::Show(choices, 0);
        EXPECT_EQ(Game::PrizeChoiceScreen::shownCount, c.shown) << c.setting << " " << c.choices;
    }
}

TEST_F(PrizeChoiceTest, ThePressOfACardSendsItsChoiceAndTheRowsAreKeptForTheNextChoice) {
    Cards(5);
    auto screen = ChoiceScreen(3);
    Game::PrizeChoiceScreen::Show(Choices({"a", "b", "c"}), 1);
    EXPECT_EQ(manager->QueuedCount(), 1);
    Settle();
    EXPECT_EQ(TextOf(screen->titleLabel), "PICK");  // mode 1: both headings switch
    EXPECT_EQ(TextOf(screen->subtitleLabel), "only one");
    ASSERT_EQ(screen->rows->get_Count(), 3);
    const auto third = (*screen->rows)[2]->get_gameObject();
    EXPECT_EQ(third->GetComponent<Game::IndexTag>()->get_Index(), 2);
    EXPECT_EQ(TextOf(Game::MenuRows::FirstLabel(third)), "Gamma");
    third->GetComponent<Panelkit::UIMessageTrigger>()->Trigger();
    EXPECT_EQ(RewardHeard(), (Lines{"chosen c"}));
    Frames(8);
    EXPECT_FALSE(Game::MenuScreenManager::get_IsScreenOpen());

    // Two choices on the same screen: the rows are kept, the third put away;
    // an untagged press takes the first; a decline says so.
    RewardHeard().clear();
    Cards(2);
    auto two = ChoiceScreen(2);
    Game::PrizeChoiceScreen::Show(Choices({"b", "c"}), 0);
    Settle();
    EXPECT_EQ(TextOf(two->titleLabel), "CHOOSE");
    two->Choose(Make("Untagged"));
    Frames(8);
    Game::PrizeChoiceScreen::Show(Choices({"a", "b", "c"}), 0);
    Settle();
    EXPECT_EQ(two->rows->get_Count(), 3);
    EXPECT_FALSE((*two->rows)[2]->get_gameObject()->get_activeSelf());
    two->Decline();
    EXPECT_EQ(RewardHeard(), (Lines{"chosen b", "declined"}));
}

// --- The special offer -----------------------------------------------------------

TEST_F(ItemScreenTest, TheOfferShowsABundlesFirstTwoItemsAndAnAmountTextBeforeTheAmounts) {
    const auto priced = [](Item item, int32_t price) {
        for (int32_t i = 0; i < item->levels->get_Count(); ++i) (*item->levels->prices)[i] = price;
        return item;
    };
    Item bundle = priced(Named(NewItem("bundle", StoreItemKind::Flag), "name_pack"), 30);
    Contain(bundle, {"coins", "special", "a"});
    bundle->bundleStyle = 1;
    Item coins = NewItem("coins", StoreItemKind::Pack);
    coins->amounts->amount = 250;
    Item special = NewItem("special", StoreItemKind::Pack);
    special->amountTextKey = sr::Str("amount_special");
    Item single = priced(NewItem("single", StoreItemKind::Pack), 10);
    single->amounts->amount = 5;
    single->amounts->bonusAmount = 2;
    MakeStore({bundle, coins, special, single, NewItem("a", StoreItemKind::Counted)});
    auto content = Screen(R::SpecialOfferScreenName);
    auto screen = Add<Game::SpecialOfferScreen>(content);
    for (auto* field : {&screen->firstAmountLabel, &screen->secondAmountLabel, &screen->singleAmountLabel,
                        &screen->regularPriceLabel, &screen->priceLabel})
        *field = Label(content, "Label");
    screen->firstImage = Texture(content, "First");
    screen->secondImage = Texture(content, "Second");
    screen->singleImage = Texture(content, "Single");

    Game::SpecialOfferScreen::ShowOffer(Offer("bundle", "name_pack"), Offer("single", "name_b"));
    Settle();
    EXPECT_TRUE(Game::OfferScheduler::get_IsOfferOpen());
    EXPECT_EQ(TextOf(screen->firstAmountLabel), "250 coins");
    EXPECT_EQ(TextOf(screen->secondAmountLabel), "LOTS");
    EXPECT_EQ(TextOf(screen->priceLabel), "30");
    EXPECT_EQ(TextOf(screen->regularPriceLabel), "was 10");
    EXPECT_TRUE(screen->firstImage->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(screen->singleImage->get_gameObject()->get_activeSelf());
    CloseFront();
    EXPECT_FALSE(Game::OfferScheduler::get_IsOfferOpen());

    Game::SpecialOfferScreen::ShowOffer(Offer("single"), nullptr);
    Settle();
    EXPECT_EQ(TextOf(screen->singleAmountLabel), "5 coins + 2 tokens");
    EXPECT_FALSE(screen->firstImage->get_gameObject()->get_activeSelf());
}

TEST_F(ItemScreenTest, BuyingAnOfferTheStoreRefusesClosesTheScreenWithoutWaiting) {
    MakeStore({NewItem("single", StoreItemKind::Pack, 10)});
    auto content = Screen(R::SpecialOfferScreenName);
    auto screen = Add<Game::SpecialOfferScreen>(content);
    screen->buyGroup = Child(content, "Buy");
    screen->waitGroup = Child(content, "Wait");
    Game::SpecialOfferScreen::ShowOffer(Offer("single"), nullptr);
    Settle();
    EXPECT_FALSE(screen->waitGroup->get_activeSelf());
    screen->Buy();  // no purchase flow: refused
    EXPECT_TRUE(screen->buyGroup->get_activeSelf());
    EXPECT_FALSE(screen->waitGroup->get_activeSelf());
    Frames(8);
    EXPECT_FALSE(Game::MenuScreenManager::get_IsScreenOpen());
    EXPECT_EQ(Game::OfferScheduler::reports->get_Count(), 1);
    EXPECT_EQ((*Game::OfferScheduler::reports)[0]->ToUtf8(), "buy single");
}

TEST_F(ItemScreenTest, TheOfferPopUpOpensTheScreenForItsOwnOfferOnlyWhenNoStoreSlotIsNamed) {
    MakeStore({NewItem("single", StoreItemKind::Pack, 10), NewItem("other", StoreItemKind::Pack, 40)});
    auto content = Screen(R::SpecialOfferScreenName);
    auto screen = Add<Game::SpecialOfferScreen>(content);
    screen->priceLabel = Label(content, "Price");

    // An offer placed in a store slot stays in its row: no screen opens.
    Game::OfferPopup::Show(Offer("other"), 2);
    Settle();
    EXPECT_FALSE(Game::MenuScreenManager::get_IsScreenOpen());
    EXPECT_EQ(Game::OfferPopup::shownSlot, 2);

    Game::OfferPopup::Show(Offer("single"), -1);
    Settle();
    ASSERT_TRUE(Game::OfferScheduler::get_IsOfferOpen());
    EXPECT_EQ(TextOf(screen->priceLabel), "10");
    EXPECT_EQ(Game::OfferPopup::shownOffer->itemId->ToUtf8(), "single");
    CloseFront();
    EXPECT_FALSE(Game::OfferScheduler::get_IsOfferOpen());
}

// --- Rewards and packs -------------------------------------------------------------

class RewardsScreenTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        MakeCatalogue();
        Add<Game::PurchaseFlow>(Make("Flow"));
        content = Screen(R::RewardsScreenName);
        screen = Add<Game::RewardsGrantedScreen>(content);
        screen->grid = Add<Panelkit::UIGrid>(Child(content, "Grid"));
        screen->titleLabel = Label(content, "Title", true);
        auto prefab = Make("Row");
        prefab->SetActive(false);
        Label(prefab, "Caption", true);
        Texture(prefab, "Picture");
        screen->rowPrefab = prefab;
    }
    Lines Captions() const {
        Lines lines;
        const auto rows = screen->grid->get_transform();
        for (int32_t i = 0; i < rows->get_childCount(); ++i)
            lines.push_back(TextOf(Game::MenuRows::FirstLabel(rows->GetChild(i)->get_gameObject())));
        return lines;
    }
    GameObjectRef content;
    sr::Ref<Game::RewardsGrantedScreen> screen;
};

TEST_F(RewardsScreenTest, EachEntryIsListedAndGrantedOnceAPackAsItsContentsAPlainItemWithItsQuantity) {
    Game::RewardsGrantedScreen::ShowRewardsTitled(sr::Str("item_granted_title"), List({"b", "starter", "coins", "nothing"}),
                                                  nullptr);
    EXPECT_EQ(RewardHeard(), (Lines{"awarded", "awarded", "awarded", "awarded"}));  // b, a, c, coins
    EXPECT_EQ(Captions(), (Lines{"1 x Beta", "Alpha - from Starter", "Gamma - from Starter", "100 x Coins"}));
    EXPECT_EQ(TextOf(screen->titleLabel), "GRANTED");
    // A second showing lists only its own set, and reports the ids, their
    // quantities and the value as the screen's choice.
    RewardHeard().clear();
    TakeLines(Game::NativeAnalytics::logged);
    Game::RewardsGrantedScreen::ShowRewards(List({"c", "b"}), 7);
    EXPECT_EQ(Captions(), (Lines{"1 x Gamma", "1 x Beta"}));
    EXPECT_EQ(RewardHeard(), (Lines{"awarded", "awarded"}));
    const auto choices = [] {
        Lines lines;
        for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
            if (line.rfind("ScreenChoice(", 0) == 0) lines.push_back(line.substr(0, line.find(",stat73=")));
        return lines;
    };
    EXPECT_EQ(choices(), (Lines{"ScreenChoice(choiceA=c|b,choiceB=1|1,choiceValue=7"}));
    // An empty list opens nothing and logs nothing.
    const int32_t queued = manager->QueuedCount();
    Game::RewardsGrantedScreen::ShowRewards(List({}), 7);
    EXPECT_EQ(manager->QueuedCount(), queued);
    EXPECT_TRUE(choices().empty());
}

TEST_F(RewardsScreenTest, TheRewardsAreGrantedWithoutAStringTableOrAScreen) {
    Game::Localization::set_StringTable(nullptr);
    content->get_transform()->get_parent()->get_gameObject()->SetActive(false);
    OrvanEngine::Object::Destroy(content->get_transform()->get_parent()->get_gameObject());
    Frame();
    Game::RewardsGrantedScreen::ShowRewardsTitled(sr::Str("title"), List({"a", "b"}), nullptr);
    EXPECT_EQ(RewardHeard(), (Lines{"awarded", "awarded"}));
}

TEST_F(ItemScreenTest, APacksScreenListsItsContentsUnderItsName) {
    MakeCatalogue();
    auto content = Screen(R::PackContentsScreenName);
    auto screen = Add<Game::PackContentsScreen>(content);
    screen->grid = Add<Panelkit::UIGrid>(Child(content, "Grid"));
    screen->scrollView = Add<Panelkit::UIScrollView>(Child(content, "Scroll"));
    screen->titleLabel = Label(content, "Title");
    auto prefab = Make("Row");
    prefab->SetActive(false);
    Label(prefab, "Name", true);
    Texture(prefab, "Picture");
    screen->rowPrefab = prefab;
    Game::PackContentsScreen::Show(Get("starter"));
    EXPECT_EQ(TextOf(screen->titleLabel), "Starter");
    const auto rows = screen->grid->get_transform();
    ASSERT_EQ(rows->get_childCount(), 3);
    EXPECT_EQ(TextOf(Game::MenuRows::FirstLabel(rows->GetChild(2)->get_gameObject())), "Gamma");
}

TEST_F(ItemScreenTest, TheHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::PrizeChoiceScreen::StaticClass(),
                                   {MessageReceiver("Choose"), MessageReceiver("Decline"), MessageReceiver("OnEnable")}));
    EXPECT_TRUE(MethodsFoundByName(Game::SpecialOfferScreen::StaticClass(),
                                   {MessageReceiver("Buy"), MessageReceiver("Dismiss"),
                                    BusHandler("StorePurchaseCompleted"), BusHandler("ItemAwarded")}));
    EXPECT_TRUE(MethodsFoundByName(Game::RewardsGrantedScreen::StaticClass(), {MessageReceiver("RefreshLayout")}));
}

}  // namespace
}  // namespace gametest
