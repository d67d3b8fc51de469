// The achievement tracker: its table of what each of the 41 achievements
// measures (thresholds, float rows scaled, overrides), the per-run rows armed
// at each run's start, the two-second check that needs a signed-in player
// and keeps to five rows in the front end, the saved flags, and the
// percentages it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Progress/AchievementTracker.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Progress/GameCenterAchievements.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/SocialTestSupport.h"

namespace gametest {
namespace {
namespace achievementtracker {

using Game::AchievementTracker;

class AchievementTrackerTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        achievements = sr::New<Game::GameCenterAchievements>();
        object = Make("Achievements");
        object->SetActive(false);
        tracker = Add<AchievementTracker>(object);
        for (int32_t& threshold : *tracker->thresholds) threshold = 1000;  // none met unless the test says
        (*tracker->thresholds)[0] = 3;    // float statistic 0
        (*tracker->thresholds)[5] = 50;   // per run, 64-bit statistic 0
        (*tracker->thresholds)[12] = 1;   // integer statistic 71
        (*tracker->thresholds)[15] = 4;   // integer statistic 11
    }
    void Start() {
        object->SetActive(true);
        Frame();
    }
    sr::Ref<Game::AchievementEntry> Entry(int32_t row) const { return (*tracker->entries)[row]; }
    std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        for (const std::string& call : fake->TakeCalls())
            if (call.rfind("ReportProgress", 0) == 0) reports.push_back(call.substr(call.rfind('.') + 1));
        return reports;
    }
    static void SetLong(int32_t id, int64_t value) { Game::PlayerStats::AddToLong(id, value - Game::PlayerStats::GetLong(id)); }

    sr::Ref<Game::GameCenterAchievements> achievements;
    sr::Ref<OrvanEngine::GameObject> object;
    sr::Ref<AchievementTracker> tracker;
};

TEST_F(AchievementTrackerTest, TheHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(AchievementTracker::StaticClass(),
                                   {BusHandler("RunStarted"), BusHandler("RunEnded"), BusHandler("GameCenterLoggedIn"),
                                    BusHandler("SocialNetworkLoggedIn"), BusHandler("UpgradeLevelChanged"),
                                    BusHandler("SaveRequested"), MessageReceiver("OnApplicationPause")}));
}

// The float rows compare the statistic times 10000, truncated; overrides
// apply with mask 1 only, the first of an id winning.
TEST_F(AchievementTrackerTest, TheTableScalesFloatRowsAndTakesTheFirstMaskOneOverride) {
    const auto overrides = Add<Game::AchievementOverrides>(object);
    overrides->overrides = sr::Array<Game::AchievementOverride>::New(3);
    (*overrides->overrides)[0] = {15, 2, 99};  // mask 2: not ours
    (*overrides->overrides)[1] = {15, 1, 7};
    (*overrides->overrides)[2] = {15, 1, 8};
    SignInGameCenter();
    Start();
    fake->TakeCalls();
    EXPECT_EQ(Entry(0)->targetValue, 30000);
    EXPECT_EQ(Entry(15)->threshold, 7);
    EXPECT_EQ(Entry(15)->targetValue, 7);
    EXPECT_EQ(Entry(12)->flags, AchievementTracker::kEnabled | AchievementTracker::kMarker);
    EXPECT_EQ(Entry(5)->flags, AchievementTracker::kEnabled | AchievementTracker::kPerRun);

    Game::PlayerStats::SetStatFloat(0, 2.99995f);
    tracker->Evaluate(Entry(0));
    EXPECT_EQ(Entry(0)->currentValue, 29999);
    EXPECT_TRUE(Reports().empty());
    Game::PlayerStats::SetStatFloat(0, 3.f);
    tracker->Evaluate(Entry(0));
    EXPECT_EQ(Reports(), std::vector<std::string>{"00 100"});
}

// A per-run row counts from the run's start: armed at 100 with threshold 50
// it is met at 150, and the next run arms it from the new value.
TEST_F(AchievementTrackerTest, APerRunRowIsArmedAtEachRunsStart) {
    SignInGameCenter();
    Start();
    SetLong(0, 100);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(Entry(5)->startValue, 100);
    EXPECT_EQ(Entry(5)->targetValue, 150);
    fake->TakeCalls();
    SetLong(0, 149);
    tracker->Evaluate(Entry(5));
    EXPECT_TRUE(Reports().empty());
    SetLong(0, 150);
    tracker->Evaluate(Entry(5));
    EXPECT_EQ(Reports(), std::vector<std::string>{"05 100"});
    SetLong(0, 400);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(Entry(5)->targetValue, 450);
}

// Every two seconds of real time, and only for a signed-in player: the
// front end's rows (12, 2, 10, 9, 8) first, then, outside the front end,
// every row not yet confirmed; a row saved as confirmed is passed over.
TEST_F(AchievementTrackerTest, ThePeriodicCheckNeedsASignedInPlayerAndRunsEveryTwoSeconds) {
    Start();
    Game::PlayerStats::SetStat(71, 1);  // row 12 met
    Game::PlayerStats::SetStat(11, 4);  // row 15 met
    Frame(2.1);
    EXPECT_TRUE(Reports().empty()) << "nobody signed in";
    EXPECT_EQ(Entry(12)->currentValue, 0);

    SignInGameCenter();
    fake->TakeCalls();
    Frame(2.1);
    // Row 8's threshold is the number of fixed missions: none here, so met.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"12 100", "08 100", "08 100", "12 100", "15 100"}));
    Frame(0.5);
    Frame(1.0);
    EXPECT_TRUE(Reports().empty()) << "within two seconds of the last check";
    Frame(0.6);
    EXPECT_EQ(Reports().size(), 5u);

    // Saved as confirmed: the check leaves it alone.
    auto entries = Game::SaveDataEntryList::New();
    entries->Add(sr::New<Game::SaveDataEntry>(AchievementTracker::KeyOf(12), sr::Str("1")));
    tracker->LoadFlags(sr::New<Game::SaveDataSection>(entries));
    Frame(2.1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"08 100", "08 100", "15 100"}));
}

// Signing in, to Game Center or to the social network, reports the sign-in
// achievement (row 12) at once, before any periodic check.
TEST_F(AchievementTrackerTest, SigningInToEitherNetworkReportsTheSignInRow) {
    Start();
    SignInGameCenter();
    EXPECT_EQ(Reports(), std::vector<std::string>{"12 100"});
    Game::EventBus::Send<Game::Events::SocialNetworkLoggedIn>();
    EXPECT_EQ(Reports(), std::vector<std::string>{"12 100"});
}

TEST_F(AchievementTrackerTest, TheFlagsAreSavedUnderTheirNamesAndLoadedOverTheBuiltInOnes) {
    Start();
    Game::SaveData::Clear();
    Game::EventBus::Send<Game::Events::SaveRequested>();
    const auto root = Game::SaveData::get_Root();
    EXPECT_EQ(root->GetInt(sr::Str("AchievementA00")), 32);
    EXPECT_EQ(root->GetInt(sr::Str("AchievementA12")), 34);
    EXPECT_EQ(root->GetInt(sr::Str("AchievementA40")), 32);
    EXPECT_FALSE(root->HasKey(sr::Str("AchievementA41")));
    auto entries = Game::SaveDataEntryList::New();
    entries->Add(sr::New<Game::SaveDataEntry>(sr::Str("AchievementA05"), sr::Str("1")));
    tracker->LoadFlags(sr::New<Game::SaveDataSection>(entries));
    EXPECT_EQ(Entry(5)->flags, 32 | 4 | 1);
    EXPECT_EQ(Entry(6)->flags, 32 | 4);
}

// The run's end reports each row's share of the way from its start to its
// target, within 0 to 100; a row whose target is its start reports nothing.
TEST_F(AchievementTrackerTest, TheRunsEndReportsEachRowsShareClampedAndNoneForAnEmptySpan) {
    (*tracker->thresholds)[15] = 8;
    SignInGameCenter();
    Start();
    fake->TakeCalls();
    Game::PlayerStats::SetStat(11, 2);  // row 15: 2 of 8
    Game::EventBus::Send<Game::Events::RunEnded>();
    const std::vector<std::string> reports = Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "15 25"), reports.end());
    for (const std::string& report : reports) {
        const int percent = std::stoi(report.substr(3));
        EXPECT_TRUE(percent >= 0 && percent <= 100) << report;
    }
    Entry(1)->startValue = 10;
    Entry(1)->targetValue = 10;
    Entry(1)->currentValue = 10;
    AchievementTracker::ReportPercent(Entry(1));
    EXPECT_TRUE(Reports().empty());
    Entry(1)->targetValue = 20;
    Entry(1)->currentValue = 40;
    AchievementTracker::ReportPercent(Entry(1));
    EXPECT_EQ(Reports(), std::vector<std::string>{"01 100"});
}

// The achievements list's share, without a sign-in: a lifetime row by its
// statistic as it stands (no evaluation needed), a one-run row by the last
// run's share of its goal (0 before a run), an accepted row and a row
// whose goal is its start as earned.
TEST_F(AchievementTrackerTest, TheListsShareReadsLifetimeRowsLiveAndOneRunRowsFromTheLastRun) {
    Start();
    Game::PlayerStats::SetStat(11, 1);  // row 15: 1 of 4
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(15)), 25.f);
    Game::PlayerStats::SetStat(11, 9);
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(15)), 100.f);
    SetLong(0, 100);
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(5)), 0.f);  // no run yet
    Game::EventBus::Send<Game::Events::RunStarted>();
    SetLong(0, 120);  // row 5: 20 of 50 in this run
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(5)), 0.f);  // until the run ends
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(5)), 40.f);
    Entry(1)->flags |= Game::AchievementEntry::kAccepted;
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(1)), 100.f);
    Entry(20)->targetValue = Entry(20)->startValue;
    EXPECT_FLOAT_EQ(AchievementTracker::ShownPercent(Entry(20)), 100.f);
}

}  // namespace achievementtracker
}  // namespace
}  // namespace gametest
