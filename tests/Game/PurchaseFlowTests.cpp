// The purchase flow over a small catalogue: which offers start, the
// currency purchase and its funds check, awards by kind, link and video
// items, the grant's side effects and the result events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/NativeAds.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/OwedBundleContents.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Utilities/UtilityServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/VideoAdSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::PurchaseFlow;
using Game::PurchaseOutcome;
using Game::StoreCurrency;
using Game::StoreHelper;
using Game::StoreItemKind;

std::string IdOf(const sr::Ref<System::Object>& item) {
    const auto* storeItem = dynamic_cast<Game::StoreItem*>(item.get());
    return storeItem != nullptr ? storeItem->id->ToUtf8() : "none";
}

inline std::vector<std::string>& PurchaseLog() {
    static std::vector<std::string> log;
    return log;
}

// What the flow announces, one line an event, in order.
class PurchaseEvents : public System::Object {
    SR_CLASS(PurchaseEvents, System::Object);

    SR_METHOD(OnStorePurchaseStarted);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnSecondCurrencyChanged);
    SR_METHOD(OnStoreItemsChanged);
    SR_METHOD(OnActionItemAwarded);
    SR_METHOD(OnItemAwarded);
    SR_METHOD(OnSaveRequested);
    void OnStorePurchaseStarted(sr::Ref<System::Object> item) { PurchaseLog().push_back("started " + IdOf(item)); }
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome) {
        PurchaseLog().push_back("completed " + IdOf(item) + " " +
                        sr::EnumToString(sr::Unbox<PurchaseOutcome>(outcome))->ToUtf8());
    }
    void OnRingBalanceChanged(int32_t delta) { PurchaseLog().push_back("standard " + std::to_string(delta)); }
    void OnSecondCurrencyChanged(int32_t amount, int32_t kind) {
        PurchaseLog().push_back("premium " + std::to_string(amount) + " " + std::to_string(kind));
    }
    void OnStoreItemsChanged() { PurchaseLog().push_back("items changed"); }
    void OnActionItemAwarded(sr::Ref<System::Object> item) { PurchaseLog().push_back("action " + IdOf(item)); }
    void OnItemAwarded() { PurchaseLog().push_back("awarded"); }
    void OnSaveRequested() { PurchaseLog().push_back("save"); }
};

using Lines = std::vector<std::string>;

class PurchaseFlowTest : TestClassesOf<PurchaseEvents>, public StoreTest {
public:
    void SetUp() override {
        StoreTest::SetUp();
        PurchaseLog().clear();
        pages.clear();
        PurchaseFlow::showPage = [this](int32_t page) { pages.push_back(page); };
        const auto recorder = sr::New<PurchaseEvents>();
        for (std::string_view name :
             {Game::EventName(Game::Events::StorePurchaseStarted), Game::EventName(Game::Events::StorePurchaseCompleted), Game::EventName(Game::Events::RingBalanceChanged),
              Game::EventName(Game::Events::SecondCurrencyChanged), Game::EventName(Game::Events::StoreItemsChanged),
              Game::EventName(Game::Events::ActionItemAwarded), Game::EventName(Game::Events::ItemAwarded), Game::EventName(Game::Events::SaveRequested)})
            Game::EventBus::AddListenerWithPriority(sr::Str(name), recorder, Game::EventBusPriority::Last);
        // The server overrides count as applied.
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
        Game::CharacterUnlocks::LoadFlags();
        MakeNoticeService([this](const char* name) { return Make(name); });
    }
    void TearDown() override {
        PurchaseFlow::showPage = nullptr;
        PurchaseFlow::paymentHoldFrames = nullptr;
        StoreTest::TearDown();
    }
    // The catalogue with these items and the flow beside it.
    void Open(std::initializer_list<Item> items, bool ready = true) {
        MakeStore(items, ready);
        flow = Add<PurchaseFlow>(Make("Flow"));
        if (ready) Game::EventBus::Send<Game::Events::StoreReady>();
        PurchaseLog().clear();
    }
    static Item Priced(const char* id, StoreItemKind kind, StoreCurrency currency, int32_t price) {
        Item item = NewItem(id, kind, price, currency);
        for (int32_t i = 0; i < item->levels->get_Count(); ++i) (*item->levels->prices)[i] = price;
        return item;
    }
    static Item Free(const char* id, StoreItemKind kind = StoreItemKind::Flag) {
        Item item = NewItem(id, kind, 0, StoreCurrency::Free);
        item->flags = Game::StoreItemFlags::OwnedListed;
        return item;
    }
    static void Balances(int32_t standard, int32_t premium) {
        Game::RunStats::ringBalance = standard;
        Game::RunStats::secondCurrencyBalance = premium;
    }
    static Item Offer(const char* id) { return StoreHelper::GetOfferItem(sr::Str(id), 0); }
    static void Award(const char* id, int32_t count, int32_t silent = 1) {
        PurchaseFlow::Buy(sr::Str(id), count, 3, silent, sr::Str("test"), 7);
    }
    static std::string OwnedList() {
        const auto text = StoreHelper::GetOwnedList(nullptr);
        return text.get() != nullptr ? text->ToUtf8() : "";
    }
    static bool Logged(const std::string& start) {
        if (Game::NativeAnalytics::logged.get() == nullptr) return false;
        for (const auto& line : *Game::NativeAnalytics::logged)
            if (line->ToUtf8().rfind(start, 0) == 0) return true;
        return false;
    }

    sr::Ref<PurchaseFlow> flow;
    std::vector<int32_t> pages;
};

TEST_F(PurchaseFlowTest, OffersAreRefusedWhileSuppressedBusyOrForUnknownAndDownloadingItems) {
    struct Case {
        const char* name;
        void (*arrange)(PurchaseFlowTest&);
        const char* id;
    };
    const Case cases[] = {
        {"purchase under way", [](PurchaseFlowTest& t) { t.flow->currentItem = Game::Store::GetItem(sr::Str("pack")); },
         "pack"},
        {"overrides unresolved", [](PurchaseFlowTest&) { Game::StoreOverrides::instance->state = 0; }, "pack"},
        {"busy after a link", [](PurchaseFlowTest&) { PurchaseFlow::SetBusy(); }, "pack"},
        {"downloading", [](PurchaseFlowTest&) {}, "pictures"},
        {"unknown", [](PurchaseFlowTest&) {}, "nothing"},
    };
    Item pictures = Priced("pictures", StoreItemKind::Flag, StoreCurrency::Standard, 10);
    pictures->flags = Game::StoreItemFlags::Downloading;
    Open({Priced("pack", StoreItemKind::Pack, StoreCurrency::Standard, 10), pictures});
    Balances(100, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        PurchaseLog().clear();
        EXPECT_EQ(Offer(c.id).get(), nullptr);
        EXPECT_EQ(PurchaseLog(), Lines{});
        flow->currentItem = nullptr;
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
        flow->busy = false;
    }
    // The busy second counts unscaled time down, frame by frame.
    PurchaseFlow::SetBusy();
    Game::UnscaledTime::DeltaTime = 0.6f;
    Frame();
    EXPECT_EQ(Offer("pack").get(), nullptr);
    Frame();
    EXPECT_NE(Offer("pack").get(), nullptr);
}

TEST_F(PurchaseFlowTest, BeforeTheCatalogueIsReadyNoOfferStarts) {
    Open({Priced("pack", StoreItemKind::Pack, StoreCurrency::Standard, 10)}, false);
    Balances(100, 0);
    EXPECT_TRUE(StoreHelper::IsOfferSuppressed());
    EXPECT_EQ(Offer("pack").get(), nullptr);
    EXPECT_EQ(PurchaseLog(), Lines{});
}

TEST_F(PurchaseFlowTest, OwnedItemsAndBundlesWithAnOwnedExclusiveContentAreRefused) {
    Item medal = Priced("medal", StoreItemKind::Pack, StoreCurrency::Standard, 10);
    Item poster = Priced("poster", StoreItemKind::Flag, StoreCurrency::Standard, 10);
    for (const Item& item : {medal, poster}) item->flags = Game::StoreItemFlags::OwnedListed;
    Item exclusive = Priced("exclusive_bundle", StoreItemKind::Flag, StoreCurrency::Standard, 10);
    exclusive->contents = Game::StoreItem::StringList::New();
    exclusive->contentsExclusive = Game::StoreItem::BoolList::New();
    exclusive->contents->Add(sr::Str("medal"));
    exclusive->contentsExclusive->Add(true);
    Item shared = Priced("shared_bundle", StoreItemKind::Flag, StoreCurrency::Standard, 10);
    shared->contents = Game::StoreItem::StringList::New();
    shared->contentsExclusive = Game::StoreItem::BoolList::New();
    shared->contents->Add(sr::Str("medal"));
    shared->contentsExclusive->Add(false);
    Open({medal, poster, exclusive, shared});
    Balances(1000, 0);
    Game::SaveData::SetString(sr::Str(Game::SaveKeys::StoreOwnedListKey), sr::Str("medal,poster"));

    EXPECT_EQ(Offer("medal"), medal);  // the item, and nothing started
    EXPECT_EQ(PurchaseLog(), (Lines{"items changed"}));
    PurchaseLog().clear();
    EXPECT_EQ(Offer("exclusive_bundle"), exclusive);
    EXPECT_EQ(PurchaseLog(), (Lines{"items changed"}));
    PurchaseLog().clear();
    Offer("poster");  // an owned Flag is bought again
    EXPECT_EQ(PurchaseLog().front(), "started poster");
    EXPECT_EQ(PurchaseLog().back(), "completed poster Succeeded");
    PurchaseLog().clear();
    Offer("shared_bundle");
    EXPECT_EQ(PurchaseLog().front(), "started shared_bundle");
    EXPECT_EQ(PurchaseLog().back(), "completed shared_bundle Succeeded");
}

TEST_F(PurchaseFlowTest, ACurrencyPurchaseChargesTheNextLevelsPriceOrFailsToItsPage) {
    struct Case {
        const char* id;
        int32_t standard, premium;
        Lines events;
        std::vector<int32_t> pages;
    };
    const Case cases[] = {
        {"coins_item", 300, 0, {"started coins_item", "standard -300", "save", "completed coins_item Succeeded"}, {}},
        {"coins_item", 299, 0, {"started coins_item", "completed coins_item Failed"}, {4}},
        {"gems_item", 0, 29, {"started gems_item", "completed gems_item Failed"}, {5}},
        {"gems_item", 0, 30, {"started gems_item", "premium -30 0", "save", "completed gems_item Succeeded"}, {}},
        // An unavailable item is never sold, for nothing or otherwise.
        {"retired", 1000, 1000, {"started retired", "completed retired Failed"}, {}},
    };
    Item coins = Priced("coins_item", StoreItemKind::Flag, StoreCurrency::Standard, 300);
    Item gems = Priced("gems_item", StoreItemKind::Flag, StoreCurrency::Premium, 30);
    Item retired = Priced("retired", StoreItemKind::Flag, StoreCurrency::Unavailable, 0);
    Open({coins, gems, retired});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.standard + c.premium));
        Balances(c.standard, c.premium);
        PurchaseLog().clear();
        pages.clear();
        Game::EventAnalyticsService::events = nullptr;
        EXPECT_NE(Offer(c.id).get(), nullptr);
        EXPECT_EQ(PurchaseLog(), c.events);
        EXPECT_EQ(pages, c.pages);
        EXPECT_FALSE(PurchaseFlow::IsPurchaseInProgress());
        const std::string analytics = (*Game::EventAnalyticsService::events)[0]->ToUtf8();
        const bool failed = c.events.back().ends_with("Failed");
        EXPECT_NE(analytics.find(failed ? "store_purchase_failed" : "\"store_purchase\""), std::string::npos)
            << analytics;
    }
    // Reasons, in the failure's analytics: coins, gems, and the unavailable one's.
    Balances(0, 0);
    for (const auto& [id, reason] : {std::pair{"coins_item", "not enough coins"}, std::pair{"gems_item", "not enough gems"},
                                     std::pair{"retired", "not enough funds"}}) {
        Game::EventAnalyticsService::events = nullptr;
        Offer(id);
        EXPECT_NE((*Game::EventAnalyticsService::events)[0]->ToUtf8().find(reason), std::string::npos) << id;
    }
}

TEST_F(PurchaseFlowTest, AnUpgradesUnavailableNextLevelIsRefusedWithoutACharge) {
    Item magnet = Priced("magnet", StoreItemKind::Upgrade, StoreCurrency::PerLevel, 0);
    (*magnet->levels->prices)[1] = 500;
    (*magnet->levels->currencies)[1] = StoreCurrency::Unavailable;
    Open({magnet});
    Balances(1000, 0);
    Offer("magnet");
    EXPECT_EQ(PurchaseLog(), (Lines{"started magnet", "completed magnet Failed"}));
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(magnet->upgradeRow, 0), 0);
}

TEST_F(PurchaseFlowTest, AResultCarriesThePurchaseUnderWayAndClearsIt) {
    Item pack = Priced("pack", StoreItemKind::Pack, StoreCurrency::Standard, 10);
    Open({pack});
    PurchaseFlow::ReportShortfall(pack, 5);  // none under way: the event has no item
    EXPECT_EQ(PurchaseLog(), (Lines{"completed none Failed"}));
    EXPECT_EQ(pages, (std::vector<int32_t>{4}));
    PurchaseLog().clear();
    flow->currentItem = pack;
    flow->AbortPurchase();
    EXPECT_EQ(PurchaseLog(), (Lines{"completed pack Failed"}));
    EXPECT_EQ(flow->currentItem.get(), nullptr);
    EXPECT_EQ(pages.back(), PurchaseFlow::kAbortedPage);
}

// A device whose payment answer comes two frames later: the purchase stays
// under way until then and every other offer is refused meanwhile; an
// aborted purchase's answer charges nothing, even when the same item is
// being bought again by then.
TEST_F(PurchaseFlowTest, APurchaseAwaitingItsPaymentRefusesOtherOffersAndAnAbortChargesNothing) {
    Item coins = Priced("coins_item", StoreItemKind::Flag, StoreCurrency::Standard, 300);
    Item gems = Priced("gems_item", StoreItemKind::Flag, StoreCurrency::Premium, 30);
    Open({coins, gems, Free("gift")});
    PurchaseFlow::paymentHoldFrames = [] { return 2; };
    Balances(1000, 100);
    EXPECT_NE(Offer("coins_item").get(), nullptr);
    EXPECT_EQ(PurchaseLog(), (Lines{"started coins_item"}));
    for (const char* other : {"gems_item", "gift", "coins_item"}) EXPECT_EQ(Offer(other).get(), nullptr) << other;
    Frame();
    EXPECT_TRUE(PurchaseFlow::IsPurchaseInProgress());
    Frame();
    EXPECT_EQ(PurchaseLog(), (Lines{"started coins_item", "standard -300", "save", "completed coins_item Succeeded"}));
    EXPECT_FALSE(PurchaseFlow::IsPurchaseInProgress());
    // A free item is not paid: it is not held.
    PurchaseLog().clear();
    Offer("gift");
    EXPECT_EQ(PurchaseLog(), (Lines{"started gift", "save", "completed gift Succeeded"}));

    // Aborted, then bought again a frame later: only the second purchase's
    // answer charges, once.
    PurchaseLog().clear();
    Offer("gems_item");
    flow->AbortPurchase();
    Frame();
    Offer("gems_item");
    Frame();
    EXPECT_EQ(PurchaseLog(), (Lines{"started gems_item", "completed gems_item Failed", "started gems_item"}));
    Frame();
    Frame();
    EXPECT_EQ(PurchaseLog(), (Lines{"started gems_item", "completed gems_item Failed", "started gems_item", "premium -30 0",
                                    "save", "completed gems_item Succeeded"}));
}

TEST_F(PurchaseFlowTest, AwardsGrantByKindAndSave) {
    Item pack = Priced("pack", StoreItemKind::Pack, StoreCurrency::Standard, 10);
    pack->amounts->amount = 1000;
    pack->amounts->bonusAmount = 5;
    Item action = Priced("open_site", StoreItemKind::Action, StoreCurrency::Free, 0);
    Item hero = Priced("character_05", StoreItemKind::Character, StoreCurrency::Premium, 30);
    hero->character = 5;
    hero->flags = Game::StoreItemFlags::OwnedListed;
    Item never = Priced("character_11", StoreItemKind::Character, StoreCurrency::Premium, 30);
    never->character = 11;
    never->flags = Game::StoreItemFlags::OwnedListed;
    Open({pack, action, hero, never});
    SetTutorialInPlay(false);

    Award("pack", 0);
    Award("nothing", 3);
    EXPECT_EQ(PurchaseLog(), Lines{});  // nothing, not even a save
    Award("Open Site", 1);
    EXPECT_EQ(PurchaseLog(), (Lines{"action open_site"}));
    PurchaseLog().clear();
    Award("pack", 2);
    EXPECT_EQ(PurchaseLog(), (Lines{"standard 2000", "premium 10 1", "awarded", "save"}));
    PurchaseLog().clear();

    Award("character_05", 1, 0);
    EXPECT_TRUE(Game::CharacterUnlocks::IsUnlocked(5));
    EXPECT_EQ(Game::CharacterSelection::get_CurrentCharacter(), 5);
    EXPECT_EQ(PurchaseLog(), (Lines{"save", "awarded", "save"}));  // the unlock's save, then the award's
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(3, character_05, 1, 7)"}));
    EXPECT_EQ(flow->popupContext, 0);
    EXPECT_EQ(OwnedList(), "character_05");
    // An unlocked character, and character 11, grant nothing but still save.
    for (const char* id : {"character_05", "character_11"}) {
        PurchaseLog().clear();
        Award(id, 1, 0);
        EXPECT_EQ(PurchaseLog(), (Lines{"save"})) << id;
    }
    EXPECT_FALSE(Game::CharacterUnlocks::IsUnlocked(11));
    EXPECT_EQ(TakeNotices(), Lines{});
    // In the first-run tutorial the character is not chosen.
    Game::CharacterUnlocks::LoadFlags();
    Game::CharacterSelection::currentCharacter = 0;
    SetTutorialInPlay(true);
    Award("character_05", 1);
    EXPECT_TRUE(Game::CharacterUnlocks::IsUnlocked(5));
    EXPECT_EQ(Game::CharacterSelection::get_CurrentCharacter(), 0);
}

// A pack's gain is reported as what the grant added to each currency:
// five of a one-gem pack are five gems, an exact amount is that amount,
// a pack of both currencies reports each, and the balance is the one held
// after the grant.
TEST_F(PurchaseFlowTest, APacksGainReportsWhatTheGrantAddedToEachCurrency) {
    Item gem = Priced("gem", StoreItemKind::Pack, StoreCurrency::Free, 0);
    gem->amounts->amount = 0;
    gem->amounts->bonusAmount = 1;
    Item rings = Priced("rings", StoreItemKind::Pack, StoreCurrency::Free, 0);
    rings->amounts->amount = 250;
    Item both = Priced("both", StoreItemKind::Pack, StoreCurrency::Free, 0);
    both->amounts->amount = 1000;
    both->amounts->bonusAmount = 5;
    Open({gem, rings, both});
    // The game's counters, which hold the grant's balances.
    Add<Game::RunStats>(Make("Stats"));
    struct Case {
        const char* id;
        int32_t count, exact;
        Lines gains;
    };
    const Case cases[] = {
        {"gem", 5, 0, {"SecondCurrencyName,resourceKind=Pack,amount=5,balance=5,"}},
        {"gem", 1, 0, {"SecondCurrencyName,resourceKind=Pack,amount=1,balance=1,"}},
        {"gem", 1, 7, {"SecondCurrencyName,resourceKind=Pack,amount=7,balance=7,"}},
        {"rings", 2, 0, {"FirstCurrencyName,resourceKind=Pack,amount=500,balance=500,"}},
        {"both", 2, 0,
         {"FirstCurrencyName,resourceKind=Pack,amount=2000,balance=2000,",
          "SecondCurrencyName,resourceKind=Pack,amount=10,balance=10,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " x " + std::to_string(c.count) + " exact " + std::to_string(c.exact));
        Balances(0, 0);
        TakeLines(Game::NativeAnalytics::logged);
        if (c.exact > 0)
            PurchaseFlow::GrantAmount(sr::Str(c.id), c.exact, 3, 1, sr::Str("test"), 0);
        else
            Award(c.id, c.count);
        Lines gains;
        for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
            if (line.rfind("ResourceGained(resourceName=", 0) == 0)
                gains.push_back(line.substr(28, line.find("source=") - 28));
        EXPECT_EQ(gains, c.gains);
    }
}

TEST_F(PurchaseFlowTest, ALinkItemOpensItsAppOrItsStorePageAndPaysThePrize) {
    Item link = NewItem("visit", StoreItemKind::Flag, 0, StoreCurrency::Link);
    link->flags = Game::StoreItemFlags::OwnedListed;
    link->amounts->amount = 15;
    link->appUrl = sr::Str("https://example.invalid/app");
    link->storeUrl = sr::Str("https://example.invalid/store");
    Item prize = Priced("gems_prize", StoreItemKind::Pack, StoreCurrency::Free, 0);
    prize->amounts->amount = 0;
    prize->amounts->bonusAmount = 1;
    Open({link, prize});
    Offer("visit");
    EXPECT_EQ(PurchaseLog(), (Lines{"started visit", "save", "completed visit Succeeded", "premium 15 1", "awarded", "save"}));
    EXPECT_TRUE(flow->busy);
    EXPECT_EQ(OwnedList(), "visit");
    ASSERT_EQ(Game::DeviceNatives::openedUrls->get_Count(), 1);
    EXPECT_EQ((*Game::DeviceNatives::openedUrls)[0]->ToUtf8(), "https://example.invalid/app");
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(0, gems_prize, 15, 0)"}));
    EXPECT_EQ(Offer("visit").get(), nullptr);  // busy for a second
}

TEST_F(PurchaseFlowTest, VideoItemsArePendingWhenTheyCanPlayAndFailToTheirPageOtherwise) {
    Item offer = NewItem("video_offer", StoreItemKind::Pack, 0, StoreCurrency::DeviceGated);
    offer->requiredCapabilities = 4;
    Item rewarded = NewItem("video_headstart", StoreItemKind::Counted, 0, StoreCurrency::DeviceGated);
    rewarded->requiredCapabilities = 8;
    rewarded->upgradeRow = 3;
    rewarded->count = 2;
    Item unpaired = NewItem("video_other", StoreItemKind::Counted, 0, StoreCurrency::DeviceGated);
    unpaired->requiredCapabilities = 8;
    Item strange = NewItem("video_strange", StoreItemKind::Counted, 0, StoreCurrency::DeviceGated);
    strange->requiredCapabilities = 16;
    Item wheelSpin = NewItem("wheel_video_spin", StoreItemKind::Action, 0, StoreCurrency::DeviceGated);
    wheelSpin->requiredCapabilities = 8;
    Open({offer, rewarded, unpaired, strange, wheelSpin});

    Offer("video_offer");
    EXPECT_EQ(PurchaseLog(), (Lines{"started video_offer", "completed video_offer Failed"}));
    EXPECT_EQ(pages, (std::vector<int32_t>{2}));
    // The video provider holds an offer advert: it is shown, and the next
    // one asked for.
    Add<Game::FeatureRestrictions>(Make("Restrictions"));
    Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    const auto provider = StartVideoProvider(Make("Videos"), false);
    provider->offerReady = true;
    provider->offerAd = sr::Str("offer-test");
    PurchaseLog().clear();
    Offer("video_offer");
    EXPECT_EQ(PurchaseLog(), (Lines{"started video_offer", "completed video_offer Pending"}));
    EXPECT_EQ(Game::NativeAds::pendingReward->ToUtf8(), "gems_prize");
    EXPECT_EQ(GetOfferWallService().calls(), (Lines{"show 0 offer-test", "request 0 notify"}));
    EXPECT_TRUE(flow->busy);
    flow->busy = false;

    // Rewarded: the ads binding answers through the game's video provider,
    // with nothing blocked. A low-end device, the video adverts blocked, no
    // active provider (the plug-in then has no video) or its rewarded video
    // not ready fail to page 1.
    const auto playable = [provider] {
        deviceGeneration = 0;
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        provider->initialised = provider->videoReady = true;
        provider->videoAd = sr::Str("ad-test");
    };
    for (auto arrange : {+[] { deviceGeneration = 1; }, +[] { Game::FeatureRestrictions::SetRestrictionsEnabled(true); },
                         +[] { Game::VideoAdProvider::get_Instance()->initialised = false; },
                         +[] { Game::VideoAdProvider::get_Instance()->videoReady = false; }}) {
        playable();
        arrange();
        pages.clear();
        PurchaseLog().clear();
        Offer("video_headstart");
        EXPECT_EQ(PurchaseLog(), (Lines{"started video_headstart", "completed video_headstart Failed"}));
        EXPECT_EQ(pages, (std::vector<int32_t>{1}));
    }
    playable();
    // Neither reward nor video for them: refused, not left under way.
    for (const char* id : {"video_other", "video_strange"}) {
        PurchaseLog().clear();
        Offer(id);
        EXPECT_EQ(PurchaseLog().back(), std::string("completed ") + id + " Failed");
        EXPECT_FALSE(PurchaseFlow::IsPurchaseInProgress()) << id;
    }
    // A video watched to its end grants its reward as an award once the
    // service says so.
    GetOfferWallService().clear();
    PurchaseLog().clear();
    Offer("video_headstart");
    EXPECT_EQ(PurchaseLog(), (Lines{"started video_headstart", "completed video_headstart Pending"}));
    EXPECT_EQ(GetOfferWallService().calls(), (Lines{"show 1 ad-test"}));
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), 0);
    DeliverOfferWallAnswers();
    EXPECT_EQ(PurchaseLog().back(), "save");
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), 2);

    // The prize wheel's video spin pays by video too: the watched video
    // awards the spin item itself, which the wheel turns on.
    flow->busy = false;
    playable();
    GetOfferWallService().clear();
    PurchaseLog().clear();
    Offer("wheel_video_spin");
    EXPECT_EQ(PurchaseLog(), (Lines{"started wheel_video_spin", "completed wheel_video_spin Pending"}));
    DeliverOfferWallAnswers();
    EXPECT_EQ(PurchaseLog().back(), "action wheel_video_spin");
}

TEST_F(PurchaseFlowTest, AFailedVideoEndsOnlyAPurchaseUnderWay) {
    const auto ad = Add<Game::AdPlacement>(Make("FailureAd"));
    Item pack = Priced("pack", StoreItemKind::Pack, StoreCurrency::Standard, 10);
    Open({pack});
    flow->failureAd = ad;
    const auto fail = [](int32_t code) {
        auto args = Game::EventBus::ArgumentArray::element_type::New(2);
        (*args)[0] = sr::Str("detail");
        (*args)[1] = sr::Box(code);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::PurchaseFailed)), args);
    };
    fail(2);
    EXPECT_EQ(PurchaseLog(), Lines{});
    EXPECT_FALSE(ad->IsShowing());
    for (int32_t code : {1, 2}) {
        flow->currentItem = pack;
        pages.clear();
        PurchaseLog().clear();
        fail(code);
        EXPECT_EQ(PurchaseLog(), (Lines{"completed pack Failed"}));
        EXPECT_EQ(pages, (std::vector<int32_t>{0}));
        EXPECT_EQ(ad->IsShowing(), code == 2);
    }
}

TEST_F(PurchaseFlowTest, GrantsSwitchAdsOffMaxFlatUpgradesGrantBundlesLaterAndReportTrackedLinks) {
    Item noAds = Free("no_ads");
    noAds->flags |= Game::StoreItemFlags::RemovesAds;
    Item flat = Priced("magnet_all", StoreItemKind::Upgrade, StoreCurrency::Standard, 0);
    flat->flatPrice = true;
    flat->upgradeRow = 2;
    Item bundle = Free("bundle");
    bundle->contents = Game::StoreItem::StringList::New();
    bundle->contentsExclusive = Game::StoreItem::BoolList::New();
    for (const char* content : {"poster", "", "stickers"}) {
        bundle->contents->Add(sr::Str(content));
        bundle->contentsExclusive->Add(false);
    }
    Item follow = NewItem("follow_link", StoreItemKind::Flag, 0, StoreCurrency::Link);
    follow->amounts->amount = 3;
    Item prize = Priced("gems_prize", StoreItemKind::Pack, StoreCurrency::Free, 0);
    prize->amounts->amount = 0;
    prize->amounts->bonusAmount = 1;
    Open({noAds, flat, bundle, Free("poster"), Free("stickers"), follow, prize});

    Offer("no_ads");
    EXPECT_TRUE(Game::FeatureSwitches::get_AdsSuppressed());
    Offer("magnet_all");
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(2, 0), Game::UpgradeLevelTable::GetLevelCount(2, 0) - 1);

    Offer("bundle");
    EXPECT_EQ(OwnedList(), "no_ads,bundle");
    Frame(0.1);
    EXPECT_EQ(OwnedList(), "no_ads,bundle");
    Frame(0.15);  // 0.2 s of game time: both contents together
    EXPECT_EQ(OwnedList(), "no_ads,bundle,poster,stickers");
    EXPECT_TRUE(Logged("ResourceGained(resourceName=stickers,resourceKind=Flag,amount=1,balance=2,"
                       "source=bundle content,currency=FreePaymentText,price=0,"));

    Offer("follow_link");
    EXPECT_TRUE(Logged("SingleItemGranted(grantContext=follow_link,stat73=0,stat77Div10=0,stat0=0,floatStat0=0,"
                       "rewardName=gems_prize,rewardAmount=3)"));
    EXPECT_EQ(flow->lastTrackedItemId->ToUtf8(), "");
}

TEST_F(PurchaseFlowTest, HandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(PurchaseFlow::StaticClass(),
                                   {BusHandler("StoreReady"), BusHandler("GrantRequested"), BusHandler("PurchaseFailed")}));
    EXPECT_TRUE(MethodsFoundByName(Game::OwedBundleContents::StaticClass(), {BusHandler("StoreOwnershipRefreshed")}));
}

// The save file as a purchase leaves it, over a fresh persistent data folder
// and with the run statistics live (they keep the balances and save at once
// on a gem change, as in the game).
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value under the key in a save file's text ("" when absent).
std::string ValueIn(const std::string& file, const std::string& key) {
    const std::string line = "\n" + key + "\n";
    const size_t at = file.find(line);
    if (at == std::string::npos) return "";
    const size_t from = at + line.size();
    return file.substr(from, file.find('\n', from) - from);
}

// The file at the moment a balance event is heard: what a kill right after
// the charge, before the grant, leaves.
inline std::vector<std::string>& FilesAtCharge() {
    static std::vector<std::string> files;
    return files;
}

class ChargeProbe : public System::Object {
    SR_CLASS(ChargeProbe, System::Object);

public:
    static inline std::filesystem::path file;

private:
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnSecondCurrencyChanged);
    void OnRingBalanceChanged(int32_t) { FilesAtCharge().push_back(ReadFile(file)); }
    void OnSecondCurrencyChanged(int32_t, int32_t) { FilesAtCharge().push_back(ReadFile(file)); }
};

class PurchaseSaveTest : TestClassesOf<ChargeProbe>, public PurchaseFlowTest {
public:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        platform.documents = folder.path;
        Add<Game::RunStats>(Make("Stats"));
        FilesAtCharge().clear();
        ChargeProbe::file = File();
        const auto probe = sr::New<ChargeProbe>();
        for (Game::EventId event : {Game::Events::RingBalanceChanged, Game::Events::SecondCurrencyChanged})
            Game::EventBus::AddListenerWithPriority(sr::Str(Game::EventName(event)), probe, Game::EventBusPriority::Last);
    }
    std::filesystem::path File() const { return std::filesystem::path(folder.path) / "save.txt"; }
    std::string Saved() const { return ReadFile(File()); }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

// A purchase is saved whole or not at all: the file a kill between the
// charge and the grant leaves (the file as the charge is announced) still
// holds the balances from before and none of the purchase; the file after
// it holds the charge and the item together. A purchase that fails writes
// nothing, and a balance never goes below 0.
TEST_F(PurchaseSaveTest, AKillBetweenTheChargeAndTheGrantLeavesThePurchaseNotMade) {
    struct Case {
        const char* id;
        int32_t coins, gems;
        const char* coinsAfter;
        const char* gemsAfter;
        const char* ownedAfter;
        bool made;
    };
    const Case cases[] = {
        {"boots", 0, 40, "0", "10", "boots", true},                 // gems: the run statistics save on the charge
        {"character_05", 300, 0, "50", "0", "character_05", true},  // coins: a character's unlock saves on its own
        {"coin_bag", 5, 12, "1505", "2", "", true},                 // a pack: the charge and the credit in one write
        {"headstart", 70, 0, "10", "0", "", true},                  // a counted item
        {"boots", 0, 29, "0", "29", "", false},                     // short of gems: nothing written
        {"character_05", 249, 0, "249", "0", "", false},            // short of coins
        {"coin_bag", 0, 9, "0", "9", "", false},
    };
    Item boots = Priced("boots", StoreItemKind::Flag, StoreCurrency::Premium, 30);
    boots->flags = Game::StoreItemFlags::OwnedListed;
    Item runner = Priced("character_05", StoreItemKind::Character, StoreCurrency::Standard, 250);
    runner->flags = Game::StoreItemFlags::OwnedListed;
    runner->character = 5;
    Item bag = Priced("coin_bag", StoreItemKind::Pack, StoreCurrency::Premium, 10);
    bag->amounts->amount = 1500;
    Item headstart = Priced("headstart", StoreItemKind::Counted, StoreCurrency::Standard, 60);
    headstart->upgradeRow = 3;
    headstart->count = 1;
    Open({boots, runner, bag, headstart});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.coins) + " " + std::to_string(c.gems));
        Game::SaveData::SetString(sr::Str(Game::SaveKeys::StoreOwnedListKey), sr::Str(""));
        Game::Store::RefreshOwnership(Game::SaveData::get_Root());
        Balances(c.coins, c.gems);
        Game::SaveData::Save(0);
        const std::string before = Saved();
        FilesAtCharge().clear();
        Offer(c.id);
        const std::string after = Saved();
        EXPECT_EQ(ValueIn(after, "RingBalance"), c.coinsAfter);
        EXPECT_EQ(ValueIn(after, "SecondCurrencyBalance"), c.gemsAfter);
        EXPECT_EQ(ValueIn(after, "StoreOwnedItems"), c.ownedAfter);
        EXPECT_GE(Game::RunStats::get_CounterA(), 0);
        EXPECT_GE(Game::RunStats::get_CounterB(), 0);
        if (!c.made) {
            EXPECT_EQ(after, before);  // a failed purchase changes nothing saved
            EXPECT_TRUE(FilesAtCharge().empty());
            continue;
        }
        EXPECT_NE(after, before);
        ASSERT_FALSE(FilesAtCharge().empty());
        for (const std::string& file : FilesAtCharge()) EXPECT_EQ(file, before);
    }
}

// A grant that fails after its charge (a listener of its credit throws, as
// a full disk or a fault would): the charge is given back and the item is
// not owned, in memory as in the file, the purchase ends failed and nothing
// is saved; the next save writes the balances from before.
class FailingCredit : public System::Object {
    SR_CLASS(FailingCredit, System::Object);

public:
    static inline bool armed = false;

private:
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnSecondCurrencyChanged);
    static void Fail(int32_t amount) {
        if (!armed || amount <= 0) return;
        armed = false;  // the first credit fails; what is given back passes
        throw sr::Error<System::InvalidOperationException>("credit");
    }
    void OnRingBalanceChanged(int32_t amount) { Fail(amount); }
    void OnSecondCurrencyChanged(int32_t amount, int32_t) { Fail(amount); }
};

class FailedGrantTest : TestClassesOf<FailingCredit>, public PurchaseSaveTest {};

TEST_F(FailedGrantTest, AGrantThatFailsAfterItsChargeGivesEverythingBack) {
    struct Case {
        const char* id;
        int32_t coins, gems;
    };
    const Case cases[] = {
        {"coin_bag", 3, 12},   // gems charged, the coins' credit fails
        {"gem_bag", 700, 1},   // coins charged, the gems' credit fails
        {"gem_bag", 500, 0},   // the whole balance charged
    };
    Item coins = Priced("coin_bag", StoreItemKind::Pack, StoreCurrency::Premium, 10);
    coins->amounts->amount = 1500;
    coins->flags = Game::StoreItemFlags::OwnedListed;
    Item gems = Priced("gem_bag", StoreItemKind::Pack, StoreCurrency::Standard, 500);
    gems->amounts->bonusAmount = 20;
    gems->flags = Game::StoreItemFlags::OwnedListed;
    Open({coins, gems});
    const auto failing = sr::New<FailingCredit>();
    for (Game::EventId event : {Game::Events::RingBalanceChanged, Game::Events::SecondCurrencyChanged})
        Game::EventBus::AddListenerWithPriority(sr::Str(Game::EventName(event)), failing, Game::EventBusPriority::Last);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FailingCredit::armed = false;
        Balances(c.coins, c.gems);
        Game::SaveData::Save(0);
        const std::string before = Saved();
        FailingCredit::armed = true;
        PurchaseLog().clear();
        EXPECT_NE(Offer(c.id).get(), nullptr);
        EXPECT_FALSE(FailingCredit::armed);
        EXPECT_EQ(PurchaseLog().back(), "completed " + std::string(c.id) + " Failed");
        EXPECT_EQ(flow->currentItem.get(), nullptr);
        EXPECT_EQ(Game::RunStats::get_CounterB(), c.coins);
        EXPECT_EQ(Game::RunStats::get_CounterA(), c.gems);
        EXPECT_FALSE(Game::Store::GetItem(sr::Str(c.id))->Has(Game::StoreItemFlags::Owned));
        EXPECT_EQ(OwnedList(), "");
        EXPECT_EQ(Saved(), before);
        Game::SaveData::Save(0);
        EXPECT_EQ(ValueIn(Saved(), "RingBalance"), std::to_string(c.coins));
        EXPECT_EQ(ValueIn(Saved(), "SecondCurrencyBalance"), std::to_string(c.gems));
        EXPECT_EQ(ValueIn(Saved(), "StoreOwnedItems"), "");
    }
}

// A bundle's contents come a moment after the bundle: until each is granted
// it is owed in the save, written with the bundle's charge. A kill before
// the contents came leaves them owed; the next launch grants each once and
// writes them off in the same write; a later refresh grants nothing more.
TEST_F(PurchaseSaveTest, ABundlesContentsOwedAtAKillAreGrantedOnceAtTheNextLaunch) {
    Item bundle = Priced("bundle", StoreItemKind::Flag, StoreCurrency::Premium, 40);
    bundle->flags = Game::StoreItemFlags::OwnedListed;
    bundle->contents = Game::StoreItem::StringList::New();
    bundle->contentsExclusive = Game::StoreItem::BoolList::New();
    for (const char* content : {"headstart", "poster"}) {
        bundle->contents->Add(sr::Str(content));
        bundle->contentsExclusive->Add(false);
    }
    Item headstart = NewItem("headstart", StoreItemKind::Counted, 0, StoreCurrency::Free);
    headstart->upgradeRow = 3;
    Open({bundle, headstart, Free("poster")});
    Balances(0, 50);

    // Bought and left: the contents' grants never come.
    Offer("bundle");
    const std::string killed = Saved();
    EXPECT_EQ(ValueIn(killed, "SecondCurrencyBalance"), "10");
    EXPECT_EQ(ValueIn(killed, "StoreOwnedItems"), "bundle");
    EXPECT_EQ(ValueIn(killed, "StorePendingGrants"), "headstart,poster");
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(flow->get_gameObject()));
    Game::PowerupGenerator::SetUpgradeLevel(3, 0, 0);

    // The next launch: the file the kill left, loaded; the store's ownership
    // refresh tells the new flow.
    std::ofstream(File(), std::ios::binary) << killed;
    Game::SaveData::Clear();
    Game::SaveData::Reload(false);
    flow = Add<PurchaseFlow>(Make("NextFlow"));
    Game::Store::RefreshOwnership(Game::SaveData::get_Root());
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), 0);
    Frame(0.25);
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), 1);
    const std::string granted = Saved();
    EXPECT_EQ(ValueIn(granted, "StorePendingGrants"), "");
    EXPECT_EQ(ValueIn(granted, "StoreOwnedItems"), "bundle,poster");
    EXPECT_EQ(ValueIn(granted, "SecondCurrencyBalance"), "10");

    Game::Store::RefreshOwnership(Game::SaveData::get_Root());
    Frame(0.25);
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), 1);

    // Bought with the flow alive: granted once each, none owed after.
    Game::SaveData::SetString(sr::Str(Game::SaveKeys::StoreOwnedListKey), sr::Str(""));
    Game::Store::RefreshOwnership(Game::SaveData::get_Root());
    Balances(0, 40);
    Offer("bundle");
    Frame(0.1);
    Game::Store::RefreshOwnership(Game::SaveData::get_Root());  // a reload while they are on their way
    Frame(0.25);
    EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), 2);
    EXPECT_EQ(ValueIn(Saved(), "StorePendingGrants"), "");
}

// A video's item: a video skipped before its end ends nothing more than the
// purchase's pending result, grants nothing and writes nothing; one watched
// to its end grants the reward and saves it.
TEST_F(PurchaseSaveTest, ASkippedVideoGrantsAndWritesNothing) {
    Item rewarded = NewItem("video_headstart", StoreItemKind::Counted, 0, StoreCurrency::DeviceGated);
    rewarded->requiredCapabilities = 8;
    rewarded->upgradeRow = 3;
    Open({rewarded});
    Add<Game::FeatureRestrictions>(Make("Restrictions"));
    Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    const auto provider = StartVideoProvider(Make("Videos"), false);
    for (const char* status : {"skipped", "completed"}) {
        SCOPED_TRACE(status);
        provider->initialised = provider->videoReady = true;
        provider->videoAd = sr::Str("ad-test");
        flow->busy = false;
        GetOfferWallService().setFinishStatus(status);
        Game::SaveData::Save(0);
        const std::string before = Saved();
        PurchaseLog().clear();
        Offer("video_headstart");
        DeliverOfferWallAnswers();
        const bool watched = std::string(status) == "completed";
        const Lines pending{"started video_headstart", "completed video_headstart Pending"};
        EXPECT_EQ(PurchaseLog(), watched ? (Lines{pending[0], pending[1], "awarded", "save"}) : pending);
        EXPECT_EQ(Game::PowerupGenerator::GetUpgradeLevelRaw(3, 0), watched ? 1 : 0);
        if (!watched) EXPECT_EQ(Saved(), before);
    }
}

}  // namespace
}  // namespace gametest
