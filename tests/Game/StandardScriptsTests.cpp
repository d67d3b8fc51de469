// The general camera and motion scripts: the orbit's pitch clamp and
// unwrapped yaw, a target removed under a follower, the rotation limit's
// snap to its nearer limit, the planar follower's untouched z, the tilt's
// force and roll, the oblique near plane, and the mouse drag's grab, hold
// and release.
#include <cmath>

#include "Game/Cameras/StandardScripts/MouseOrbit.h"
#include "Game/Cameras/StandardScripts/MotionScripts.h"
#include "Game/Cameras/StandardScripts/AxisRotationLimit.h"
#include "Game/Cameras/StandardScripts/TiltRollControl.h"
#include "Game/Cameras/StandardScripts/RigidbodyMouseDrag.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Object.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {

using OrvanEngine::Vector3;

TEST(StandardScripts, ClampAngleTakesOneTurnOffThenClamps) {
    struct Case {
        float angle, expected;
    };
    for (const Case& c : {Case{-400, -20}, Case{-380, -20}, Case{400, 40}, Case{500, 80}, Case{10, 10},
                          Case{-30, -20}, Case{90, 80}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(Game::MouseOrbit::ClampAngle(c.angle, -20, 80), c.expected);
    }
}

class StandardScriptFrames : public GameFrameTest {};

TEST_F(StandardScriptFrames, TheOrbitClampsItsPitchKeepsItsYawAndFreezesWithoutATarget) {
    auto target = Make("Target");
    target->get_transform()->set_position({0, 1, 0});
    auto orbit = Add<Game::MouseOrbit>(Make("Orbit"));
    orbit->target = target->get_transform();
    Frame();  // Start
    for (int i = 0; i < 10; ++i) orbit->Orbit(1, 1);  // pitch driven down, yaw on past a turn
    EXPECT_FLOAT_EQ(orbit->y, -20.f);
    EXPECT_NEAR(orbit->x, 10 * 250 * 0.02f, 1e-3f);  // 50: not wrapped
    EXPECT_NEAR((orbit->get_transform()->get_position() - Vector3(0, 1, 0)).get_magnitude(), 10.f, 1e-3f);
    const Vector3 before = orbit->get_transform()->get_position();
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(target));
    orbit->Orbit(1, 0);
    Frame();
    EXPECT_EQ(orbit->get_transform()->get_position(), before);
}

TEST_F(StandardScriptFrames, TheRotationLimitSnapsATurnPastItBackToTheNearerLimit) {
    auto object = Make("Limited");
    auto limit = Add<Game::AxisRotationLimit>(object);
    limit->limitAxis = Game::LimitAxis::Y;
    limit->minimumAngle = -30;
    limit->maximumAngle = 30;
    Frame();  // Start at 0
    object->get_transform()->set_localEulerAngles({0, 40, 0});
    limit->Limit();
    EXPECT_NEAR(object->get_transform()->get_localEulerAngles().y, 30.f, 1e-3f);
    object->get_transform()->set_localEulerAngles({0, 20, 0});  // inside: kept
    limit->Limit();
    EXPECT_NEAR(object->get_transform()->get_localEulerAngles().y, 20.f, 1e-3f);
}

TEST_F(StandardScriptFrames, ThePlanarFollowerNeverMovesZ) {
    auto target = Make("Target");
    auto follower = Add<Game::PlanarSmoothFollow>(Make("Follower"));
    follower->followTarget = target->get_transform();
    follower->get_transform()->set_position({0, 0, -7});
    Frame();
    target->get_transform()->set_position({4, 3, 50});
    Frames(5);
    const Vector3 at = follower->get_transform()->get_position();
    EXPECT_GT(at.x, 0.f);
    EXPECT_GT(at.y, 0.f);
    EXPECT_EQ(at.z, -7.f);
}

TEST(StandardScripts, TheTiltPushesAcrossTheScreenNeverUpAndNotAtAllLyingFlat) {
    struct Case {
        Vector3 acceleration, expected;
    };
    for (const Case& c : {Case{{0, 0, -1}, {0, 0, 0}}, Case{{0.5f, -0.3f, -0.8f}, {0.3f, 0, 0.5f}},
                          Case{{-1, 0, 0}, {0, 0, -1}}}) {
        SCOPED_TRACE(c.acceleration.x);
        EXPECT_EQ(Game::TiltRollControl::TiltFor(c.acceleration), c.expected);
    }
}

TEST_F(StandardScriptFrames, TheTiltBallTurnsAQuarterForAQuarterOfItsRoundRolled) {
    auto ball = Make("Ball");
    ball->AddComponent(sr::Str("Rigidbody"));
    ball->AddComponent(sr::Str("SphereCollider"));  // radius 0.5: a round of pi
    auto roll = Add<Game::TiltRollControl>(ball);
    Frame();  // Start
    ASSERT_NEAR(roll->circumference, 3.1415927f, 1e-4f);
    ball->get_transform()->set_position(roll->previousPosition + Vector3(3.1415927f / 4, 0, 0));
    roll->Roll();
    // Rolled toward +x, its top turns toward +x: a quarter turn about -z.
    const Vector3 up = ball->get_transform()->get_up();
    EXPECT_NEAR(up.x, 1.f, 1e-4f);
    EXPECT_NEAR(up.y, 0.f, 1e-4f);
    EXPECT_EQ(roll->previousPosition, ball->get_transform()->get_position());
}

// The clip-space depth over w of a camera-space point: -1 on the near plane.
float ClipDepth(const OrvanEngine::Matrix4x4& projection, Vector3 point) {
    const OrvanEngine::Vector4 clip = projection * OrvanEngine::Vector4(point.x, point.y, point.z, 1);
    return clip.z / clip.w;
}

TEST(StandardScripts, TheObliqueProjectionPutsItsNearPlaneOnTheGivenPlane) {
    const auto projection = OrvanEngine::Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    // A tilted plane in camera space (looking down -z) through (0, -1, -4),
    // its normal away from the camera, which stands on its back.
    const Vector3 normal(0, -0.6f, -0.8f), through(0, -1, -4);
    const OrvanEngine::Vector4 plane(normal.x, normal.y, normal.z, -Vector3::Dot(through, normal));
    const auto oblique = Game::ObliqueNearPlane::ObliqueProjection(projection, plane);
    for (const Vector3& onPlane : {through, through + Vector3(2, 0, 0), through + Vector3(0, 0.8f, -0.6f)}) {
        SCOPED_TRACE(onPlane.y);
        EXPECT_NEAR(ClipDepth(oblique, onPlane), -1.f, 1e-4f);
    }
    EXPECT_GT(ClipDepth(oblique, {0, -1, -10}), -1.f) << "beyond the plane: drawn";
    for (int32_t row : {0, 1, 3}) EXPECT_EQ(oblique.GetRow(row), projection.GetRow(row));
}

TEST_F(StandardScriptFrames, TheObliqueCameraClipsAtItsPointFacingDown) {
    auto object = Make("Camera");
    auto camera = Add<OrvanEngine::Camera>(object);
    auto point = Make("ClipPoint");
    point->get_transform()->set_position({0, -2, 5});
    auto clipper = Add<Game::ObliqueNearPlane>(object);
    clipper->clipPlaneTransform = point->get_transform();
    clipper->Clip();
    const auto view = camera->get_worldToCameraMatrix();
    const auto projection = camera->get_projectionMatrix();
    EXPECT_NEAR(ClipDepth(projection, view.MultiplyPoint({0, -2, 5})), -1.f, 1e-4f);
    EXPECT_NEAR(ClipDepth(projection, view.MultiplyPoint({3, -2, 9})), -1.f, 1e-4f) << "a level plane";
    // The camera above the plane sees only what lies beneath it.
    EXPECT_GT(ClipDepth(projection, view.MultiplyPoint({0, -3, 9})), -1.f);
    EXPECT_LT(ClipDepth(projection, view.MultiplyPoint({0, -1, 9})), -1.f);
}

class MouseDragFrames : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        auto eye = Make("Eye");  // at the origin looking along +z
        camera = Add<OrvanEngine::Camera>(eye);
        dragger = Add<Game::RigidbodyMouseDrag>(eye);
    }
    // A unit cube 5 ahead: a free body, a kinematic one or no body at all.
    sr::Ref<OrvanEngine::Rigidbody> Cube(int32_t kind) {
        auto cube = Make("Cube");
        cube->get_transform()->set_position({0, 0, 5});
        cube->AddComponent(sr::Str("BoxCollider"));
        if (kind == 2) return nullptr;
        auto body = Add<OrvanEngine::Rigidbody>(cube);
        body->set_useGravity(false);
        body->set_isKinematic(kind == 1);
        body->set_drag(0.5f);
        return body;
    }
    OrvanEngine::Vector3 Centre() { return {camera->get_pixelWidth() / 2.f, camera->get_pixelHeight() / 2.f, 0}; }

    sr::Ref<OrvanEngine::Camera> camera;
    sr::Ref<Game::RigidbodyMouseDrag> dragger;
};

TEST_F(MouseDragFrames, APressOnAKinematicBodyABodilessColliderOrNothingGrabsNothing) {
    EXPECT_FALSE(dragger->Grab(Centre())) << "nothing";
    for (int32_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        Cube(kind);
        EXPECT_FALSE(dragger->Grab(Centre()));
        EXPECT_EQ(dragger->springJoint, nullptr);
    }
}

TEST_F(MouseDragFrames, APressOnAFreeBodyAnchorsItAndItsReleaseGivesItsDragBack) {
    const auto body = Cube(0);
    // The anchor's drag starts within the press; with the button not held
    // it lets go at once.
    ASSERT_TRUE(dragger->Grab(Centre()));
    ASSERT_NE(dragger->springJoint, nullptr);
    const auto anchor = dragger->springJoint->get_gameObject();
    EXPECT_EQ(anchor->get_name()->ToUtf8(), "RigidbodyDragger");
    EXPECT_TRUE(anchor->GetComponent<OrvanEngine::Rigidbody>()->get_isKinematic());
    EXPECT_NEAR(anchor->get_transform()->get_position().z, 4.5f, 1e-3f) << "at the hit point";
    Frame();
    EXPECT_EQ(dragger->springJoint->get_connectedBody(), nullptr);
    EXPECT_EQ(body->get_drag(), 0.5f);
    ASSERT_TRUE(dragger->Grab(Centre()));
    EXPECT_EQ(dragger->springJoint->get_gameObject().get(), anchor.get()) << "the anchor is kept";
}

}  // namespace
}  // namespace gametest
