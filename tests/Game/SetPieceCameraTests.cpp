// The set piece's shot: its path's segments and their resampling, and on a
// section of three waypoints along z the shot following the hero's progress,
// never going back, and handing back to the run shot at its segment.
#include <cmath>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/PosePath.h"
#include "Game/Cameras/SetPieceCamera.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Quaternion.h"
#include "tests/Game/CameraTestSupport.h"

namespace gametest {
namespace {

using Game::PosePath;
using Game::TransformPose;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

TransformPose ShotPoseAt(Vector3 position) {
    TransformPose pose;
    pose.position = position;
    pose.rotation = Quaternion::get_identity();
    return pose;
}

TEST(SetPiecePath, OneWaypointGivesOneSegmentFromTheStartSampledEvenlyWithItsEndKept) {
    auto waypoints = PosePath::PoseArray::New(1);
    (*waypoints)[0] = ShotPoseAt({0, 0, 10});
    const PosePath path(-1, ShotPoseAt({0, 0, 0}), waypoints, 0.05f, 0.2f);
    // A straight run of 10, eased in and out: samples at least the spacing
    // apart, the end always kept.
    EXPECT_NEAR(path.get_Length(), 10.f, 1e-3f);
    EXPECT_GT(path.get_Count(), 10);
    for (int32_t i = 1; i < path.get_Count(); ++i) EXPECT_GE(path.DistanceOf(i) - path.DistanceOf(i - 1), 0.2f - 1e-4f);
    EXPECT_EQ(path.At(0).position, Vector3(0, 0, 0));
    EXPECT_EQ(path.At(1).position, Vector3(0, 0, 10));
    EXPECT_EQ(path.At(0.999995f).position, Vector3(0, 0, 10));
    // A sample's distance leaves out its own last chord: the middle lies a
    // little ahead.
    EXPECT_GT(path.At(0.5f).position.z, 5.f);
    EXPECT_LT(path.At(0.5f).position.z, 6.f);
}

class SetPieceCameraTest : public CameraFrameTest {
protected:
    void SetUp() override {
        CameraFrameTest::SetUp();
        hero = Make("HeroReference");
        Game::PlayerCharacter::TaggedTransform = hero->get_transform();
        run = Shot("Run", {0, 3, -3}, false);
        shot = Add<Game::SetPieceCamera>(Make("SetPiece"));
        Add<Game::CameraLens>(shot->get_gameObject());
        manager = Add<Game::CameraManager>(Make("RunDirector"));
        manager->runCamera = run;
        manager->setPieceCamera = shot;
        anchor = Make("Anchor");
        waypoints = Game::SetPieceCamera::TransformArray::New(3);
        for (int32_t i = 0; i < 3; ++i) {
            auto waypoint = Make("Waypoint");
            waypoint->get_transform()->set_position({2, 3, 10.f * float(i + 1)});
            (*waypoints)[i] = waypoint->get_transform();
        }
        Frame();
    }
    void TearDown() override {
        Game::PlayerCharacter::TaggedTransform = nullptr;
        CameraFrameTest::TearDown();
    }
    void HeroAt(float z) {
        hero->get_transform()->set_position({0, 0, z});
        Frame();
    }

    sr::Ref<OrvanEngine::GameObject> hero, anchor;
    sr::Ref<TestShot> run;
    sr::Ref<Game::SetPieceCamera> shot;
    sr::Ref<Game::CameraManager> manager;
    sr::Ref<Game::SetPieceCamera::TransformArray> waypoints;
};

TEST_F(SetPieceCameraTest, TheShotFollowsTheHerosProgressNeverBackAndHandsBackAtItsSegment) {
    shot->Begin(anchor->get_transform(), waypoints, 1);
    EXPECT_EQ(shot->segments->Length(), 3);
    EXPECT_EQ(manager->get_requestedCamera().get(), shot.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.2f);
    HeroAt(5);  // halfway from the anchor to the first waypoint
    EXPECT_EQ(shot->furthestSegment, -1);
    const Vector3 early = shot->get_transform()->get_position();
    HeroAt(5);
    EXPECT_EQ(shot->get_transform()->get_position(), early) << "a hero standing still keeps the shot still";
    HeroAt(15);
    EXPECT_EQ(shot->furthestSegment, 0);
    EXPECT_NEAR(shot->get_transform()->get_position().z, 15.f, 0.5f);
    HeroAt(5);  // back: the segment holds
    EXPECT_EQ(shot->furthestSegment, 0);
    EXPECT_EQ(manager->get_requestedCamera().get(), shot.get());
    HeroAt(25);
    EXPECT_EQ(shot->furthestSegment, 1);
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), Game::SetPieceCamera::kHandBackTime);
    // The anchor gone: the shot goes idle without a hand-back.
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(anchor));
    Frame();
    EXPECT_EQ(shot->segments, nullptr);
}

TEST_F(SetPieceCameraTest, ASegmentNeverReachedNeverHandsBack) {
    shot->Begin(anchor->get_transform(), waypoints, 5);
    for (const float z : {5.f, 15.f, 25.f, 40.f}) HeroAt(z);
    EXPECT_EQ(manager->get_requestedCamera().get(), shot.get());
    EXPECT_FALSE(shot->handedBack);
}

// A piece's camera markers reach the shot through the track's link: pairs in
// the order of their keys, posed at the first marker looking against its
// forward, followed through the second (the first when there is none); a
// pair without a first marker is left out; handed again while the shot
// follows the same section (another lane entered), it keeps its flight.
TEST_F(SetPieceCameraTest, APiecesCameraMarkersBeginTheShotInTheOrderOfTheirKeys) {
    using Game::CameraMarkerPair;
    auto markers = Game::TrackPiece::MarkerList::New();
    const auto pair = [&](const char* name, Vector3 at, bool second) {
        CameraMarkerPair p;
        p.First = Make(name)->get_transform();
        p.First->set_position(at);
        p.Name = sr::Str(name);
        if (second) {
            p.Second = Make("CameraMarker_B")->get_transform();
            p.Second->set_position({0, 0, at.z});
        }
        return p;
    };
    markers->Add(pair("CameraMarker_A_2", {3, 2, 20}, true));
    markers->Add(pair("CameraMarker_A_1", {3, 2, 10}, false));
    markers->Add(CameraMarkerPair{});  // a second marker alone
    ASSERT_TRUE(Game::SplineCameraLink::get_HasSplineCamera());
    Game::SplineCameraLink::HandMarkers(anchor->get_transform(), markers, 10);
    ASSERT_NE(shot->segments, nullptr);
    EXPECT_EQ(shot->segments->Length(), 2);
    EXPECT_EQ(manager->get_requestedCamera().get(), shot.get());
    EXPECT_EQ(shot->handBackSegment, 10);
    EXPECT_EQ((*shot->waypointTransforms)[0]->get_name()->ToUtf8(), "CameraMarker_A_1");
    EXPECT_EQ((*shot->waypointTransforms)[1]->get_position(), Vector3(0, 0, 20)) << "followed through its second";
    // The path ends at the last pair's first marker, looking against its
    // forward (the marker faces +z, the shot looks back along -z).
    const TransformPose end = (*shot->segments)[1]->At(1);
    ExpectNear(end.position, Vector3(3, 2, 20));
    ExpectNear(end.rotation * Vector3::get_forward(), Vector3(0, 0, -1));
    HeroAt(15);
    EXPECT_EQ(shot->furthestSegment, 0);
    Game::SplineCameraLink::HandMarkers(anchor->get_transform(), markers, 10);
    EXPECT_EQ(shot->furthestSegment, 0) << "the same section handed again keeps the flight";
    // Without a manager's set-piece shot the link is gone with the manager.
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(manager->get_gameObject()));
    EXPECT_FALSE(Game::SplineCameraLink::get_HasSplineCamera());
}

}  // namespace
}  // namespace gametest
