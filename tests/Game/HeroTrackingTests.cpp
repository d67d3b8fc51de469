// The hero's tracking on one straight spline: inert until the run resets
// it, the distance run counted only over track not reached before, and the
// end-of-spline check; the scenery switched as the camera crosses its line;
// the respawn on the nearest piece behind with ground in the hero's lane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Character/CharacterHandling.h"
#include "Game/Character/CharacterMotion.h"
#include "Game/Character/CharacterMotionStateMachine.h"
#include "Game/Character/CharacterNames.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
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

// Counts the hero's restores.
class RestoreCounter : public System::Object {
    SR_CLASS(RestoreCounter, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_METHOD(OnHeroRestored);
    void OnHeroRestored() { ++count; }
};

class HeroTrackingTest : TestClassesOf<StuckState, RestoreCounter>, public TrackTest {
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

TEST_F(HeroTrackingTest, TheCameraCrossingTheSceneryLineSwitchesTheSceneryOnceAndOnTheLineIsBefore) {
    const auto host = Make("TrackHost");
    Add<Game::TrackDatabase>(host);
    Add<Game::TrackGenerationParameters>(host);
    tracking->generator = Add<Game::TrackGenerator>(host);
    const auto settings = sr::New<Game::TrackSectionSettings>();
    settings->sceneryThreshold = 10.f;
    settings->beyondSceneryName = sr::Str("FarHills");
    settings->beforeSceneryName = sr::Str("NearHills");
    settings->beyondSceneryTag = sr::Str("SceneryBeyond");
    settings->beforeSceneryTag = sr::Str("SceneryBefore");
    tracking->generator->SectionSettings = settings;
    const auto far = Make("FarHills"), near = Make("NearHills");
    const auto farTagged = Make("Far tagged");
    TagHeroObject(made.back(), "SceneryBeyond");
    const auto nearTagged = Make("Near tagged");
    TagHeroObject(made.back(), "SceneryBefore");
    const auto camera = Make("Camera")->get_transform();
    tracking->cameraTransform = camera;
    auto shown = [&] {
        std::string all;
        for (const auto& object : {far, farTagged, near, nearTagged}) all += object->get_activeSelf() ? "1" : "0";
        return all;
    };
    camera->set_position(Vector3(9.9f, 0, 0));
    tracking->BindScenery();
    EXPECT_EQ(shown(), "0011");
    const int switches = tracking->scenerySwitches;
    camera->set_position(Vector3(10.1f, 0, 0));
    tracking->MoveBy(Vector3::get_zero());
    tracking->MoveBy(Vector3::get_zero());
    EXPECT_EQ(tracking->scenerySwitches, switches + 1);
    EXPECT_EQ(shown(), "1100");
    // Onto the line: no crossing, and the line itself counts as before.
    camera->set_position(Vector3(10.f, 0, 0));
    tracking->MoveBy(Vector3::get_zero());
    EXPECT_EQ(tracking->scenerySwitches, switches + 1);
    tracking->UpdateScenery();
    EXPECT_EQ(shown(), "0011");
}

TEST_F(HeroTrackingTest, TheRespawnPutsTheHeroStoppedOnTheNearestPieceBehindWithoutAGapInHisLane) {
    using Kind = Game::TrackPieceKind;
    const auto restored = sr::New<RestoreCounter>();
    Game::EventBus::AddListener(Game::CharacterNames::HeroRestored, restored);
    // Pieces of 10 along z; without a generator the hero runs the middle
    // lane, which only the open kind 12 leaves without ground.
    auto chain = [&](std::initializer_list<Kind> kinds) {
        std::vector<sr::Ref<Game::TrackPiece>> pieces;
        float z = 0;
        for (Kind kind : kinds) {
            const auto object = PieceObject("Piece");
            object->get_transform()->set_position(Vector3(0, 0, z));
            pieces.push_back(Add<Game::TrackPiece>(object));
            pieces.back()->Variant = VariantOfKind(kind);
            pieces.back()->StartDistance = z;
            if (pieces.size() > 1) pieces.back()->Previous = pieces[pieces.size() - 2];
            z += 10;
        }
        return pieces;
    };
    struct Case {
        const char* what;
        std::initializer_list<Kind> kinds;
        int safe;  // -1: none
    };
    for (const Case& c : {Case{"on ground", {Kind::Kind0, Kind::Kind0}, 1},
                          Case{"two gaps back", {Kind::Kind0, Kind::Kind12, Kind::Kind12}, 0},
                          Case{"a gap in another lane", {Kind::Kind0, Kind::Kind3}, 1},
                          Case{"gaps all the way", {Kind::Kind12, Kind::Kind12}, -1}}) {
        tracking->ResetTracking();
        tracking->ResetHomePose();
        const auto pieces = chain(c.kinds);
        const auto last = pieces.back();
        tracking->tracker = sr::New<Game::SplineTracker>(last->get_MiddleLane(), 20.f, 5.f);
        tracking->get_Motion()->currentSpeed = 20.f;
        EXPECT_EQ(tracking->FindSafePiece(), c.safe < 0 ? nullptr : pieces[c.safe]) << c.what;
        const int heard = restored->count;
        tracking->RespawnAtSafePiece();
        EXPECT_EQ(restored->count, heard + 1) << c.what;
        if (c.safe < 0) continue;
        EXPECT_EQ(tracking->tracker->get_Spline(), pieces[c.safe]->get_MiddleLane()) << c.what;
        EXPECT_FLOAT_EQ(tracking->get_Motion()->CurrentSpeed(), 0.f) << c.what;
        EXPECT_NEAR(tracking->get_TrackDistance(), pieces[c.safe]->StartDistance + tracking->tracker->get_Distance(), 1e-3f)
            << c.what;
    }
}

}  // namespace
}  // namespace gametest
