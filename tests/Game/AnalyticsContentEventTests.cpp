// The analytics of the limited-time content (the content packs' current
// pack): present while the pack is ready, live only in its ticket run; the
// pairs other events carry then; a pack's progress when it is claimed or
// ends unfinished; its share of the target.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/ContentPackTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsManager;

// A relay line's pairs after its name, "a=1,b=2".
std::string EventPairs(const std::string& line) {
    const size_t open = line.find('(');
    return line.substr(open + 1, line.size() - open - 2);
}

class AnalyticsContentTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        Add<Game::PlayerStats>(Make("Stats"));
    }
    // The prompt's gate event, outside the funnel's first runs.
    std::string GateEvent() {
        Game::PlayerStats::SetStat(0, 9);
        AnalyticsManager::LogPromptAccepted();
        const std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
        EXPECT_EQ(relay.size(), 1u);
        return relay.empty() ? std::string() : relay[0];
    }
    sr::Ref<Game::PlayerRecord> CurrentPack(Game::PackEntryCost cost) {
        MakeManager();
        manager->Current = ReadyPack();
        manager->Current->EntryCost = cost;
        return manager->Current;
    }
};

TEST_F(AnalyticsContentTest, TheGateCarriesTheContentOnlyInATicketRunOfAReadyPack) {
    EXPECT_EQ(GateEvent(), "PromptAccepted()");  // no content manager
    const auto pack = CurrentPack(Game::PackEntryCost::Ticket);
    pack->BundleLoaded = false;
    tickets->IsInUse = true;
    EXPECT_EQ(GateEvent(), "PromptAccepted()");  // not ready: no content
    pack->BundleLoaded = true;
    tickets->IsInUse = false;
    EXPECT_EQ(GateEvent(), "PromptAccepted()");  // present, no ticket run: not live

    tickets->IsPending = true;
    Game::ProgressKeys::SetCounter(4);
    Game::BundleManager::RecordFirstSeen();
    const std::string gate = GateEvent();
    EXPECT_EQ(gate.rfind("PromptAccepted(contentKey=demospring,contentStat136=0,contentCounter=4,contentSecondsLeft=", 0),
              0u)
        << gate;
    const std::string saved = Game::SaveData::get_Root()->GetString(Game::BundleManager::GetFirstSeenKey())->ToUtf8();
    EXPECT_NE(gate.find(",contentSaved=" + saved + ",mode=ContentModeText,stat77Div10=0,stat0=9,floatStat0=0)"),
              std::string::npos)
        << gate;

    // The run's setup: the live block with the content's name and value.
    AnalyticsManager::LogRunSetup(0);
    const std::vector<std::string> setup = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_NE(setup[0].find(",contentName=demo_spring,contentValue=0,mode=ContentModeText,stat77Div10=0,"),
              std::string::npos)
        << setup[0];
}

TEST_F(AnalyticsContentTest, AnItemOfThePackIsReportedAsTheContentsResource) {
    MakeStore({NewItem("demo_boots", Game::StoreItemKind::Flag, 12500, Game::StoreCurrency::Premium)});
    const auto pack = CurrentPack(Game::PackEntryCost::Free);
    pack->Items = Game::PlayerRecord::ItemList::New();
    Game::PackItemRef entry;
    entry.Id = sr::Str("demo_boots");
    pack->Items->Add(entry);
    AnalyticsManager::LogItemAcquired(Game::Store::GetItem(sr::Str("demo_boots")), 1, "Pack");
    const std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(relay[0].rfind("ResourceGained(resourceName=demo_boots,source=Pack,currency=Premium,contentKey=demospring,",
                             0),
              0u)
        << relay[0];
    EXPECT_NE(relay[0].find(",stat73=0,stat77Div10=0,stat0=0,floatStat0=0)"), std::string::npos) << relay[0];
}

TEST_F(AnalyticsContentTest, AClaimedPackReportsItsOfferAndShareAnEndedOneNoItem) {
    auto coins = NewItem("coins.pack");
    coins->amounts->amount = 0;  // no first-currency override: the second's
    coins->amounts->bonusAmount = coins->amounts->currentBonusAmount = 5;
    MakeStore({coins});
    const auto pack = MakeActivePack(MakeManager(), 10, 0);
    Game::ProgressKeys::SetPackProgress(pack.get(), 7);
    pack->OfferEntry = coins;
    Game::ProgressKeys::MarkPackClaimed(pack);
    std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(EventPairs(relay[0]), "contentName=demo_spring,contentStatus=Completed,contentValue=7,contentElapsed=0,"
                               "contentItem=coins.pack,rewardQuantity=5");
    std::vector<std::string> service = TakeLines(Game::EventAnalyticsService::events);
    ASSERT_EQ(service.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(service[0]),
              nlohmann::json::parse(R"({"name":"ContentProgressed","parameters":{"contentNameEntry":"demo_spring",)"
                                    R"("contentStatusEntry":"Completed","progressCounter":7,"progressTarget":10,)"
                                    R"("progressShare":70,"contentItemEntry":"coins.pack","contentQuantity":5}})"));

    Game::ProgressKeys::EndPackUnfinished(pack);
    relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(EventPairs(relay[0]).rfind("contentName=demo_spring,contentStatus=EndedUnfinished,contentValue=7,", 0), 0u);
    EXPECT_NE(relay[0].find(",contentItem=,rewardQuantity=0)"), std::string::npos) << relay[0];

    AnalyticsManager::LogContentProgress(nullptr, Game::PackPopupKind::Completed);
    EXPECT_TRUE(TakeLines(Game::NativeAnalytics::logged).empty());
}

TEST_F(AnalyticsContentTest, AShareOfATargetOfZeroIsZeroOrTheLargest) {
    EXPECT_EQ(AnalyticsManager::ContentShare(7, 10), 70);
    EXPECT_EQ(AnalyticsManager::ContentShare(0, 0), 0);
    EXPECT_EQ(AnalyticsManager::ContentShare(3, 0), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace gametest
