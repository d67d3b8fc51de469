// The hero's tracking on one straight spline: inert until the run resets
// it, the distance run counted only over track not reached before, and the
// end-of-spline check; the scenery switched as the camera crosses its line;
// the respawn on the nearest piece behind with ground in the hero's lane;
// the revive's place ahead and the run going on from it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/CrashState.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Store/PromoRewards.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/PresentationServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/RunObjectRegistry.h"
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

namespace revive {
// The order in which the revive's three events are heard.
class ReviveEventOrder : public System::Object {
    SR_CLASS(ReviveEventOrder, System::Object);

public:
    std::string heard;
    SR_METHOD(OnHeroRespawnedInRun);
    SR_METHOD(OnHeroRestored);
    SR_METHOD(OnHeroRevived);
    void OnHeroRespawnedInRun() { heard += "respawned "; }
    void OnHeroRestored() { heard += "restored "; }
    void OnHeroRevived() { heard += "revived "; }
};
}  // namespace revive

namespace zones {
// How often the hero's object heard he entered and left a zone.
class ZoneCounter : public System::Object {
    SR_CLASS(ZoneCounter, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, entered) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, left) = 0;
};

class ZoneListener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ZoneListener, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<ZoneCounter>, counter);
    SR_METHOD(OnZoneEnter);
    SR_METHOD(OnZoneExit);
    void OnZoneEnter() { ++counter->entered; }
    void OnZoneExit() { ++counter->left; }
};
// The zone numbers the hero's pace changes named, in order.
class PaceRecorder : public System::Object {
    SR_CLASS(PaceRecorder, System::Object);

public:
    std::string heard;
    SR_METHOD(OnHeroPaceChanged);
    void OnHeroPaceChanged(sr::Ref<System::Object> pace) {
        auto* record = dynamic_cast<Game::HeroPace*>(pace.get());
        heard += (record != nullptr ? std::to_string(record->zone) : std::string("none")) + " ";
    }
};
}  // namespace zones
using zones::ZoneCounter;
using zones::ZoneListener;

class HeroTrackingTest : TestClassesOf<StuckState, RestoreCounter, revive::ReviveEventOrder, zones::ZoneCounter, zones::ZoneListener, zones::PaceRecorder>, public TrackTest {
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

    // Pieces of 10 along z, each after the one before; without a generator
    // the hero runs the middle lane, which only the open kind 12 leaves
    // without ground.
    std::vector<sr::Ref<Game::TrackPiece>> Chain(std::initializer_list<Game::TrackPieceKind> kinds) {
        std::vector<sr::Ref<Game::TrackPiece>> pieces;
        float z = 0;
        for (Game::TrackPieceKind kind : kinds) {
            const auto object = PieceObject("Piece");
            object->get_transform()->set_position(Vector3(0, 0, z));
            pieces.push_back(Add<Game::TrackPiece>(object));
            pieces.back()->Variant = VariantOfKind(kind);
            pieces.back()->StartDistance = z;
            if (pieces.size() > 1) {
                pieces.back()->Previous = pieces[pieces.size() - 2];
                pieces[pieces.size() - 2]->Next = pieces.back();
            }
            z += 10;
        }
        return pieces;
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

// A spring's flight holds the hero's tracker where he took off; the rebuild
// ahead may hand that very piece, pooled, to the new track far ahead. The
// reading that jumps there with no step run is not his furthest point: once
// he lands on the new track short of it, his running counts again.
TEST_F(HeroTrackingTest, APieceRebuiltAheadUnderAHeldHeroIsNoDistanceRun) {
    using Kind = Game::TrackPieceKind;
    tracking->ResetTracking();
    tracking->ResetHomePose();
    const auto pieces = Chain({Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0});
    tracking->tracker = sr::New<Game::SplineTracker>(pieces[0]->get_MiddleLane(), 0.f, 1.f);
    tracking->tracker->Activate();
    const auto machine = tracking->get_StateMachine();
    machine->ProcessPending();
    tracking->get_Motion()->currentSpeed = 10.f;
    Frames(6);
    const float before = tracking->get_DistanceRun();
    ASSERT_GT(before, 1.f);
    const float furthest = tracking->get_MaxTrackDistance();

    machine->ForceRequest(sr::New<StuckState>());  // the flight
    machine->ProcessPending();
    Frames(2);
    pieces[0]->StartDistance = 500;  // the pool's piece now lies on the new track
    Frames(3);
    EXPECT_FLOAT_EQ(tracking->get_MaxTrackDistance(), furthest);
    EXPECT_FLOAT_EQ(tracking->get_DistanceRun(), before);

    // He lands on the new track at 21, ahead of where he took off.
    machine->Pop();
    tracking->tracker = sr::New<Game::SplineTracker>(pieces[2]->get_MiddleLane(), 0.f, 1.f);
    tracking->tracker->Activate();
    tracking->get_Motion()->currentSpeed = 10.f;
    Frames(6);
    EXPECT_GT(tracking->get_DistanceRun(), before + 1.f);
    EXPECT_NEAR(tracking->get_MaxTrackDistance(), tracking->get_TrackDistance(), 1e-3f);
    EXPECT_LT(tracking->get_MaxTrackDistance(), 30.f);
}

// Each run's reset makes a new motion model; the one before no longer hears
// the hero's events (the bus would otherwise keep one more each run), and
// the tracker's end lets the last one go too.
TEST_F(HeroTrackingTest, ARunsResetLetsTheLastRunsMotionModelGoFromTheBus) {
    tracking->ResetTracking();
    const sr::Ref<Game::CharacterMotion> first = tracking->get_Motion();
    ASSERT_NE(first, nullptr);
    tracking->ResetTracking();
    const sr::Ref<Game::CharacterMotion> second = tracking->get_Motion();
    ASSERT_NE(second, first);
    first->accelerationScale = second->accelerationScale = 1.f;
    Game::EventBus::Send<Game::Events::HeroRestored>();
    EXPECT_FLOAT_EQ(first->accelerationScale, 1.f);
    EXPECT_FLOAT_EQ(second->accelerationScale, 2.f);

    second->accelerationScale = 1.f;
    OrvanEngine::Object::DestroyImmediate(tracking);
    Game::EventBus::Send<Game::Events::HeroRevived>();
    EXPECT_FLOAT_EQ(second->accelerationScale, 1.f);
}

// The hero waits for the laid track: he attaches to the start piece's
// middle lane only once 50 units of track lie ahead of its start, and
// while he waits he warns once, after 300 frames.
TEST_F(HeroTrackingTest, TheHeroAttachesOnceTheStartPieceHasFiftyUnitsAheadAndWarnsOnceAfterThreeHundredFrames) {
    using Kind = Game::TrackPieceKind;
    const auto host = Make("TrackHost");
    Add<Game::TrackDatabase>(host);
    Add<Game::TrackGenerationParameters>(host);
    const auto generator = Add<Game::TrackGenerator>(host);
    const auto pieces = Chain({Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0});  // 40 long
    generator->ActivePieces = Game::TrackGenerator::PieceList::New();
    for (const auto& piece : pieces) generator->ActivePieces->Add(piece);
    tracking->generator = generator;
    scriptingtest::LogRecorder log;
    Frames(Game::CharacterSplineTracker::kAttachWarnFrames + 10);
    EXPECT_EQ(tracking->tracker, nullptr);
    EXPECT_EQ(log.With("no track to attach").size(), 1u);

    const auto fifth = Chain({Kind::Kind0})[0];
    fifth->get_transform()->set_position(Vector3(0, 0, 40));
    fifth->StartDistance = 40;
    fifth->Previous = pieces.back();
    pieces.back()->Next = fifth;
    Frames(2);
    ASSERT_NE(tracking->tracker, nullptr);
    EXPECT_EQ(tracking->tracker->get_Spline(), pieces[0]->get_MiddleLane());
    EXPECT_EQ(log.With("no track to attach").size(), 1u);
}

// The first run asks for the attach twice in one frame: the run's reset
// (the tracking still off from the menu and never started) and the start
// of the tracking the run switches on. He attaches once: the start spline
// hears him arrive once (a start piece with camera markers hands them to
// the spline camera once), and his tracker is the one the track followed
// before he attached. A later run's reset attaches him once again.
TEST_F(HeroTrackingTest, EachRunStartAttachesTheHeroOnceWithTheTrackerTheTrackFollowedBeforeHand) {
    using Kind = Game::TrackPieceKind;
    tracking->set_enabled(false);  // the menu's hero: his tracking has not started
    const auto host = Make("TrackHost");
    Add<Game::TrackDatabase>(host);
    Add<Game::TrackGenerationParameters>(host);
    const auto generator = Add<Game::TrackGenerator>(host);
    const auto markedObject = PieceObject("Marked");
    markedObject->get_transform()->set_position(Vector3(0, 0, -10));
    Child(markedObject, "CameraMarker_A_1");
    const auto marked = Add<Game::TrackPiece>(markedObject);
    marked->StartDistance = -10;
    const auto pieces = Chain({Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0});
    marked->Next = pieces[0];
    pieces[0]->Previous = marked;
    generator->ActivePieces = Game::TrackGenerator::PieceList::New();
    generator->ActivePieces->Add(marked);
    for (const auto& piece : pieces) generator->ActivePieces->Add(piece);
    tracking->generator = generator;
    int32_t handed = 0;
    Game::SplineCameraLink::receiver = [&](const sr::Ref<OrvanEngine::Transform>&, const sr::Ref<System::Object>&,
                                           int32_t) { ++handed; };
    struct Unhook {
        ~Unhook() { Game::SplineCameraLink::receiver = nullptr; }
    } unhook;
    Frames(2);
    ASSERT_EQ(tracking->tracker, nullptr);

    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        handed = 0;
        // The run's state switches his tracking on, then the run starts.
        tracking->set_enabled(true);
        Game::EventBus::Send<Game::Events::RunStarted>();
        const sr::Ref<Game::SplineTracker> followed = Game::RunnerTracking::GetTracker();
        ASSERT_NE(followed, nullptr);
        Frames(3);
        ASSERT_NE(tracking->tracker, nullptr);
        EXPECT_EQ(tracking->tracker, followed);
        EXPECT_EQ(Game::RunnerTracking::GetTracker(), followed);
        EXPECT_EQ(tracking->tracker->get_Spline(), marked->get_MiddleLane());
        EXPECT_EQ(handed, 1);
    }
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
    Game::EventBus::Listen<Game::Events::HeroRestored>(restored);
    const auto promo = Add<Game::PromoRewards>(Make("Promotion"));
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
        const auto pieces = Chain(c.kinds);
        const auto last = pieces.back();
        tracking->tracker = sr::New<Game::SplineTracker>(last->get_MiddleLane(), 20.f, 5.f);
        tracking->get_Motion()->currentSpeed = 20.f;
        EXPECT_EQ(tracking->FindSafePiece(), c.safe < 0 ? nullptr : pieces[c.safe]) << c.what;
        const int heard = restored->count;
        promo->pending = false;
        tracking->RespawnAtSafePiece();
        EXPECT_EQ(restored->count, heard + 1) << c.what;
        // Each respawn gives the promotion its notice.
        EXPECT_TRUE(promo->pending) << c.what;
        EXPECT_FLOAT_EQ(promo->pendingDelay, 0.2f) << c.what;
        if (c.safe < 0) continue;
        EXPECT_EQ(tracking->tracker->get_Spline(), pieces[c.safe]->get_MiddleLane()) << c.what;
        EXPECT_FLOAT_EQ(tracking->get_Motion()->CurrentSpeed(), 0.f) << c.what;
        EXPECT_NEAR(tracking->get_TrackDistance(), pieces[c.safe]->StartDistance + tracking->tracker->get_Distance(), 1e-3f)
            << c.what;
    }
}

TEST_F(HeroTrackingTest, TheReviveTargetIsThePieceAheadWithGroundAndNoOpeningWithinReach) {
    using Kind = Game::TrackPieceKind;
    struct Case {
        const char* what;
        std::initializer_list<Kind> kinds;
        int from;
        bool sideSearch;
        float reach;
        bool leaperOnGap;
        int target;  // -1: none
    };
    for (const Case& c : {
             Case{"ground all the way", {Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0}, 0, false, 90, false, 0},
             Case{"an opening within reach", {Kind::Kind0, Kind::Kind0, Kind::Kind12, Kind::Kind0, Kind::Kind0,
                                              Kind::Kind0}, 0, false, 90, false, 3},
             Case{"an opening beyond reach", {Kind::Kind0, Kind::Kind0, Kind::Kind12, Kind::Kind0, Kind::Kind0,
                                              Kind::Kind0}, 0, false, 10, false, 0},
             Case{"an opening a leaper guards", {Kind::Kind0, Kind::Kind0, Kind::Kind12, Kind::Kind0, Kind::Kind0,
                                                 Kind::Kind0}, 0, false, 90, true, 0},
             Case{"over a gap", {Kind::Kind12, Kind::Kind0, Kind::Kind0, Kind::Kind0}, 0, false, 90, false, 1},
             Case{"gaps to the end", {Kind::Kind0, Kind::Kind12, Kind::Kind12}, 1, false, 90, false, -1},
             Case{"side search over a gap", {Kind::Kind12, Kind::Kind12, Kind::Kind0, Kind::Kind0}, 0, true, 90, false, 2},
             Case{"side search past the next gap", {Kind::Kind0, Kind::Kind12, Kind::Kind0, Kind::Kind0}, 0, true, 90,
                  false, 2},
             Case{"side search without a gap", {Kind::Kind0, Kind::Kind0}, 0, true, 90, false, 0},
         }) {
        tracking->ResetTracking();
        const auto pieces = Chain(c.kinds);
        if (c.leaperOnGap) {
            const auto leaper = Make("Leaper");
            leaper->get_transform()->set_parent(pieces[2]->get_transform());
            Add<Game::LeapingEnemy>(leaper);
        }
        tracking->sideSearchMode = c.sideSearch;
        tracking->gapLookAhead = c.reach;
        tracking->tracker = sr::New<Game::SplineTracker>(pieces[c.from]->get_MiddleLane(), 0.f, 5.f);
        tracking->set_TrackDistance(pieces[c.from]->StartDistance + 5.f);
        EXPECT_EQ(tracking->FindSideTarget(), c.target < 0 ? nullptr : pieces[c.target]) << c.what;
    }
}

// The piece under the hero sets his gap flags and the distance to the next
// gap in his lane; entering and leaving zone pieces tells his object once
// each, shows and hides his zone effect, counts the zone in the player's
// statistics, and the rotation snaps in the zone and a second after it.
TEST_F(HeroTrackingTest, ThePieceUnderTheHeroSetsHisGapFlagsAndTellsHisZoneOnceEachWay) {
    using Kind = Game::TrackPieceKind;
    struct Case {
        const char* what;
        std::initializer_list<Kind> kinds;
        int on;
        bool covered;
        bool overGap, gapAhead;
        float toGap;
    };
    for (const Case& c : {
             Case{"on ground far from gaps", {Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0,
                                              Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0, Kind::Kind0},
                  0, false, false, false, Game::CharacterSplineTracker::kNoGap},
             Case{"over a gap", {Kind::Kind0, Kind::Kind12, Kind::Kind0}, 1, false, true, false, 0.f},
             Case{"over a covered gap", {Kind::Kind0, Kind::Kind12, Kind::Kind0}, 1, true, false, false, 0.f},
             Case{"between close gaps", {Kind::Kind12, Kind::Kind0, Kind::Kind12}, 1, false, false, true, 7.f},
         }) {
        tracking->ResetTracking();
        const auto pieces = Chain(c.kinds);
        tracking->tracker = sr::New<Game::SplineTracker>(pieces[c.on]->get_MiddleLane(), 0.f, 3.f);
        tracking->set_TrackDistance(pieces[c.on]->StartDistance + 3.f);
        tracking->gapCovered = c.covered;
        tracking->UpdateGapFlags(pieces[c.on]);
        EXPECT_EQ(tracking->CanTurnOverGap(), c.overGap) << c.what;
        EXPECT_EQ(tracking->get_GapAhead(), c.gapAhead) << c.what;
        EXPECT_FLOAT_EQ(tracking->get_DistanceToNextGap(), c.toGap) << c.what;
    }

    const auto zones = sr::New<ZoneCounter>();
    Add<ZoneListener>(hero)->counter = zones;
    // The zone effect among the hero's children, with its glow.
    const auto effectObject = Make("ZoneEffect");
    effectObject->get_transform()->set_parent(hero->get_transform());
    const auto glow = Make("Glow");
    glow->get_transform()->set_parent(effectObject->get_transform());
    glow->SetActive(false);
    tracking->zoneEffect = Add<Game::ZoneEffect>(effectObject);
    const auto stat = [](int32_t id) { return Game::PlayerStats::GetStat(id); };
    const int32_t zonesBefore = stat(34), kind14Before = stat(33), kinds15To16Before = stat(32), allBefore = stat(132);
    tracking->ResetTracking();
    const auto pieces = Chain({Kind::Kind0, Kind::Kind14, Kind::Kind15, Kind::Kind0, Kind::Kind16});
    tracking->tracker = sr::New<Game::SplineTracker>(pieces[0]->get_MiddleLane(), 0.f, 3.f);
    std::string heard, shown;
    for (const auto& piece : pieces) {
        tracking->UpdateZone(piece);
        tracking->UpdateZone(piece);
        heard += std::to_string(zones->entered) + std::to_string(zones->left) + " ";
        shown += glow->get_activeSelf() ? "on " : "off ";
        EXPECT_EQ(tracking->zoneEffect->on, glow->get_activeSelf());
    }
    EXPECT_EQ(heard, "00 10 10 11 21 ");
    EXPECT_EQ(shown, "off on on off on ");
    // Each zone entered counts once, by the kind of the piece entered (the
    // kind-15 piece after the kind-14 one continues the same zone).
    EXPECT_EQ(stat(34) - zonesBefore, 2);
    EXPECT_EQ(stat(33) - kind14Before, 1);
    EXPECT_EQ(stat(32) - kinds15To16Before, 1);
    EXPECT_EQ(stat(132) - allBefore, 2);
    EXPECT_TRUE(tracking->get_InZone());
    EXPECT_TRUE(tracking->snapRotation);
    EXPECT_FLOAT_EQ(tracking->snapRotationTimer, -1.f);
    tracking->UpdateZone(pieces[0]);
    EXPECT_FLOAT_EQ(tracking->snapRotationTimer, Game::CharacterSplineTracker::kZoneExitSnapTime);
}

// A zone piece puts the hero in the zone state above his run: it tells the
// game his pace changed, with the zone he runs in, once, even when another
// state above it ends inside the zone; leaving the zone ends it, also when
// another state was on top as he left.
TEST_F(HeroTrackingTest, AZonePieceRunsTheHeroInTheZoneStateWhichTellsThePaceOnceOnEntering) {
    using Kind = Game::TrackPieceKind;
    const auto pace = sr::New<zones::PaceRecorder>();
    Game::EventBus::Listen<Game::Events::HeroPaceChanged>(pace);
    const int32_t zoneBefore = Game::TrackZones::heroPieceZone;
    Game::TrackZones::heroPieceZone = 2;
    Game::PlayerCharacter::set_SplineTracker(tracking);
    tracking->ResetTracking();
    const auto pieces = Chain({Kind::Kind0, Kind::Kind14, Kind::Kind0, Kind::Kind15, Kind::Kind0});
    tracking->tracker = sr::New<Game::SplineTracker>(pieces[0]->get_MiddleLane(), 0.f, 3.f);
    tracking->tracker->Activate();
    const auto machine = tracking->get_StateMachine();
    machine->ProcessPending();
    const auto top = [&] { return machine->Peek().get(); };
    ASSERT_NE(dynamic_cast<Game::RunState*>(top()), nullptr);

    tracking->UpdateZone(pieces[1]);
    machine->ProcessPending();
    EXPECT_NE(dynamic_cast<Game::ZoneRunState*>(top()), nullptr);
    EXPECT_EQ(machine->get_Depth(), 2);
    machine->ForceRequest(sr::New<StuckState>());
    machine->ProcessPending();
    machine->Pop();  // back in the zone state
    EXPECT_NE(dynamic_cast<Game::ZoneRunState*>(top()), nullptr);
    tracking->UpdateZone(pieces[2]);
    machine->ProcessPending();
    EXPECT_EQ(typeid(*top()), typeid(Game::RunState));
    EXPECT_EQ(machine->get_Depth(), 1);
    EXPECT_EQ(pace->heard, "2 ");

    // Another state on top as he leaves: the zone state ends at its next pose.
    tracking->UpdateZone(pieces[3]);
    machine->ProcessPending();
    machine->ForceRequest(sr::New<StuckState>());
    machine->ProcessPending();
    tracking->UpdateZone(pieces[4]);
    machine->Pop();
    ASSERT_NE(dynamic_cast<Game::ZoneRunState*>(top()), nullptr);
    Game::CharacterMotionContext context;
    context.Machine = machine;
    context.Tracker = tracking->tracker;
    context.Motion = tracking->get_Motion();
    top()->GetPose(context);
    EXPECT_EQ(typeid(*top()), typeid(Game::RunState));
    EXPECT_EQ(pace->heard, "2 2 ");
    Game::PlayerCharacter::set_SplineTracker(nullptr);
    Game::TrackZones::heroPieceZone = zoneBefore;
}

// A crash has turned the tracker back along the spline; the revive (by
// video, through the revive offer) pops the crash, puts the tracker forward
// on the target's middle lane where the hero's model stands, sweeps the way
// ahead and tells the run it goes on.
TEST_F(HeroTrackingTest, TheReviveTakesTheHeroOutOfHisCrashAndOnForwardFromTheTarget) {
    using Kind = Game::TrackPieceKind;
    const auto order = sr::New<revive::ReviveEventOrder>();
    for (std::string_view name : {Game::EventName(Game::Events::HeroRespawnedInRun), Game::EventName(Game::Events::HeroRestored),
                                  Game::EventName(Game::Events::HeroRevived)})
        Game::EventBus::AddListener(name, order);
    Game::PlayerCharacter::set_SplineTracker(tracking);
    tracking->ResetTracking();
    tracking->ResetHomePose();
    const auto pieces = Chain({Kind::Kind12, Kind::Kind0, Kind::Kind0, Kind::Kind0});
    tracking->tracker = sr::New<Game::SplineTracker>(pieces[0]->get_MiddleLane(), 20.f, 5.f);
    tracking->tracker->Activate();
    const auto machine = tracking->get_StateMachine();
    machine->ProcessPending();
    machine->ForceRequest(sr::New<Game::CrashState>(tracking->tracker, 1));
    machine->ProcessPending();
    ASSERT_TRUE(tracking->tracker->get_Reversed());
    // The model stands 3 into the target piece.
    hero->get_transform()->set_position(Vector3(0, 0, 13));

    Game::ReviveOffer::Respawn(true);

    EXPECT_EQ(Game::ReviveOffer::lastRespawnByVideo, true);
    ASSERT_NE(machine->Peek(), nullptr);
    EXPECT_NE(dynamic_cast<Game::RunState*>(machine->Peek().get()), nullptr);
    EXPECT_EQ(machine->get_Depth(), 1);
    EXPECT_EQ(tracking->tracker->get_Spline(), pieces[1]->get_MiddleLane());
    EXPECT_FALSE(tracking->tracker->get_Reversed());
    EXPECT_NEAR(tracking->get_TrackDistance(), 13.f, 1e-3f);
    EXPECT_NEAR(hero->get_transform()->get_position().z, 13.f, 1e-3f);
    EXPECT_EQ(order->heard, "respawned restored revived ");
    Game::PlayerCharacter::set_SplineTracker(nullptr);
    Game::ReviveOffer::lastRespawnByVideo = false;
    Game::ReviveOffer::respawns = 0;
}

// Off his spline, the hero lands on the nearest spline within three units
// when his state allows a switch; a farther spline, a state that does not
// allow it, or a hero still on his spline leave the tracker as it is.
TEST_F(HeroTrackingTest, OffHisSplineTheHeroTakesTheNearestSplineWithinThreeUnitsWhereHisStateAllowsIt) {
    const auto host = Make("TrackHost");
    tracking->generator = Add<Game::TrackGenerator>(host);
    const struct {
        const char* name;
        float side;
        bool stuck, onSpline, reattached;
    } cases[] = {
        {"two units aside", 2, false, false, true},
        {"four units aside", 4, false, false, false},
        {"a state without switching", 2, true, false, false},
        {"still on his spline", 2, false, true, false},
    };
    for (const auto& c : cases) {
        tracking->ResetTracking();
        const auto near = MakeSpline({Vector3(c.side, 0, 0), Vector3(c.side, 0, 100)});
        near->get_transform()->set_parent(host->get_transform());
        Attach();
        const auto machine = tracking->get_StateMachine();
        if (c.stuck) machine->ForceRequest(sr::New<StuckState>());
        machine->ProcessPending();
        if (!c.onSpline) tracking->tracker->Deactivate();
        hero->get_transform()->set_position(Vector3(0, 0, 20));
        tracking->ReacquireSpline();
        EXPECT_EQ(tracking->tracker->get_Spline() == near, c.reattached) << c.name;
        if (c.reattached) {
            EXPECT_TRUE(tracking->tracker->get_IsTracking()) << c.name;
            EXPECT_NEAR(tracking->tracker->get_Distance(), 20.f, 1e-3f) << c.name;
        }
        near->get_transform()->set_parent(nullptr);
    }
}

// Each time a hero state ends, the side-target search follows the track's
// mode: past the gap while it is above 0.
TEST_F(HeroTrackingTest, AHeroStateEndingSetsTheSideSearchByTheTracksMode) {
    const auto track = Add<Game::Track>(Make("TrackHost"));
    for (const int32_t mode : {1, 0, 2}) {
        track->ModeValue = mode;
        Game::EventBus::Send<Game::Events::HeroStateExited>();
        EXPECT_EQ(tracking->sideSearchMode, mode > 0) << mode;
    }
}

// A hero who survives a hit over a gap is snapped onto the first piece
// ahead with ground in his lane, on that piece's lane spline nearest to the
// world origin; with gaps to the end of the track he stays where he is.
TEST_F(HeroTrackingTest, AHeroRestoredOverAGapIsSnappedOntoTheNearestLaneOfTheFirstPieceAheadWithGround) {
    using Kind = Game::TrackPieceKind;
    const struct {
        const char* name;
        std::vector<Kind> kinds;
        float shiftLast;  // the last piece moved along x
        int32_t snappedLane;  // -1: not snapped
    } cases[] = {
        {"two gaps, then ground", {Kind::Kind0, Kind::Kind12, Kind::Kind12, Kind::Kind0}, 0.f, 1},
        {"the ground piece moved aside", {Kind::Kind0, Kind::Kind12, Kind::Kind12, Kind::Kind0}, 2.f, 2},
        {"gaps to the end", {Kind::Kind0, Kind::Kind12, Kind::Kind12}, 0.f, -1},
    };
    for (const auto& c : cases) {
        tracking->ResetTracking();
        std::vector<sr::Ref<Game::TrackPiece>> pieces;
        float z = 0;
        for (Kind kind : c.kinds) {
            pieces.push_back(Chain({kind})[0]);
            pieces.back()->get_transform()->set_position(Vector3(0, 0, z));
            pieces.back()->StartDistance = z;
            if (pieces.size() > 1) {
                pieces.back()->Previous = pieces[pieces.size() - 2];
                pieces[pieces.size() - 2]->Next = pieces.back();
            }
            z += 10;
        }
        pieces.back()->get_transform()->set_position(pieces.back()->get_transform()->get_position() +
                                                     Vector3(c.shiftLast, 0, 0));
        const auto over = pieces[1]->get_MiddleLane();
        tracking->tracker = sr::New<Game::SplineTracker>(over, 0.f, 3.f);
        tracking->tracker->Activate();
        ASSERT_TRUE(tracking->IsOverGap()) << c.name;
        tracking->SetOverGap(true);
        tracking->ResetRun(false, false);
        if (c.snappedLane < 0) {
            EXPECT_EQ(tracking->tracker->get_Spline(), over) << c.name;
        } else {
            EXPECT_EQ(tracking->tracker->get_Spline(), pieces.back()->GetLane(c.snappedLane)) << c.name;
            EXPECT_NEAR(tracking->tracker->get_Distance(), 0.f, 1e-3f) << c.name;
            EXPECT_FALSE(tracking->IsOverGap()) << c.name;
        }
        EXPECT_FALSE(tracking->overGap) << c.name;
    }
}

// The run's objects are kept under the track holder: those registered by a
// run's reset at once, one registered later at the hero's next frame (in
// its world place); the follower holder stands on the ground under the
// hero wherever he moves.
TEST_F(HeroTrackingTest, TheRunsObjectsGoUnderTheTrackHolderAndTheFollowersStayUnderTheHero) {
    const auto early = Make("EarlyTrackObject");
    Game::RunObjectRegistry::Register(early);
    tracking->ResetTracking();
    tracking->ResetHomePose();
    const auto holder = Game::CharacterSplineTracker::trackHolder;
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->get_gameObject()->get_name()->ToUtf8(), Game::CharacterNames::TrackHolder);
    EXPECT_EQ(early->get_transform()->get_parent(), holder);
    EXPECT_FALSE(Game::RunObjectRegistry::IsDirty());

    const auto later = Make("LaterTrackObject");
    later->get_transform()->set_position(Vector3(3, 4, 5));
    Game::RunObjectRegistry::Register(later);
    Attach();
    Frame();
    EXPECT_EQ(later->get_transform()->get_parent(), holder);
    EXPECT_EQ(later->get_transform()->get_position(), Vector3(3, 4, 5));
    EXPECT_FALSE(Game::RunObjectRegistry::IsDirty());

    tracking->RegroupFollowers();
    const auto followers = Game::CharacterSplineTracker::FindFollowerHolder();
    ASSERT_NE(followers, nullptr);
    for (const Vector3 step : {Vector3(-2, -3, -7), Vector3(4, 1, -2)}) {
        tracking->MoveBy(step);
        const Vector3 at = hero->get_transform()->get_position();
        EXPECT_EQ(followers->get_position(), Vector3(at.x, 0, at.z));
    }
}

}  // namespace
}  // namespace gametest
