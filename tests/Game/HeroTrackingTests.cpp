// The hero's tracking on one straight spline: inert until the run resets
// it, the distance run counted only over track not reached before, and the
// end-of-spline check.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Character/CharacterHandling.h"
#include "Game/Character/CharacterMotion.h"
#include "Game/Character/CharacterMotionStateMachine.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/SplineTracker.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using OrvanEngine::Vector3;

// A state that never lets the hero land on another spline.
class StuckState : public Game::CharacterMotionState {
    SR_CLASS(StuckState, Game::CharacterMotionState);
};

class HeroTrackingTest : TestClassesOf<StuckState>, public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Game::EventBus::ResetTables();
        hero = Make("Hero");
        TagHeroObject(made.back(), "Player");
        Game::PlayerCharacter::set_Handling(Add<Game::CharacterHandling>(hero));
        tracking = Add<Game::CharacterSplineTracker>(hero);
        spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 500)});
    }
    void Attach() {
        tracking->tracker = sr::New<Game::SplineTracker>(spline, 0.f, 0.f);
        tracking->tracker->Activate();
    }

    sr::Ref<OrvanEngine::GameObject> hero;
    sr::Ref<Game::CharacterSplineTracker> tracking;
    sr::Ref<Game::Spline> spline;
};

TEST_F(HeroTrackingTest, NothingMovesBeforeTheRunResetsAndTheDistanceRunCountsOnlyNewTrack) {
    Attach();
    Frames(3);
    EXPECT_FLOAT_EQ(tracking->get_DistanceRun(), 0.f);  // neither reset yet
    EXPECT_EQ(tracking->get_Motion(), nullptr);

    tracking->ResetTracking();
    tracking->ResetHomePose();
    Attach();
    tracking->get_Motion()->currentSpeed = 30.f;
    Frames(10);
    const float ahead = tracking->get_DistanceRun();
    EXPECT_GT(ahead, 20.f);
    EXPECT_FLOAT_EQ(ahead, tracking->get_MaxTrackDistance());
    EXPECT_NEAR(hero->get_transform()->get_position().z, tracking->get_TrackDistance(), 1.f);

    // Running back over counted track adds nothing.
    tracking->tracker->Reverse();
    Frames(5);
    EXPECT_LT(tracking->get_TrackDistance(), tracking->get_MaxTrackDistance());
    EXPECT_FLOAT_EQ(tracking->get_DistanceRun(), ahead);
}

TEST_F(HeroTrackingTest, TheSplineEndTriggersOnlyOffTheSplineWithoutReattachingAndForEndKindsZeroAndOne) {
    tracking->ResetTracking();
    Attach();
    auto stuck = sr::New<Game::CharacterMotionStateMachine>(sr::Ref<Game::CharacterMotionState>(sr::New<StuckState>()));
    stuck->ProcessPending();
    const auto allowing = tracking->stateMachine;  // the run state allows re-attaching
    allowing->ProcessPending();
    struct Case {
        bool onSpline, reattach;
        int32_t endKind;
        bool triggered;
    };
    for (const Case& c : std::vector<Case>{{true, false, 0, false}, {false, true, 0, false}, {false, false, 0, true},
                                           {false, false, 1, true}, {false, false, 2, false}, {false, false, 5, false}}) {
        (*spline->get_Nodes())[spline->get_Nodes()->get_Count() - 1]->Marker = c.endKind;
        tracking->stateMachine = c.reattach ? allowing : stuck;
        tracking->tracker->set_Active(c.onSpline);
        const Game::SplineEndCheck check = tracking->CheckSplineEnd();
        EXPECT_EQ(check.triggered, c.triggered) << c.onSpline << c.reattach << c.endKind;
        EXPECT_EQ(check.endKind, c.endKind);
    }
}

}  // namespace
}  // namespace gametest
