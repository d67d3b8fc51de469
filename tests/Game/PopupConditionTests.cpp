// The pop-up conditions of the clock, the runs and simple states: the date
// template, the date window's bounds, the day window's roll, the run-count
// and after-event kinds, the switches read from configuration and which
// kinds a trigger keeps when the configuration adds them.
#include <gtest/gtest.h>

#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/DailyRunsCondition.h"
#include "Game/Popups/DateWindowCondition.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Popups/RunPacingCondition.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using System::DateTime;

int64_t g_NowTicks = 0;
int64_t TestNow() { return g_NowTicks; }
void SetNow(DateTime utc) { g_NowTicks = utc.get_Ticks(); }
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, System::DateTimeKind::Utc);
}

class PopupConditionTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        sr::SetUtcNowSource(&TestNow);
        SetNow(Utc(2026, 3, 4, 12));
        Game::PlayerStats::SetStat(0, 0);
        Game::PlayerStats::SetStat(1, 0);
    }
    void TearDown() override {
        sr::SetUtcNowSource(nullptr);
        StoreTest::TearDown();
    }
    static sr::Ref<Game::SaveDataSection> Empty() {
        return sr::New<Game::SaveDataSection>(Game::SaveDataEntryList::New());
    }
    static void Runs(int32_t runs) {
        Game::PlayerStats::SetStat(0, runs);
        Game::PlayerStats::SetStat(1, runs);
    }
};

TEST_F(PopupConditionTest, TheDateTemplateFillsItsTokensInTheirOwnOrder) {
    const DateTime time = Utc(2026, 3, 4, 5, 6);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"dd/MM/yyyy HH:mm", "04/03/2026 05:06"},
        {"HH:mm on yyyy-MM-dd", "05:06 on 2026-03-04"},
        {"no tokens", "no tokens"},
        {"day {0}", "day 04"},  // a placeholder it already held
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::PopupCondition::FormatDateTime(time, sr::Str(c.format))->ToUtf8(), c.text) << c.format;
    EXPECT_ANY_THROW(Game::PopupCondition::FormatDateTime(time, nullptr));
}

TEST_F(PopupConditionTest, ADateWindowIncludesItsBoundsAndAnUnreadableBoundClosesIt) {
    const auto window = Add<Game::DateWindowCondition>(Make("Window"));
    EXPECT_FALSE(window->IsSatisfied());  // both texts empty
    const struct {
        const char *start, *end;
        bool parsed, satisfied;
    } cases[] = {
        {"2026-03-04 12:00", "2026-03-05 00:00", true, true},  // now is the start
        {"2026-03-01 00:00", "2026-03-04 12:00", true, true},  // now is the end
        {"2026-03-04 12:01", "2026-03-05 00:00", true, false},
        {"2026-03-01 00:00", "tomorrow", false, false},
        {"04.03.2026", "2026-03-05 00:00", false, false},
    };
    for (const auto& c : cases) {
        window->startText = sr::Str(c.start);
        window->endText = sr::Str(c.end);
        EXPECT_EQ(window->Parse(), c.parsed) << c.start << " " << c.end;
        EXPECT_EQ(window->IsSatisfied(), c.satisfied) << c.start << " " << c.end;
    }
    UseConfig("section = w\n{\nwindowStart = 2026-03-01 00:00\nwindowEnd = 2026-03-31 23:59\n}\n");
    window->configSection = sr::Str("w");
    EXPECT_TRUE(window->ReadConfig());
    EXPECT_TRUE(window->IsSatisfied());
    EXPECT_EQ(window->ToString()->ToUtf8(), "start: 2026-03-01 00:00\nend: 2026-03-31 23:59\n");
}

TEST_F(PopupConditionTest, ADayWindowRollsOnlyWhenMoreThanADayOld) {
    const auto daily = Add<Game::DailyRunsCondition>(Make("Daily"));
    daily->minRunsPerDay = 2;
    Runs(5);
    EXPECT_FALSE(daily->IsSatisfied());  // before loading: a window starts now
    EXPECT_EQ(daily->dayWindowStartRuns, 5);
    daily->LoadState(Empty());  // never saved: 1970, so it rolls at once
    EXPECT_EQ(daily->dayWindowStart, Utc(2026, 3, 4, 12));
    Runs(7);
    EXPECT_TRUE(daily->IsSatisfied());
    SetNow(Utc(2026, 3, 5, 12));  // exactly a day: the runs still count
    EXPECT_TRUE(daily->IsSatisfied());
    SetNow(Utc(2026, 3, 5, 12, 0, 1));
    EXPECT_FALSE(daily->IsSatisfied());
    EXPECT_EQ(daily->dayWindowStartRuns, 7);

    // The window's start is saved as UTC text and read back unchanged.
    daily->triggerId = sr::Str("d");
    daily->SaveState();
    const auto key = sr::Str(std::string(Game::SaveKeys::DayWindowStartSaveKey) + "d");
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(key)->ToUtf8(), "2026-03-05T12:00:01Z");
    daily->dayWindowStart = DateTime::MinValue();
    daily->LoadState(Game::SaveData::get_Root());
    EXPECT_EQ(daily->dayWindowStart, Utc(2026, 3, 5, 12, 0, 1));
    // A start that is no date is a year ago: a fresh window.
    Game::SaveData::SetString(key, sr::Str("5/3/2026"));
    SetNow(Utc(2026, 3, 6));
    daily->LoadState(Game::SaveData::get_Root());
    EXPECT_EQ(daily->dayWindowStart, Utc(2026, 3, 6));
}

TEST_F(PopupConditionTest, TheRunCountKindsBeforeAndAfterLoading) {
    const auto daily = Add<Game::DailyRunsCondition>(Make("Daily"));
    const auto below = Add<Game::StatBelowCondition>(Make("Below"));
    const auto pacing = Add<Game::RunPacingCondition>(Make("Pacing"));
    EXPECT_FALSE(daily->IsSatisfied());
    daily->LoadState(Empty());
    EXPECT_TRUE(daily->IsSatisfied());  // -1 once loaded
    EXPECT_FALSE(below->IsSatisfied());  // -1 never
    below->statThreshold = 3;
    EXPECT_TRUE(below->IsSatisfied());
    Runs(3);
    EXPECT_FALSE(below->IsSatisfied());

    // Never shown: runs - (-1) counts.
    EXPECT_TRUE(pacing->IsSatisfied());
    EXPECT_FALSE(pacing->ReadConfig());  // all settings off
    pacing->minRunsSinceShown = 3;
    Runs(1);
    EXPECT_FALSE(pacing->IsSatisfied());
    Runs(2);
    EXPECT_TRUE(pacing->IsSatisfied());
    pacing->OnShown();
    EXPECT_FALSE(pacing->IsSatisfied());
    Runs(5);
    EXPECT_TRUE(pacing->IsSatisfied());
    pacing->statThreshold = 5;  // stat 1 must be above it
    EXPECT_FALSE(pacing->IsSatisfied());
    pacing->statThreshold = 4;
    pacing->minTotalRuns = 6;
    EXPECT_FALSE(pacing->IsSatisfied());
    pacing->minTotalRuns = -1;
    pacing->minRunsPerDay = 0;  // a day window, not loaded yet
    EXPECT_FALSE(pacing->IsSatisfied());
    pacing->LoadState(Empty());
    EXPECT_TRUE(pacing->IsSatisfied());
    EXPECT_EQ(pacing->lastShownRuns, -1);  // nothing saved
}

TEST_F(PopupConditionTest, AnAfterEventConditionOpensAtTheMarkAndClosesAtTheNextRun) {
    const auto after = Add<Game::AfterEventCondition>(Make("After"));
    Frame();
    Runs(4);
    EXPECT_FALSE(after->IsSatisfied());
    Game::EventBus::Send<Game::Events::TallyPassedMark>();
    EXPECT_TRUE(after->IsSatisfied());
    after->OnShown();
    EXPECT_TRUE(after->IsSatisfied());
    Runs(5);
    EXPECT_FALSE(after->IsSatisfied());
}

TEST_F(PopupConditionTest, TheSimpleStatesReadTheirMemberInAnyCaseAndKeepTheirValueOtherwise) {
    const auto object = Make("States");
    const auto toggle = Add<Game::SwitchCondition>(object);
    const auto signIn = Add<Game::SignInCondition>(object);
    const auto network = Add<Game::NetworkCondition>(object);
    for (const auto& condition : {sr::Ref<Game::PopupCondition>(toggle), sr::Ref<Game::PopupCondition>(signIn),
                                  sr::Ref<Game::PopupCondition>(network)})
        condition->configSection = sr::Str("s");
    EXPECT_TRUE(toggle->IsSatisfied());
    EXPECT_TRUE(signIn->IsSatisfied());  // signed out by default, nobody signed in

    UseConfig("section = s\n{\nswitch = oFF\nSignIn = never\nnetwork = NEVER\n}\n");
    EXPECT_TRUE(toggle->ReadConfig());
    EXPECT_TRUE(signIn->ReadConfig());
    EXPECT_TRUE(network->ReadConfig());
    EXPECT_FALSE(toggle->IsSatisfied());
    EXPECT_FALSE(signIn->IsSatisfied());
    EXPECT_FALSE(network->IsSatisfied());
    EXPECT_EQ(signIn->requirementText->ToUtf8(), "never");

    UseConfig("section = s\n{\nswitch = maybe\nSignIn = \nnetwork = sometimes\n}\n");
    EXPECT_FALSE(toggle->ReadConfig());
    EXPECT_FALSE(signIn->ReadConfig());
    EXPECT_FALSE(network->ReadConfig());
    EXPECT_EQ(toggle->switchState, Game::SwitchState::Off);
    EXPECT_EQ(signIn->requirement, Game::SignInRequirement::Never);
    EXPECT_EQ(network->requirement, Game::NetworkRequirement::Never);
    EXPECT_EQ(toggle->ToString()->ToUtf8(), "switch: Off\n");
}

TEST_F(PopupConditionTest, ATriggerKeepsFromConfigurationOnlyTheKindsWhoseSettingsDoSomething) {
    const auto object = Make("t");
    object->SetActive(false);
    const auto trigger = Add<Game::PopupTrigger>(object);
    trigger->triggerId = sr::Str("t");
    trigger->configSection = sr::Str("t");
    trigger->kinds = int32_t(Game::PopupConditionKind::AfterEvent);
    object->SetActive(true);
    Frame();
    UseConfig("section = t\n{\naddConditions = AfterEvent, Switch, StatBelow, DateWindow\nswitch = on\n"
              "statThreshold = 4\n}\n");
    trigger->ReloadConfig();
    EXPECT_EQ(object->GetComponent<Game::AfterEventCondition>(), nullptr);
    EXPECT_EQ(object->GetComponent<Game::DateWindowCondition>(), nullptr);  // no window: dropped
    EXPECT_EQ(trigger->kinds,
              int32_t(Game::PopupConditionKind::Switch) | int32_t(Game::PopupConditionKind::RunCount));
    EXPECT_EQ(trigger->conditions->get_Count(), 2);
}

}  // namespace
}  // namespace gametest
