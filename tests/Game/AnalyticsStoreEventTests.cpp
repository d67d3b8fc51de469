// The analytics events of the store and the economy: kinds and currencies
// by name, the reward name and amount of a pack, a purchase with another
// payment type, and the free sources of a gain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Store/StoreItem.h"
#include "Game/Settings/GameSettingsServices.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsManager;
using Game::StoreCurrency;
using Game::StoreItemKind;

sr::Ref<Game::StoreItem> Item(StoreItemKind kind, StoreCurrency currency, int32_t first, int32_t second,
                              int32_t firstOverride, int32_t secondOverride) {
    auto item = sr::New<Game::StoreItem>();
    item->id = sr::Str("item.a");
    item->kind = kind;
    item->currency = currency;
    item->amounts->amount = first;
    item->amounts->bonusAmount = second;
    item->amounts->currentAmount = firstOverride;
    item->amounts->currentBonusAmount = secondOverride;
    (*item->levels->currentPrices)[0] = 250;
    return item;
}

class AnalyticsStoreEventTest : public GameTest {
protected:
    void SetUp() override { Add<Game::PlayerStats>(Make("Stats")); }
};

TEST_F(AnalyticsStoreEventTest, AnOpenedItemReportsItsKindAndCurrencyByName) {
    AnalyticsManager::set_ContextCode(19);
    AnalyticsManager::LogStoreItemOpened(Item(StoreItemKind::Flag, StoreCurrency::Premium, 0, 0, 0, 0));
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"StoreItemOpened(itemKind=Flag,itemId=item.a,stat87=0,stat90=0,stat73=0,"
                                        "stat77Div10=0,stat0=0,floatStat0=0,storeContext=Context19,"
                                        "currency=Premium,price=250)"}));
}

TEST_F(AnalyticsStoreEventTest, APacksRewardNameAndTheDailyRewardsJoinedAmount) {
    struct Case {
        int32_t first, second, firstOverride, secondOverride;
        std::string name;
        std::string quantity;  // the daily reward's rewardQuantity at multiplier 2
    };
    const Case cases[] = {
        {0, 5, 0, 0, "SecondCurrencyName", "0"},  // no overrides: the first override's 0
        {0, 0, 100, 2, "FirstCurrencyName", "AmountPrefixA200AmountPrefixB4"},
        {0, 0, 0, 3, "SecondCurrencyName", "6"},
        {7, 0, 0, 0, "FirstCurrencyName", "0"},
        {0, 0, 0, 0, "item.a", "0"},
    };
    for (const Case& c : cases) {
        const auto item = Item(StoreItemKind::Pack, StoreCurrency::Standard, c.first, c.second, c.firstOverride,
                               c.secondOverride);
        EXPECT_EQ(AnalyticsManager::GetRewardName(item)->ToUtf8(), c.name);
        AnalyticsManager::LogDailyReward(item, 2);
        const std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
        ASSERT_EQ(relay.size(), 1u);
        EXPECT_EQ(relay[0], "DailyReward(dayNumberText=1,rewardLabel=" + c.name + ",rewardQuantity=" + c.quantity + ")")
            << c.name;
        ASSERT_EQ(TakeLines(Game::EventAnalyticsService::events).size(), 1u);
    }
}

TEST_F(AnalyticsStoreEventTest, OnlyTheTwoInGameCurrenciesReportAPurchaseAndAQuantityIsAtLeastOne) {
    for (const StoreCurrency other : {StoreCurrency::Free, StoreCurrency::Link, StoreCurrency::Unavailable})
        AnalyticsManager::LogItemBought(Item(StoreItemKind::Counted, other, 0, 0, 0, 0));
    EXPECT_TRUE(TakeLines(Game::NativeAnalytics::logged).empty());

    auto item = Item(StoreItemKind::Counted, StoreCurrency::Premium, 0, 0, 0, 0);
    item->count = 0;
    AnalyticsManager::LogItemBought(item);
    const std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(relay[0].rfind("ItemBought(nextPaymentType=Premium,paidPrice=250,paidBalance=0,resourceKind=Counted,"
                             "boughtItemId=item.a,boughtQuantity=1,boughtLevel=0,",
                             0),
              0u)
        << relay[0];
}

// A gain is reported once applied: its balance is the one now held, the
// gain counted once. A gain from a free source, or one that charged
// nothing (a reward, a linked item), reports no price.
TEST_F(AnalyticsStoreEventTest, AGainReportsTheBalanceItLeftAndCostsNothingUnlessCharged) {
    const auto item = Item(StoreItemKind::Pack, StoreCurrency::Premium, 0, 5, 0, 0);
    Game::RunStats::secondCurrencyBalance = 7;  // 2 held, 5 granted
    const AnalyticsManager::CurrencyGain gain{0, 5};
    AnalyticsManager::LogItemAcquired(item, 5, "GiftFreeSourceMarker", true, gain);
    AnalyticsManager::LogItemAcquired(item, 5, "Shop", true, gain);
    AnalyticsManager::LogItemAcquired(item, 5, "Shop", false, gain);
    Game::RunStats::secondCurrencyBalance = 0;
    const std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 3u);
    EXPECT_NE(relay[0].find("resourceName=SecondCurrencyName,resourceKind=Pack,amount=5,balance=7,"
                            "source=GiftFreeSourceMarker,currency=FreePaymentText,price=0,"),
              std::string::npos)
        << relay[0];
    EXPECT_NE(relay[1].find(",balance=7,source=Shop,currency=Premium,price=250,"), std::string::npos) << relay[1];
    EXPECT_NE(relay[2].find(",balance=7,source=Shop,currency=FreePaymentText,price=0,"), std::string::npos) << relay[2];
}

// No item of the catalogue is sold for real money: the event goes only for
// the payment type 2, which the catalogue cannot hold. A purchase that ends
// otherwise reports its status by number.
TEST_F(AnalyticsStoreEventTest, ARealMoneyPurchaseGoesOnlyForItsPaymentTypeAndAnOutcomeAlways) {
    for (const StoreCurrency other : {StoreCurrency::Standard, StoreCurrency::Premium, StoreCurrency::Unavailable})
        AnalyticsManager::LogRealMoneyPurchase(Item(StoreItemKind::Pack, other, 0, 0, 0, 0), "a", "b", true);
    EXPECT_TRUE(TakeLines(Game::NativeAnalytics::logged).empty());
    EXPECT_TRUE(TakeLines(Game::EventAnalyticsService::events).empty());
    EXPECT_EQ(Game::PlayerStats::GetStat(90), 0);

    AnalyticsManager::LogRealMoneyPurchase(Item(StoreItemKind::Pack, StoreCurrency(2), 0, 0, 0, 0), "a", "b", true);
    for (const int32_t id : {90, 91, 92}) EXPECT_EQ(Game::PlayerStats::GetStat(id), 1) << id;
    EXPECT_EQ(TakeLines(Game::EventAnalyticsService::events),
              (std::vector<std::string>{R"({"name":"StorePurchaseCompleted","parameters":{"itemKindEntry":0,)"
                                        R"("productId":"","firstCurrencyBalance":0,"secondCurrencyBalance":0,)"
                                        R"("markerEntry":"0","spentAmount":"0","productPriceEntry":""}})"}));
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"RealMoneyPurchase(stat87=0,stat90=1,stat73=0,stat77Div10=0,stat0=0,"
                                        "floatStat0=0,currency=,price=,itemId=,purchaseFlag=True,purchaseTextA=a,"
                                        "purchaseTextB=b)"}));

    AnalyticsManager::LogPurchaseOutcome(Item(StoreItemKind::Pack, StoreCurrency::Standard, 0, 0, 0, 0),
                                         sr::Str("video failed"), false, 2);
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"PurchaseOutcome(stat90=1,currency=,price=,purchaseError=video failed,"
                                        "purchaseStatus=2,purchaseFlag=False)"}));
}

// The video reward: a free panel reports the price "0" whatever it was
// given; the title loses every TitleRemoveText; kind 3 has no amount pair.
TEST_F(AnalyticsStoreEventTest, AVideoRewardReportsItsAmountByKindAndItsTitleWithoutTheRemovedText) {
    auto panel = sr::New<Game::RewardPanel>();
    panel->Flag = true;
    panel->AmountA = 2;
    panel->AmountB = 3;
    Game::RewardPanel::set_Current(panel);
    auto pack = Item(StoreItemKind::Pack, StoreCurrency::Premium, 0, 0, 100, 2);
    pack->titleKey = sr::Str("TitleRemoveTextCoinsTitleRemoveText Bag");
    AnalyticsManager::LogVideoReward(pack, 2, "250");
    EXPECT_EQ(TakeLines(Game::EventAnalyticsService::events),
              (std::vector<std::string>{R"({"name":"VideoRewardGranted","parameters":{"rewardTotal":5,)"
                                        R"("rewardSource":"RewardSourceFree","rewardPrice":"0",)"
                                        R"("itemIdEntry":"Coins Bag"}})"}));
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"VideoReward(state=FreePaymentText,price=0,"
                                        "rewardAmountText=AmountPrefixA200AmountPrefixB4,itemTitle=Coins Bag,"
                                        "rewardTotalText=5,stat73=0,stat77Div10=0,stat0=0,floatStat0=0)"}));

    Game::RewardPanel::set_Current(sr::New<Game::RewardPanel>());
    struct Case {
        StoreItemKind kind;
        int32_t secondOverride;
        std::string amountPair;  // empty: none
    };
    const Case cases[] = {
        {StoreItemKind::Pack, 2, "rewardAmountText=6,"},  // f below 1: the second currency's
        {StoreItemKind::Counted, 0, "rewardAmountText=12,"},
        {StoreItemKind::Action, 0, ""},
        {StoreItemKind::Flag, 0, "rewardAmountText=1,"},
    };
    for (const Case& c : cases) {
        auto item = Item(c.kind, StoreCurrency::Standard, 0, 0, 0, c.secondOverride);
        item->count = 4;
        item->titleKey = sr::Str("Thing");
        AnalyticsManager::LogVideoReward(item, 3, "40");
        EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
                  (std::vector<std::string>{"VideoReward(state=RewardStatePaid,price=40," + c.amountPair +
                                            "itemTitle=Thing,rewardTotalText=0,stat73=0,stat77Div10=0,stat0=0,"
                                            "floatStat0=0)"}))
            << int32_t(c.kind);
        const std::vector<std::string> service = TakeLines(Game::EventAnalyticsService::events);
        ASSERT_EQ(service.size(), 1u);
        EXPECT_NE(service[0].find(R"("rewardSource":"RewardSourcePaid","rewardPrice":"40")"), std::string::npos);
    }

    // No reward panel open: reported as a plain, paid one.
    Game::RewardPanel::set_Current(nullptr);
    auto counted = Item(StoreItemKind::Counted, StoreCurrency::Standard, 0, 0, 0, 0);
    counted->count = 2;
    counted->titleKey = sr::Str("Thing");
    AnalyticsManager::LogVideoReward(counted, 1, "0");
    EXPECT_EQ(TakeLines(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"VideoReward(state=RewardStatePaid,price=0,rewardAmountText=2,itemTitle=Thing,"
                                        "rewardTotalText=0,stat73=0,stat77Div10=0,stat0=0,floatStat0=0)"}));
    EXPECT_EQ(TakeLines(Game::EventAnalyticsService::events).size(), 1u);

    auto untitled = Item(StoreItemKind::Counted, StoreCurrency::Standard, 0, 0, 0, 0);
    untitled->titleKey = nullptr;
    EXPECT_ANY_THROW(AnalyticsManager::LogVideoReward(untitled, 1, "1"));
    EXPECT_TRUE(TakeLines(Game::NativeAnalytics::logged).empty());
    EXPECT_TRUE(TakeLines(Game::EventAnalyticsService::events).empty());
}

}  // namespace
}  // namespace gametest
