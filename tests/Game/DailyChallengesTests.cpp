// The daily challenges: a new day only after the reset on server time, the
// streak's rules, the lock of a clock turned back, a run's collections
// committed at its end (the completing run's at the reward's grant) or
// reverted when it is given up, the token placement rules and the homing of
// the first token, the saved state read back, and the answers without the
// component.
#include <string>

#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Daily/DailyNames.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::DailyChallenges;
using Game::PlayerStats;
using OrvanEngine::Vector3;

class CollectedEvents : public System::Object {
    SR_CLASS(CollectedEvents, System::Object);

public:
    std::string heard;

private:
    SR_METHOD(OnDailyChallengeCollected);
    void OnDailyChallengeCollected(int32_t index) { heard += std::to_string(index); }
};

class DailyChallengesTest : TestClassesOf<CollectedEvents>, public DailyTest {
protected:
    // A day begun on Jan 1 on server time, its flags, claim and streak,
    // the clock last read at noon; loaded with the clock at `now`.
    sr::Ref<DailyChallenges> DayOfJanuaryFirst(const char* flags, bool claimed, int streak, DateTime now,
                                               bool ready, bool lastReady = true) {
        ClockAt(now, ready);
        const std::string streakText = std::to_string(streak);
        const bool complete = std::string(flags) == "1111";
        auto challenges = MakeChallenges(Saved({{"DailyDayStart", "01/01/2026 00:00:00"},
                                                {"DailyDayStartFromServer", "True"},
                                                {"DailyAllComplete", complete ? "True" : "False"},
                                                {"DailyPending", complete ? "False" : "True"},
                                                {"DailyRewardClaimed", claimed ? "True" : "False"},
                                                {"DailyStreak", streakText.c_str()},
                                                {"DailyChallenge0", flags[0] == '1' ? "True" : "False"},
                                                {"DailyChallenge1", flags[1] == '1' ? "True" : "False"},
                                                {"DailyChallenge2", flags[2] == '1' ? "True" : "False"},
                                                {"DailyChallenge3", flags[3] == '1' ? "True" : "False"},
                                                {"ClockLastNow", "01/01/2026 12:00:00"},
                                                {"ClockLastReady", lastReady ? "True" : "False"}}));
        return challenges;
    }
    // A token of the challenge with its trigger, its object placed at the point.
    sr::Ref<OrvanEngine::GameObject> Token(int32_t challenge, Vector3 at) {
        const auto object = Make("Token");
        Add<OrvanEngine::BoxCollider>(object)->set_isTrigger(true);
        Add<Game::DailyChallengeToken>(object)->challengeIndex = challenge;
        object->get_transform()->set_position(at);
        return object;
    }
    // The hero's token target at the point, the run in progress.
    sr::Ref<OrvanEngine::Transform> HeroAt(Vector3 at) {
        flow = Add<Game::GameFlowManager>(Make("Flow"));
        flow->currentState = Game::GameFlowState::Playing;
        const auto target = Make("TokenTarget")->get_transform();
        target->set_position(at);
        Game::PlayerCharacter::TransformsByName = Game::PlayerCharacter::TransformMap::New();
        Game::PlayerCharacter::TransformsByName->Add(sr::Str("TokenTarget"), target);
        return target;
    }

    sr::Ref<Game::GameFlowManager> flow;
};

TEST_F(DailyChallengesTest, AFreshInstallOpensDayZeroOfTheCycle) {
    const auto challenges = MakeChallenges();
    EXPECT_EQ(challenges->streak, 0);
    EXPECT_TRUE(challenges->pending);
    EXPECT_EQ(Flags(DailyChallenges::get_CompletedFlags()), "0000");
    EXPECT_EQ(DailyChallenges::GetRewardDayIndex(), 0);
    EXPECT_EQ(challenges->dayStart, At(1, 0));
}

TEST_F(DailyChallengesTest, ANewDayStartsAfterTheResetOnServerTimeByTheStreaksRules) {
    const struct {
        const char* name;
        const char* flags;
        bool claimed;
        DateTime now;
        bool ready;
        bool newDay;
        int streak;
        int daysInRow;  // statistic 99, 5 before
    } cases[] = {
        {"claimed day, the next morning", "1111", true, At(2, 0, 30), true, true, 4, 5},
        {"open day, the next morning", "1010", false, At(2, 0, 30), true, true, 0, 0},
        {"complete, not claimed", "1111", false, At(2, 0, 30), true, false, 3, 5},
        {"claimed day, two days without play", "1111", true, At(3, 12), true, true, 0, 0},
        {"claimed day, on device time", "1111", true, At(2, 0, 30), false, false, 3, 5},
        {"claimed day, before the reset", "1111", true, At(1, 23, 59), true, false, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStats::SetStat(DailyChallenges::kDaysInRowStat, 5);
        const auto challenges = DayOfJanuaryFirst(c.flags, c.claimed, 3, c.now, c.ready, c.ready);
        EXPECT_EQ(challenges->streak, c.streak);
        EXPECT_EQ(PlayerStats::GetStat(DailyChallenges::kDaysInRowStat), c.daysInRow);
        EXPECT_EQ(challenges->dayStart, c.newDay ? c.now : At(1, 0));
        EXPECT_EQ(Flags(challenges->completed), c.newDay ? "0000" : c.flags);
        EXPECT_EQ(DailyChallenges::get_RewardClaimed(), c.newDay ? false : c.claimed);
        if (c.newDay) EXPECT_TRUE(challenges->pending && challenges->pendingCommitted);
        OrvanEngine::Object::DestroyImmediate(challenges->get_gameObject());
    }
}

TEST_F(DailyChallengesTest, TwoDaysWithoutPlayAreAMissedDay) {
    DayOfJanuaryFirst("1111", false, 3, At(2, 23), true);  // waits for its claim
    EXPECT_FALSE(DailyChallenges::HasMissedDay());
    ClockAt(At(3, 0, 1), true);
    EXPECT_TRUE(DailyChallenges::HasMissedDay());
}

TEST_F(DailyChallengesTest, AClockTurnedBackLocksTheDayAndTheNextDayStartsTheStreakAtZero) {
    const struct {
        const char* name;
        DateTime now;
        bool lastReady;
        bool fetched;
        bool locked;
    } cases[] = {
        {"device clock an hour back offline", At(1, 11), false, true, true},
        {"the same before the fetch finished", At(1, 11), false, false, false},
        {"server lost, device 12 hours behind", At(1, 0), true, true, false},
        {"server lost, device 14 hours behind", DateTime(2025, 12, 31, 22, 0, 0), true, true, true},
    };
    PlayerStats::SetStat(0, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last reading at noon, on server time or not; then the clock goes.
        const auto challenges = DayOfJanuaryFirst("1000", false, 2, At(1, 12), c.lastReady, c.lastReady);
        ClockAt(c.now, false);
        Game::GameClock::hasFetched = c.fetched;
        Game::EventBus::Send<Game::Events::RunStarted>();  // the clock check
        EXPECT_EQ(challenges->streak, c.locked ? -1 : 2);
        EXPECT_EQ(Flags(challenges->completed), c.locked ? "1111" : "1000");
        EXPECT_EQ(DailyChallenges::get_RewardClaimed(), c.locked);
        if (c.locked) {
            EXPECT_EQ(Flags(challenges->completedCommitted), "1111");
            EXPECT_EQ(DailyChallenges::GetRewardDayIndex(), 0);
            EXPECT_FALSE(DailyChallenges::ShouldSpawnToken(1e9f));
            ClockAt(At(2, 0, 30), true);  // the next day
            DailyChallenges::GetRewardDayIndex();
            EXPECT_EQ(challenges->streak, 0);
            EXPECT_EQ(Flags(challenges->completed), "0000");
        }
        OrvanEngine::Object::DestroyImmediate(challenges->get_gameObject());
    }
}

TEST_F(DailyChallengesTest, ADayBegunOnDeviceTimeIsReanchoredWhenTheServerAnswers) {
    ClockAt(At(1, 9), false);
    const auto challenges = MakeChallenges();
    EXPECT_FALSE(challenges->dayStartFromServer);
    ClockAt(At(1, 10), true);
    DailyChallenges::GetRewardDayIndex();
    EXPECT_TRUE(challenges->dayStartFromServer);
    EXPECT_EQ(challenges->dayStart, At(1, 10));
}

TEST_F(DailyChallengesTest, FourCollectionsAreCommittedOnlyWhenTheRewardIsGrantedAndSavedMeanwhileAsBefore) {
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    const auto events = sr::New<CollectedEvents>();
    Game::EventBus::Listen<Game::Events::DailyChallengeCollected>(events);
    Game::EventBus::Send<Game::Events::RunStarted>();
    for (int32_t i : {2, 0, 3, 1}) DailyChallenges::Collect(i);
    EXPECT_EQ(events->heard, "2031");
    EXPECT_TRUE(challenges->allComplete);
    EXPECT_EQ(PlayerStats::GetStat(DailyChallenges::kCompletedDaysStat), 1);
    EXPECT_EQ(PlayerStats::GetStat(DailyChallenges::kDaysInRowStat), 1);
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(Flags(challenges->completed), "1111");
    EXPECT_EQ(Flags(challenges->completedCommitted), "0000");
    challenges->OnSaveRequested();
    EXPECT_EQ(SavedText("DailyChallenge0"), "False");
    EXPECT_EQ(SavedText("DailyAllComplete"), "False");
    Game::EventBus::Send<Game::Events::DailyRewardClaimed>();
    EXPECT_EQ(Flags(challenges->completedCommitted), "1111");
    EXPECT_TRUE(challenges->allCompleteCommitted);
}

TEST_F(DailyChallengesTest, ARunGivenUpRevertsItsCollectionsButKeepsADayCompletedBefore) {
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    DailyChallenges::Collect(1);
    Game::EventBus::Send<Game::Events::RunStarted>();
    Game::EventBus::Send<Game::Events::RunEnded>();  // committed: 0100
    for (const char* giveUp : {"restart", "quit"}) {
        SCOPED_TRACE(giveUp);
        Game::EventBus::Send<Game::Events::RunStarted>();
        DailyChallenges::Collect(0);
        DailyChallenges::Collect(3);
        EXPECT_EQ(Flags(challenges->completed), "1101");
        if (std::string(giveUp) == "restart")
            Game::EventBus::Send<Game::Events::RunStarted>();  // a run started over this one
        else
            Game::EventBus::Send<Game::Events::QuitRun>();
        EXPECT_EQ(Flags(challenges->completed), "0100");
    }
    // The day completed in a run that ended waits for its claim; a later
    // run given up collected nothing and keeps it.
    Game::EventBus::Send<Game::Events::RunStarted>();
    for (int32_t i : {0, 2, 3}) DailyChallenges::Collect(i);
    Game::EventBus::Send<Game::Events::RunEnded>();
    Game::EventBus::Send<Game::Events::RunStarted>();
    Game::EventBus::Send<Game::Events::QuitRun>();
    EXPECT_EQ(Flags(challenges->completed), "1111");
    EXPECT_TRUE(challenges->allComplete);
}

TEST_F(DailyChallengesTest, ATokenIsDueOnlyBeyondTheScheduleWhenNoneOfTheRulesHoldsItBack) {
    EXPECT_FALSE(DailyChallenges::ShouldSpawnToken(1e9f));  // no component
    EXPECT_FALSE(DailyChallenges::AreAllComplete());
    EXPECT_EQ(DailyChallenges::GetRewardDayIndex(), 0);
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    challenges->nextSpawnDistance = 100.f;
    const struct {
        const char* name;
        bool tutorial;
        int runs;  // statistic 0
        const char* flags;
        int onTrack;
        float distance;
        bool due;
    } cases[] = {
        {"due", false, 3, "0000", 0, 100.f, true},
        {"before the schedule", false, 3, "0000", 0, 99.f, false},
        {"the first run's tutorial", true, 3, "0000", 0, 100.f, false},
        {"fewer than three runs", false, 2, "0000", 0, 100.f, false},
        {"all complete", false, 3, "1111", 0, 100.f, false},
        {"three collected, one on the track", false, 3, "1101", 1, 100.f, false},
        {"two collected, one on the track", false, 3, "1001", 1, 100.f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetTutorialInPlay(c.tutorial);
        PlayerStats::SetStat(0, c.runs);
        SetFlags(challenges, {c.flags[0] == '1', c.flags[1] == '1', c.flags[2] == '1', c.flags[3] == '1'});
        challenges->tokens->Clear();
        for (int i = 0; i < c.onTrack; ++i) DailyChallenges::AddToken(Token(2, Vector3()));
        EXPECT_EQ(DailyChallenges::ShouldSpawnToken(c.distance), c.due);
    }
}

TEST_F(DailyChallengesTest, TheNextTokensChallengeIsOpenAndNotOnTheTrack) {
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    SetFlags(challenges, {true, false, false, true});
    DailyChallenges::AddToken(Token(1, Vector3()));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(DailyChallenges::PickChallengeIndex(), 2);
    DailyChallenges::AddToken(Token(2, Vector3()));
    EXPECT_EQ(DailyChallenges::PickChallengeIndex(), 0);  // none left
    DailyChallenges::OnTokenSpawned(500.f);
    EXPECT_EQ(DailyChallenges::get_LastSpawnDistance(), 500.f);
    EXPECT_GE(DailyChallenges::get_NextSpawnDistance(), 500.f + challenges->spawnIntervalMin);
    EXPECT_LE(DailyChallenges::get_NextSpawnDistance(), 500.f + challenges->spawnIntervalMax);

    // The level gets ready just after the track's first stretch was laid:
    // its tokens stay, one back in its pool goes; with none left the
    // schedule starts again from the run's start.
    (*challenges->tokens)[0]->SetActive(false);
    Game::EventBus::Send<Game::Events::LevelReady>();
    EXPECT_EQ(challenges->tokens->get_Count(), 1);
    EXPECT_EQ(DailyChallenges::get_LastSpawnDistance(), 500.f);
    (*challenges->tokens)[0]->SetActive(false);
    Game::EventBus::Send<Game::Events::LevelReady>();
    EXPECT_EQ(challenges->tokens->get_Count(), 0);
    EXPECT_EQ(DailyChallenges::get_LastSpawnDistance(), 0.f);
    EXPECT_LE(DailyChallenges::get_NextSpawnDistance(), challenges->spawnIntervalMax);
}

TEST_F(DailyChallengesTest, TheFirstTokenHomesInFrom35UnitsAndIsCollectedOnceThePlayerHasPassedIt) {
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    challenges->targetChildName = sr::Str("TokenTarget");
    const auto target = HeroAt(Vector3(0, 0, 0));
    const auto far = Token(0, Vector3(0, 0, 35));
    DailyChallenges::AddToken(far);
    Frame();
    EXPECT_FLOAT_EQ(far->get_transform()->get_position().z, 35.f);  // 1225 exactly: it only bobs
    EXPECT_DOUBLE_EQ(challenges->homingTime, 0);

    far->get_transform()->set_position(Vector3(0, 0, 10));  // 100 away: 1 / 100 + 0.25 t
    Frame();
    EXPECT_NEAR(far->get_transform()->get_position().z, 10.f * (1.f - (0.01f + 0.25f * float(kFrame))), 0.02f);
    EXPECT_NEAR(challenges->lastSquaredDistance, 100.0, 0.05);  // and the bob
    target->set_position(Vector3(0, 0, 30));  // the hero ran past it
    Frame();
    EXPECT_EQ(challenges->tokens->get_Count(), 0);
    EXPECT_EQ(Flags(challenges->completed), "1000");
    EXPECT_FALSE(far->GetComponent<Game::DailyChallengeToken>()->tokenCollider->get_enabled());

    // A token back in its pool (the track laid anew) is forgotten, not collected.
    const auto pooled = Token(1, Vector3(0, 0, 31));
    DailyChallenges::AddToken(pooled);
    pooled->SetActive(false);
    Frame();
    EXPECT_EQ(challenges->tokens->get_Count(), 0);
    EXPECT_EQ(Flags(challenges->completed), "1000");
}

TEST_F(DailyChallengesTest, InTheMenuATokenOnlyBobs) {
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    challenges->targetChildName = sr::Str("TokenTarget");
    HeroAt(Vector3(0, 0, 0));
    flow->currentState = Game::GameFlowState::Menu;
    const auto token = Token(0, Vector3(0, 0, 2));
    DailyChallenges::AddToken(token);
    Frames(5);
    EXPECT_FLOAT_EQ(token->get_transform()->get_position().z, 2.f);
    EXPECT_NE(token->get_transform()->get_position().y, 0.f);
    EXPECT_EQ(Flags(challenges->completed), "0000");
}

TEST_F(DailyChallengesTest, TheTimeLeftIsShownInHoursMinutesAndSeconds) {
    ClockAt(At(1, 22, 57, 55), true);  // 3725 s before midnight
    MakeChallenges();
    EXPECT_FLOAT_EQ(DailyChallenges::GetSecondsUntilReset(), 3725.f);
    EXPECT_EQ(DailyChallenges::GetTimeUntilResetText()->ToUtf8(), "01:02:05");
    EXPECT_EQ(DailyChallenges::GetDayData()->ToUtf8(), "0000");
}

TEST_F(DailyChallengesTest, TheSavedStateReadsBackTheSameThroughTheLoadDispatch) {
    const auto first = DayOfJanuaryFirst("1011", false, 7, At(1, 18, 30, 15), true);
    first->previousDayStart = DateTime(2025, 12, 31, 0, 0, 0);
    first->previousDayFromServer = true;
    DailyChallenges::set_RewardClaimed(true);
    DailyChallenges::CheckDayRollover();
    first->clockState->Check(false);  // the reading at 18:30:15 on server time
    first->OnSaveRequested();
    DailyChallenges::set_RewardClaimed(false);
    EXPECT_EQ(SavedText("DailyDayStart"), "01/01/2026 00:00:00");
    EXPECT_EQ(SavedText("DailyPreviousDayStart"), "12/31/2025 00:00:00");
    EXPECT_EQ(SavedText("ClockLastNow"), "01/01/2026 18:30:15");
    OrvanEngine::Object::DestroyImmediate(first->get_gameObject());

    const auto second = Add<DailyChallenges>(Make("Again"));
    Game::InteractionBlocker::Dispatch(Game::SaveData::get_Root());
    EXPECT_TRUE(second->loaded);
    EXPECT_EQ(second->dayStart, At(1, 0));
    EXPECT_TRUE(second->dayStartFromServer);
    EXPECT_EQ(second->previousDayStart, DateTime(2025, 12, 31));
    EXPECT_TRUE(second->previousDayFromServer);
    EXPECT_EQ(second->streak, 7);
    EXPECT_EQ(Flags(second->completed), "1011");
    EXPECT_EQ(Flags(second->completedCommitted), "1011");
    EXPECT_TRUE(DailyChallenges::get_RewardClaimed());
    const auto reading = sr::New<Game::GameClockState>();
    ClockAt(At(2, 8), false);
    reading->Load(Game::SaveData::get_Root());
    EXPECT_EQ(reading->lastNow, At(1, 18, 30, 15));
    EXPECT_TRUE(reading->lastWasReady);
}

TEST_F(DailyChallengesTest, UnreadableDatesFallBackToAYearBackAndToToday) {
    ClockAt(At(1, 9), false);
    const auto challenges =
        MakeChallenges(Saved({{"DailyDayStart", "the first"}, {"DailyPreviousDayStart", ""}, {"ClockLastNow", "x"}}));
    EXPECT_EQ(challenges->dayStart, At(1, 0));
    EXPECT_EQ(challenges->previousDayStart, DateTime(2025, 1, 1));
    EXPECT_EQ(challenges->clockState->lastNow, At(1, 9));  // the check took a new reading
    EXPECT_FALSE(challenges->dayStartFromServer);
}

TEST_F(DailyChallengesTest, ItsHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(DailyChallenges::StaticClass(),
                                   {BusHandler("SaveRequested"), BusHandler("RunStarted"), BusHandler("LevelReady"),
                                    BusHandler("RunEnded"), BusHandler("DailyRewardClaimed"), BusHandler("QuitRun"),
                                    MessageReceiver("OnSaveDataLoaded")}));
}

}  // namespace
}  // namespace gametest
