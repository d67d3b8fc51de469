// The hero's timed powers: the timed effect's two kinds and its end by the
// timer, the side opening and a forced end; the timed upgrades' frozen
// timers and falling cost; the marker event's start and end; the
// indicators and the run counter.
#include <string>

#include "Game/Boosts/MarkerIndicator.h"
#include "Game/Boosts/TimedUpgradeState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::EventBus;

// A motion state during which no timed power may start.
class NoPowersState : public Game::CharacterMotionState {
    SR_CLASS(NoPowersState, Game::CharacterMotionState);

public:
    bool AllowsTimedEffects() override { return false; }
};
using Game::PlayerCharacter;
using Game::PowerupGenerator;
using Game::TimedEffectState;

class TimedPowerupTest : TestClassesOf<NoPowersState>, public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        HeroTagNumber("Player");
        tracking = Add<Game::CharacterSplineTracker>(Make("Tracking"));
        // A passive hero: the test sets his tracker, no run start resets it.
        Game::EventBus::Unlisten<Game::Events::RunStarted>(tracking);
        tracking->tracker = sr::New<Game::SplineTracker>(MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 100)}), 1.f, 0.f);
        PlayerCharacter::set_SplineTracker(tracking);
        services = Make("Powers");
        effect = Add<TimedEffectState>(services);
        effect->Durations = sr::NewArray<float>(3);
        (*effect->Durations)[0] = 2.f;
        (*effect->Durations)[1] = 2.5f;
        (*effect->Durations)[2] = 3.f;
        effect->KindADuration = 4.f;
        marker = Add<Game::MarkerEventState>(services);
        Frame();  // Start
        EventBus::Send<Game::Events::RunStarted>();  // armed
    }
    void TearDown() override {
        EventBus::ResetTables();
        TrackTest::TearDown();
    }
    // Frames of 0.1 s until the effect ends, at most max; the frames run.
    int FramesWhileActive(int max = 100) {
        int frames = 0;
        while (effect->IsActive && frames < max) {
            Frame();
            ++frames;
        }
        return frames;
    }

    sr::Ref<Game::CharacterSplineTracker> tracking;
    sr::Ref<OrvanEngine::GameObject> services;
    sr::Ref<TimedEffectState> effect;
    sr::Ref<Game::MarkerEventState> marker;
};

TEST_F(TimedPowerupTest, TheTimedEffectRunsTheLengthOfItsKindAndSpendsAUnitOfItsRow) {
    struct Case {
        bool kindA;
        int32_t row, level;
        float timer;
        int32_t stat;
    };
    // Kind B's length is that of its level before the spend; past the
    // array's end it is one second.
    for (const Case& c : {Case{false, 2, 1, 2.5f, 61}, Case{false, 2, 3, 1.f, 61}, Case{true, 8, 1, 4.f, 64}}) {
        PowerupGenerator::SetUpgradeLevel(c.row, 0, c.level);
        PowerupGenerator::ChangeCount(c.row, 0, 2, true);
        const int32_t stat = Game::PlayerStats::GetStat(c.stat);
        const int32_t shared = Game::PlayerStats::GetStat(133);
        EventBus::Send<Game::Events::RunStarted>();
        EventBus::Send<Game::Events::SpawnerFlagChanged>(c.kindA);
        Frame();
        EXPECT_TRUE(effect->IsActive) << c.level;
        EXPECT_EQ(effect->ActiveKindA, c.kindA) << c.level;
        EXPECT_FLOAT_EQ(effect->Timer, c.timer) << c.level;
        // One unit spent; the level that timed it stays.
        EXPECT_EQ(PowerupGenerator::GetCount(c.row, 0), 1) << c.level;
        EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(c.row, 0), c.level) << c.level;
        EXPECT_EQ(Game::PlayerStats::GetStat(c.stat), stat + 1) << c.level;
        EXPECT_EQ(Game::PlayerStats::GetStat(133), shared + 1) << c.level;
    }
}

TEST_F(TimedPowerupTest, AnExpiredTimedEffectWaitsForTheSideOpeningAndAForcedEndComesNextFrame) {
    PowerupGenerator::SetUpgradeLevel(2, 0, 0);
    tracking->sideOpeningDistance = 40.f;
    EventBus::Send<Game::Events::SpawnerFlagChanged>(false);
    Frame();
    ASSERT_TRUE(effect->IsActive);
    Frames(25);  // 2.5 s: the 2 s timer ran out, the opening is 40 away
    EXPECT_TRUE(effect->IsActive);
    EXPECT_TRUE(effect->Warning);
    tracking->sideOpeningDistance = 100.f;
    Frame();
    EXPECT_FALSE(effect->IsActive);
    EXPECT_FALSE(effect->Warning);
    EXPECT_EQ(tracking->runResets, 1);

    // A forced end: the next frame, though the timer runs and the end is
    // not allowed.
    PowerupGenerator::SetUpgradeLevel(2, 0, 2);
    PowerupGenerator::ChangeCount(2, 0, 2, true);
    EventBus::Send<Game::Events::SpawnerFlagChanged>(false);
    Frame();
    ASSERT_TRUE(effect->IsActive);
    effect->DisallowEnd();
    effect->ForceEndNow();
    Frame();
    EXPECT_FALSE(effect->IsActive);

    // While forced to end, only a forced request starts it, for its own
    // length, without spending.
    EventBus::Send<Game::Events::SpawnerFlagChanged>(false);
    Frame();
    EXPECT_FALSE(effect->IsActive);
    EventBus::Send<Game::Events::TrackerSignalB>();
    Frame();
    EXPECT_TRUE(effect->IsActive);
    EXPECT_FLOAT_EQ(effect->Timer, 1.f);
    EXPECT_EQ(PowerupGenerator::GetCount(2, 0), 1);
}

TEST_F(TimedPowerupTest, NoTimedPowerStartsOffTheSplineOrWhereTheMotionStateForbidsIt) {
    const sr::Ref<Game::SplineTracker> onSpline = tracking->tracker;
    tracking->tracker = nullptr;
    EventBus::Send<Game::Events::SpawnerFlagChanged>(true);
    EventBus::Send<Game::Events::BoostFullActivated>(1.f);
    Frames(2);
    EXPECT_FALSE(effect->IsActive);
    EXPECT_FALSE(marker->IsActive);
    EXPECT_TRUE(effect->StartRequested);  // kept until it can start
    tracking->tracker = onSpline;
    tracking->stateMachine = sr::New<Game::CharacterMotionStateMachine>(sr::New<NoPowersState>());
    tracking->stateMachine->Update();
    Frame();
    EXPECT_FALSE(effect->IsActive);
    EXPECT_FALSE(marker->IsActive);
    tracking->stateMachine = nullptr;
    Frame();
    EXPECT_TRUE(effect->IsActive);
    EXPECT_TRUE(marker->IsActive);
}

TEST_F(TimedPowerupTest, TheMarkerEventEndsWhenAskedPastTheSideOpeningAndFreezesTheUpgradeTimers) {
    auto upgradeA = Add<Game::TimedUpgradeStateA>(services);
    auto upgradeB = Add<Game::TimedUpgradeStateB>(services);
    for (Game::TimedUpgradeState* upgrade : {static_cast<Game::TimedUpgradeState*>(upgradeA.get()),
                                             static_cast<Game::TimedUpgradeState*>(upgradeB.get())}) {
        upgrade->Durations = sr::NewArray<float>(1);
        (*upgrade->Durations)[0] = 3.f;
    }
    Frame();  // Start
    EventBus::Send<Game::Events::RunStarted>();
    upgradeA->RequestStart();
    upgradeB->RequestStart();
    Frame();
    ASSERT_TRUE(upgradeA->IsActive && upgradeB->IsActive);
    EXPECT_FLOAT_EQ(upgradeB->Timer, 3.f);

    const int32_t stat = Game::PlayerStats::GetStat(35);
    EventBus::Send<Game::Events::BoostFullActivated>(1.f);
    Frame();
    ASSERT_TRUE(marker->IsActive);
    EXPECT_EQ(Game::PlayerStats::GetStat(35), stat + 1);
    const float timerA = upgradeA->Timer, timerB = upgradeB->Timer;
    Frames(5);
    EXPECT_FLOAT_EQ(upgradeA->Timer, timerA);  // both frozen while the marker event lasts
    EXPECT_FLOAT_EQ(upgradeB->Timer, timerB);

    // An end asked for waits for the side opening 100 ahead.
    tracking->sideOpeningDistance = 50.f;
    EventBus::Send<Game::Events::BoostFullEnded>();
    Frames(3);
    EXPECT_TRUE(marker->IsActive);
    tracking->sideOpeningDistance = 120.f;
    Frame();
    EXPECT_FALSE(marker->IsActive);
    EXPECT_EQ(tracking->runResets, 1);  // not in the tutorial: the run resets
    Frame();
    EXPECT_LT(upgradeA->Timer, timerA);

    // The cost falls by its step to its floor.
    for (int32_t cost : {20, 20}) {
        upgradeA->ReduceCost();
        EXPECT_EQ(upgradeA->get_Cost(), cost);
    }
}

TEST_F(TimedPowerupTest, TheIndicatorsShowWhileActiveAndBlinkOnAlternateFrames) {
    sr::Ref<OrvanEngine::GameObject> holder = Make("EffectIndicator");
    sr::Ref<OrvanEngine::GameObject> child = Make("Glow");
    child->get_transform()->set_parent(holder->get_transform());
    Add<Game::TimedEffectIndicator>(holder);
    Frame();
    EXPECT_FALSE(child->get_activeSelf());
    EventBus::Send<Game::Events::TrackerSignalB>();
    effect->ForceEndNow();
    Frame();  // a forced start: a one-second effect
    ASSERT_TRUE(effect->IsActive);
    Frame();
    EXPECT_TRUE(child->get_activeSelf());
    Frames(4);  // 0.5 s left: below the 0.6 s warning
    bool shown[4];
    for (bool& s : shown) {
        Frame();
        s = child->get_activeSelf();
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_NE(shown[2], shown[3]);

    auto counter = Add<Game::RunCounter>(Make(std::string(PlayerCharacter::CounterHostName).c_str()));
    Frame();
    counter->Add(7);
    EXPECT_EQ(counter->get_Count(), 7);
    EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(counter->get_Count(), 0);
}

TEST_F(TimedPowerupTest, TheHandlersAreFoundByName) {
    auto handlers = [](std::initializer_list<std::string_view> events) {
        std::vector<NamedMethod> methods;
        for (std::string_view e : events) methods.push_back(BusHandler(std::string(e)));
        return methods;
    };
    namespace N = Game::Names;
    const struct {
        const sr::Class* klass;
        std::vector<NamedMethod> methods;
    } cases[] = {
        {Game::MarkerEventState::StaticClass(),
         handlers({Game::EventName(Game::Events::BoostFullActivated), Game::EventName(Game::Events::StateStepSignal), Game::EventName(Game::Events::BoostRunningLow), Game::EventName(Game::Events::BoostFullEnded), Game::EventName(Game::Events::RunStarted),
                   Game::EventName(Game::Events::RunEnded), Game::EventName(Game::Events::PlayerRestored), Game::EventName(Game::Events::GameFlowStateSettled), Game::EventName(Game::Events::PlayerDown), Game::EventName(Game::Events::SpringLaunched),
                   Game::EventName(Game::Events::MotionPlanFinished)})},
        {TimedEffectState::StaticClass(),
         handlers({Game::EventName(Game::Events::SpawnerFlagChanged), Game::EventName(Game::Events::TrackerSignalB), Game::EventName(Game::Events::RunStarted), Game::EventName(Game::Events::RunEnded), Game::EventName(Game::Events::PlayerRestored),
                   Game::EventName(Game::Events::GameFlowStateSettled), Game::EventName(Game::Events::SpringLaunched), Game::EventName(Game::Events::MotionPlanFinished)})},
        {Game::TimedUpgradeStateA::StaticClass(),
         handlers({Game::EventName(Game::Events::RunStarted), Game::EventName(Game::Events::RunEnded), Game::EventName(Game::Events::PlayerRestored), Game::EventName(Game::Events::PlayerDown), Game::EventName(Game::Events::SideBumped), Game::EventName(Game::Events::CharacterRunReset),
                   Game::EventName(Game::Events::GameFlowStateSettled), Game::EventName(Game::Events::SpringLaunched), Game::EventName(Game::Events::MotionPlanFinished)})},
        {Game::TimedUpgradeStateB::StaticClass(), handlers({Game::EventName(Game::Events::SideBumped)})},
        {Game::MarkerIndicator::StaticClass(), handlers({Game::EventName(Game::Events::GameFlowStateSettled)})},
        {Game::RunCounter::StaticClass(), handlers({Game::EventName(Game::Events::RunStarted)})},
    };
    for (const auto& c : cases)
        for (const NamedMethod& method : c.methods) EXPECT_TRUE(MethodsFoundByName(c.klass, {method}));
}

}  // namespace
}  // namespace gametest
