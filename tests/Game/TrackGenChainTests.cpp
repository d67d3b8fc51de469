// The generator's chain of pieces: spawning, joining and naming, committed
// lengths, open-side triggers, colliders around the hero, recycling of the
// pieces left behind, and the lane queries of the hero's tracking.
#include <initializer_list>
#include <string>
#include <vector>

#include "Game/Track/SpawnableObject.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackTrigger.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::LoadedTrackPiece;
using Game::TrackGenerator;
using Game::TrackPiece;
using Game::TrackPieceKind;
using OrvanEngine::GameObject;

class TrackGenChainTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        sr::Ref<GameObject> host = Make("TrackHost");
        Add<Game::TrackDatabase>(host);
        Add<Game::TrackGenerationParameters>(host);
        generator = Add<TrackGenerator>(host);
        Frame();
        generator->ResetChain();
    }
    // A piece prefab ten units long with three lanes, anchors at both ends
    // and a collider on its root, far from the track.
    sr::Ref<LoadedTrackPiece> Prefab(TrackPieceKind kind, const char* name = "Deck") {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "BoxCollider"});
        made.push_back(native->GetInstanceID());
        auto object = sr::Ref<GameObject>(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
        sr::Ref<GameObject> lanes = Child(object, "Lanes");
        for (float x : {-2.f, 0.f, 2.f}) MakeSpline({Vector3(x, 0, 0), Vector3(x, 0, 10)}, 0, lanes);
        Child(object, "StartAnchor_3", Vector3(0, 0, 0));
        Child(object, "EndAnchor_3", Vector3(0, 0, 10));
        Add<TrackPiece>(object);
        object->get_transform()->set_position(Vector3(500, 0, 0));
        auto loaded = sr::New<LoadedTrackPiece>();
        loaded->Definition->Kind = kind;
        loaded->Prefab = object;
        return loaded;
    }
    sr::Ref<TrackPiece> Lay(const sr::Ref<LoadedTrackPiece>& loaded) {
        sr::Ref<TrackPiece> piece = generator->SpawnPiece(loaded, false, 1.f);
        sr::Coro wait = generator->WaitForSplines(piece);
        for (int i = 0; i < 10 && wait.MoveNext(); ++i) Frame();
        generator->CommitPiece(piece);
        return piece;
    }
    static bool ColliderOn(const sr::Ref<TrackPiece>& piece) {
        return piece->GetComponent<OrvanEngine::Collider>()->get_enabled();
    }
    void Finish() {
        sr::Coro finish = generator->FinishPieces(false);
        while (finish.MoveNext()) {}
    }
    // Puts the hero's tracker on the middle lane of a piece.
    void RunOn(const sr::Ref<TrackPiece>& piece) {
        tracker->set_Spline(piece->get_MiddleLane());
        tracker->Restart(1.f);
        tracker->Activate();
        generator->FollowStep(true);
    }

    sr::Ref<TrackGenerator> generator;
    sr::Ref<Game::SplineTracker> tracker = sr::New<Game::SplineTracker>();
};

TEST_F(TrackGenChainTest, PiecesJoinEndToStartWithTheirCountedNamesLengthsAndColliders) {
    sr::Ref<LoadedTrackPiece> deck = Prefab(TrackPieceKind::Kind0);
    generator->PieceCounter = 12;
    std::vector<sr::Ref<TrackPiece>> laid;
    for (int i = 0; i < 4; ++i) laid.push_back(Lay(deck));
    EXPECT_EQ(laid[0]->get_gameObject()->get_name()->ToUtf8(), "12_Deck");
    EXPECT_EQ(laid[3]->get_gameObject()->get_name()->ToUtf8(), "15_Deck");
    EXPECT_EQ(generator->PieceCounter, 16);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(laid[i]->StartDistance, 10.f * i, 1e-4f);
        EXPECT_NEAR(laid[i]->get_MiddleLane()->GetPose(0.f).position.z, 10.f * i, 1e-4f) << i;
        EXPECT_NEAR(laid[i]->get_MiddleLane()->GetPose(0.f).position.x, 0.f, 1e-4f) << i;
        EXPECT_EQ(ColliderOn(laid[i]), i < 2) << i;
    }
    EXPECT_EQ(laid[1]->Previous.get(), laid[0].get());
    EXPECT_EQ(laid[1]->Next.get(), laid[2].get());
    EXPECT_NEAR(generator->LengthAhead, 40.f, 1e-4f);
    EXPECT_NEAR(generator->GeneratedLength, 40.f, 1e-4f);
    EXPECT_NEAR(generator->PreRunLength, 40.f, 1e-4f);
    EXPECT_EQ(generator->SectionStarts->get_Count(), 1);
    EXPECT_EQ(generator->GetStartSpline().get(), laid[0]->get_MiddleLane().get());

    sr::Ref<TrackPiece> scaled = generator->SpawnPiece(deck, true, 2.5f);
    EXPECT_TRUE(scaled->PlacementFlag);
    EXPECT_EQ(scaled->get_transform()->get_localScale(), Vector3(1, 2.5f, 1));
}

TEST_F(TrackGenChainTest, OneOpenSideTriggerMarksEachChangeOfTheOpenSide) {
    for (TrackPieceKind kind : {TrackPieceKind::Kind3, TrackPieceKind::Kind4, TrackPieceKind::Kind6,
                                TrackPieceKind::Kind0, TrackPieceKind::Kind5})
        Lay(Prefab(kind));
    Finish();
    std::vector<std::pair<float, int32_t>> triggers;
    generator->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>& trigger) {
        EXPECT_EQ(trigger->Kind, Game::TrackTrigger::kOpenSide);
        triggers.emplace_back(distance, int32_t(trigger->Value));
    });
    EXPECT_EQ(triggers, (std::vector<std::pair<float, int32_t>>{{0.f, 0}, {20.f, 2}, {40.f, 0}}));
}

TEST_F(TrackGenChainTest, FollowingTheHeroRecyclesOnlyTheOldestPieceBehindItsPrevious) {
    sr::Ref<LoadedTrackPiece> deck = Prefab(TrackPieceKind::Kind0);
    std::vector<sr::Ref<TrackPiece>> laid;
    for (int i = 0; i < 6; ++i) laid.push_back(Lay(deck));
    for (float distance : {-12.f, -10.f, -5.f})
        generator->Triggers->Add(sr::New<Game::TrackTrigger>(1024, Game::TrackSide::Left), nullptr, nullptr, distance);
    Game::RunnerTracking::source = [this] { return tracker; };

    RunOn(laid[0]);  // fills the hero's piece only
    EXPECT_EQ(generator->RunnerPieceObject.get(), laid[0]->get_gameObject().get());
    RunOn(laid[1]);  // the oldest is the previous one: kept
    EXPECT_EQ(generator->ActivePieces->get_Count(), 6);
    EXPECT_FALSE(ColliderOn(laid[0]));
    EXPECT_TRUE(ColliderOn(laid[2]));

    RunOn(laid[4]);  // two pieces lie behind the previous one: one goes
    EXPECT_EQ(generator->ActivePieces->get_Count(), 5);
    EXPECT_EQ((*generator->ActivePieces)[0].get(), laid[1].get());
    EXPECT_NEAR(generator->LengthAhead, 50.f, 1e-4f);
    EXPECT_EQ(generator->Triggers->get_Count(), 1);  // cut at the first piece's start less its length
    EXPECT_TRUE(ColliderOn(laid[4]));
    EXPECT_FALSE(ColliderOn(laid[3]));
    EXPECT_TRUE(ColliderOn(laid[5]));
    RunOn(laid[4]);  // no change of piece: nothing happens
    EXPECT_EQ(generator->ActivePieces->get_Count(), 5);
}

// The pool taking a piece back recycles it: what the run laid on it is
// given back to whoever spawned it, the containers go (with what nobody
// takes back), and its lists are emptied. Before, the pool took the piece
// back with all of it, and every run laid more.
TEST_F(TrackGenChainTest, ARecycledPieceReleasesWhatTheRunLaidOnIt) {
    sr::Ref<LoadedTrackPiece> deck = Prefab(TrackPieceKind::Kind0);
    std::vector<sr::Ref<TrackPiece>> laid;
    for (int i = 0; i < 5; ++i) laid.push_back(Lay(deck));
    sr::Ref<GameObject> container = Make("Template_Wall");
    laid[0]->AttachObject(container->get_transform());
    auto wall = Add<Game::SpawnableObject>(Child(container, "Wall"));
    int released = 0;
    wall->AddReleaseHandler(Game::SpawnableObject::ReleaseHandler::FromCallable(
        [&released](sr::Ref<Game::SpawnableObject>) { ++released; }));
    Game::RunnerTracking::source = [this] { return tracker; };

    RunOn(laid[0]);
    RunOn(laid[3]);  // the first piece lies behind the previous one: recycled
    ASSERT_EQ(generator->ActivePieces->get_Count(), 4);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(laid[0]->AttachedObjects->get_Count(), 0);
    EXPECT_EQ(laid[0]->Enemies->get_Count(), 0);
    Frame();
    EXPECT_TRUE(container == nullptr);
}

TEST_F(TrackGenChainTest, AKindTwelvePieceKeepsItsCollider) {
    sr::Ref<LoadedTrackPiece> deck = Prefab(TrackPieceKind::Kind0);
    Lay(deck);
    Lay(deck);
    sr::Ref<TrackPiece> end = Lay(Prefab(TrackPieceKind::Kind12, "End"));
    EXPECT_TRUE(ColliderOn(end));
    generator->CollidersFeature = false;
    generator->SetPieceCollider(end, true);
    EXPECT_TRUE(ColliderOn(end));
}

TEST_F(TrackGenChainTest, LaneQueriesWalkThePiecesLanes) {
    sr::Ref<LoadedTrackPiece> deck = Prefab(TrackPieceKind::Kind0);
    sr::Ref<TrackPiece> first = Lay(deck);
    sr::Ref<TrackPiece> second = Lay(deck);
    Game::TransformPose pose;
    pose.position = Vector3(0, 0, 4);
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    EXPECT_FALSE(generator->GetAdjacentLane(first->GetLane(0), pose, false).get_IsValid());
    EXPECT_FALSE(generator->GetAdjacentLane(first->GetLane(2), pose, true).get_IsValid());
    Game::SplineTrackerState beside = generator->GetAdjacentLane(first->GetLane(1), pose, true);
    EXPECT_EQ(beside.spline.get(), first->GetLane(2).get());
    EXPECT_NEAR(beside.distance, 4.f, 1e-4f);
    EXPECT_EQ(generator->GetLaneIndex(first->GetLane(2)), 2);

    tracker->set_Spline(first->GetLane(2));
    EXPECT_EQ(generator->GetNextSpline(tracker).get(), second->GetLane(2).get());
    tracker->set_Spline(second->GetLane(0));
    EXPECT_EQ(generator->GetNextSpline(tracker).get(), nullptr);
}

TEST_F(TrackGenChainTest, TheBaseSideSearchSkipsSplinesTooCloseToTheSide) {
    sr::Ref<GameObject> owner = Make("Owner");
    sr::Ref<Game::TrackComponentBase> base = Add<Game::TrackComponentBase>(owner);
    sr::Ref<Game::Spline> own = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)}, 0, owner);
    MakeSpline({Vector3(0.03f, 0, 0), Vector3(0.03f, 0, 10)}, 0, owner);
    sr::Ref<Game::Spline> right = MakeSpline({Vector3(2, 0, 0), Vector3(2, 0, 10)}, 0, owner);
    sr::Ref<Game::Spline> left = MakeSpline({Vector3(-2, 0, 0), Vector3(-2, 0, 10)}, 0, owner);
    Game::TransformPose pose;
    pose.position = Vector3(0, 0, 3);
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    EXPECT_EQ(base->GetAdjacentLane(own, pose, true).spline.get(), right.get());
    EXPECT_EQ(base->GetAdjacentLane(own, pose, false).spline.get(), left.get());
}

}  // namespace
}  // namespace gametest
