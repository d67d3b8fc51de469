// The general camera and motion scripts: the orbit's pitch clamp and
// unwrapped yaw, a target removed under a follower, the rotation limit's
// snap to its nearer limit, and the planar follower's untouched z.
#include <cmath>

#include "Game/Cameras/StandardScripts/CameraControlScripts.h"
#include "Game/Cameras/StandardScripts/MotionScripts.h"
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

}  // namespace
}  // namespace gametest
