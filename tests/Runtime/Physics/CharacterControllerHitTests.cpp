// The character controller's hit messages, step climbing and root motion.
#include <cmath>
#include <vector>

#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/ControllerColliderHit.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace controllertest {

struct SeenHit {
    bool hasController, hasCollider;
    Vector3f point, normal, direction;
    float length;
    int push;
};

std::vector<SeenHit>& Seen() {
    static std::vector<SeenHit> seen;
    return seen;
}

// Set by a test: the controller the recording script acts on, and how.
CharacterController*& ToDisable() {
    static CharacterController* controller = nullptr;
    return controller;
}
enum class HitAction { kDisable, kDeactivate, kDestroy };
HitAction& Action() {
    static HitAction action = HitAction::kDisable;
    return action;
}

// Records every hit it is handed; then, when ToDisable() is set, disables
// it, deactivates its game object or destroys it (at once, then deferred).
class HitRecorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PhysicsTest", HitRecorder, OrvanEngine::ScriptBehaviour);

public:
    void OnControllerColliderHit(sr::Ref<OrvanEngine::ControllerColliderHit> hit) {
        const OrvanEngine::Vector3 p = hit->get_point(), n = hit->get_normal(), d = hit->get_moveDirection();
        Seen().push_back({bool(hit->get_controller()), bool(hit->get_collider()), Vector3f(p.x, p.y, p.z),
                          Vector3f(n.x, n.y, n.z), Vector3f(d.x, d.y, d.z), hit->get_moveLength(), hit->m_Push});
        if (!ToDisable()) return;
        switch (Action()) {
            case HitAction::kDisable: ToDisable()->SetEnabled(false); break;
            case HitAction::kDeactivate: ToDisable()->GetGameObject().Deactivate(); break;
            case HitAction::kDestroy:
                OrvanEngine::Object::DestroyImmediate(hit->get_controller());
                OrvanEngine::Object::Destroy(hit->get_controller());
                break;
        }
    }
    SR_METHOD(OnControllerColliderHit);
};

}  // namespace controllertest

namespace {

using physicstest::PhysicsFixture;

class ControllerHits : public PhysicsFixture {
protected:
    void SetUp() override {
        static const bool added = (sr::CreateImage("PhysicsTest")->Add<controllertest::HitRecorder>(), true);
        (void)added;
        controllertest::Seen().clear();
        controllertest::ToDisable() = nullptr;
        controllertest::Action() = controllertest::HitAction::kDisable;
        PhysicsFixture::SetUp();
    }
    Orvan::GameObject* Floor() {
        Orvan::GameObject* floor = Make("Floor", {"BoxCollider"}, Vector3f(0, -0.5f, 0));
        Get<BoxCollider>(floor)->SetSize(Vector3f(20, 1, 20));
        return floor;
    }
    // A box of the height whose near face stands at z = 1 on the floor.
    void Step(float height) {
        Orvan::GameObject* step = Make("Step", {"BoxCollider"}, Vector3f(0, height / 2, 2));
        Get<BoxCollider>(step)->SetSize(Vector3f(4, height, 2));
    }
    CharacterController* Controller(Vector3f at, bool script) {
        Orvan::GameObject* o = Make("Player", {}, at);
        AddComponent(*o, "CharacterController", nullptr);
        if (script) {
            sr::Ref<OrvanEngine::GameObject> wrapper(
                static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(o)));
            wrapper->AddComponent<controllertest::HitRecorder>();
        }
        return Get<CharacterController>(o);
    }
};

TEST_F(ControllerHits, EachShapeMetReachesTheHandlerWithItsRecord) {
    Floor();
    CharacterController* controller = Controller(Vector3f(0, 1.5f, 0), true);
    const uint32_t flags = controller->Move(Vector3f(0, -1, 0));
    EXPECT_TRUE(flags & NXCC_COLLISION_DOWN);
    ASSERT_EQ(controllertest::Seen().size(), 1u);
    const controllertest::SeenHit& hit = controllertest::Seen()[0];
    EXPECT_TRUE(hit.hasController);
    EXPECT_TRUE(hit.hasCollider);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 0.01f);
    EXPECT_NEAR(hit.direction.y, -1, 1e-6f);
    EXPECT_FLOAT_EQ(hit.length, 1);
    EXPECT_EQ(hit.push, 0);
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(ControllerHits, WithoutAHandlerTheMoveStillCollides) {
    Floor();
    CharacterController* controller = Controller(Vector3f(0, 1.5f, 0), false);
    EXPECT_TRUE(controller->Move(Vector3f(0, -1, 0)) & NXCC_COLLISION_DOWN);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_TRUE(controllertest::Seen().empty());
}

TEST_F(ControllerHits, AHandlerThatDisablesTheControllerEndsTheMove) {
    using controllertest::HitAction;
    Floor();
    for (HitAction action : {HitAction::kDisable, HitAction::kDeactivate}) {
        SCOPED_TRACE(int(action));
        controllertest::Seen().clear();
        CharacterController* controller = Controller(Vector3f(0, 1.5f, 0), true);
        controllertest::ToDisable() = controller;
        controllertest::Action() = action;
        const uint32_t flags = controller->Move(Vector3f(0, -1, 0));
        EXPECT_TRUE(flags & NXCC_COLLISION_DOWN);  // the flags come back
        EXPECT_EQ(controller->GetController(), nullptr);
        EXPECT_FALSE(controller->IsGrounded());  // the last move's state is kept
        EXPECT_EQ(controller->GetVelocity(), Vector3f(0, 0, 0));
        EXPECT_FLOAT_EQ(controller->GetGameObject().GetTransform().GetPosition().y, 1.5f);
        EXPECT_EQ(controllertest::Seen().size(), 1u);
    }
    controllertest::ToDisable() = nullptr;
}

TEST_F(ControllerHits, AHandlerThatDestroysTheControllerWaitsForTheMoveToEnd) {
    Floor();
    CharacterController* controller = Controller(Vector3f(0, 1.5f, 0), true);
    const int id = controller->GetInstanceID();
    controllertest::ToDisable() = controller;
    controllertest::Action() = controllertest::HitAction::kDestroy;
    {
        scriptingtest::LogRecorder log;
        EXPECT_TRUE(controller->Move(Vector3f(0, -1, 0)) & NXCC_COLLISION_DOWN);
        EXPECT_EQ(log.With("Destroying components immediately is not permitted").size(), 1u);
    }
    controllertest::ToDisable() = nullptr;
    // The move ran to its end on a live controller.
    ASSERT_EQ(Object::FindLoadedObject(id), controller);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_LT(controller->GetGameObject().GetTransform().GetPosition().y, 1.2f);
    GetDelayedCallManager()->Update(kDelayedCallFixedStep | kDelayedCallFrame | kDelayedCallFrameStart |
                                    kDelayedCallEndOfFrame);
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST_F(ControllerHits, StepsUpToTheOffsetAreClimbedHigherOnesStopTheMove) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        Floor();
        Step(c.height);
        CharacterController* controller = Controller(Vector3f(0, 1.05f, 0), false);
        controller->Move(Vector3f(0, 0, 2));
        const Vector3f p = controller->GetGameObject().GetTransform().GetPosition();
        if (c.climbs) {
            EXPECT_NEAR(p.y, 1.05f + c.height, 0.05f);
            EXPECT_NEAR(p.z, 2, 0.01f);
        } else {
            EXPECT_NEAR(p.y, 1.05f, 0.02f);
            EXPECT_LT(p.z, 0.75f);
        }
        for (Orvan::GameObject* o : std::vector<Orvan::GameObject*>(m_Objects)) Destroy(o);
    }
}

TEST_F(ControllerHits, EachShapeMetIsReportedOnceInTheOrderFirstMet) {
    // A groove of two 60 degree slopes: a fall into it slides off one onto
    // the other and back.
    const float a = 60 * 3.14159265f / 180;
    for (float side : {1.0f, -1.0f}) {
        const Vector3f normal(-side * std::sin(a), std::cos(a), 0);
        Orvan::GameObject* slope = Make(side > 0 ? "Right" : "Left", {"BoxCollider"}, normal * -0.5f);
        Get<BoxCollider>(slope)->SetSize(Vector3f(20, 1, 20));
        slope->GetTransform().SetRotation(Quaternionf(0, 0, side * std::sin(a / 2), std::cos(a / 2)));
    }
    CharacterController* controller = Controller(Vector3f(0.2f, 3, 0), true);
    controller->Move(Vector3f(0, -3, 0));
    ASSERT_EQ(controllertest::Seen().size(), 2u);
    // The fall starts right of the groove's axis: the right slope first.
    EXPECT_LT(controllertest::Seen()[0].normal.x, -0.5f);
    EXPECT_GT(controllertest::Seen()[1].normal.x, 0.5f);
}

TEST_F(ControllerHits, ASlopeTooSteepToWalkIsSlidAlongButNeverClimbed) {
    // Flat ground up to a 60 degree slope rising from x = 1 (the limit is 45).
    Floor();
    const float a = 60 * 3.14159265f / 180;
    const Vector3f normal(-std::sin(a), std::cos(a), 0);
    Orvan::GameObject* slope = Make("Slope", {"BoxCollider"}, Vector3f(1, 0, 0) - normal * 0.5f);
    Get<BoxCollider>(slope)->SetSize(Vector3f(20, 1, 20));
    slope->GetTransform().SetRotation(Quaternionf(0, 0, std::sin(a / 2), std::cos(a / 2)));
    struct Case {
        Vector3f motion;
        float stepOffset;
    };
    const Case cases[] = {
        {{0.1f, 0, 0}, 0.3f}, {{0.1f, 0, 0}, 0}, {{0.1f, -0.05f, 0.1f}, 0.3f}, {{0.1f, -0.05f, 0.1f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.motion.y << " " << c.stepOffset);
        CharacterController* controller = Controller(Vector3f(0, 1.09f, 0), false);
        controller->SetStepOffset(c.stepOffset);
        controller->Create(nullptr);
        Transform& transform = controller->GetGameObject().GetTransform();
        for (int i = 0; i < 12; ++i) controller->Move(c.motion);
        const Vector3f p = transform.GetPosition();
        EXPECT_LT(p.y, 1.095f);      // not a bit up the slope
        EXPECT_GT(p.x, 0.6f);        // at its foot
        EXPECT_NEAR(p.z, c.motion.z * 12, 1e-3f);  // across it unhindered
        Destroy(&controller->GetGameObject());
    }
    // Standing on the slope, a fall slides down it.
    CharacterController* controller = Controller(Vector3f(1.5f, 2.27f, 0), false);
    Transform& transform = controller->GetGameObject().GetTransform();
    const Vector3f start = transform.GetPosition();
    for (int i = 0; i < 4; ++i) controller->Move(Vector3f(0, -0.1f, 0));
    const Vector3f p = transform.GetPosition();
    EXPECT_LT(p.x, start.x - 0.1f);
    EXPECT_LT(p.y, start.y - 0.2f);
}

TEST_F(ControllerHits, RootMotionBlendsTheFallByTheGravityWeight) {
    const float dt = GetTimeManager()->GetDeltaTime();
    ASSERT_GT(dt, 0);
    CharacterController* controller = Controller(Vector3f(0, 10, 0), false);
    Transform& transform = controller->GetGameObject().GetTransform();
    const Quaternionf turned(0, 0.38268343f, 0, 0.92387953f);

    RootMotionRecord walk{Vector3f(1, 0.5f, 0), turned, 0, false};
    MessageData data = MessageData::Pointer(&walk, kMessageParameterRootMotion);
    controller->GetGameObject().SendMessage(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(walk.handled);
    EXPECT_NEAR(transform.GetPosition().x, 1, 1e-5f);
    EXPECT_NEAR(transform.GetPosition().y, 10.5f, 1e-5f);  // weight 0: the animator's delta
    EXPECT_NEAR(transform.GetRotation().y, turned.y, 1e-6f);

    const float speed = controller->GetVerticalSpeed();
    EXPECT_NEAR(speed, -9.81f * dt, 1e-6f);
    RootMotionRecord fall{Vector3f(0, 0, 0), turned, 1, false};
    data = MessageData::Pointer(&fall, kMessageParameterRootMotion);
    controller->GetGameObject().SendMessage(kOnAnimatorMoveBuiltin, data);
    EXPECT_NEAR(transform.GetPosition().y, 10.5f + dt * (speed - 9.81f * dt), 1e-5f);

    controller->SetEnabled(false);  // a disabled controller leaves the record alone
    RootMotionRecord ignored{Vector3f(1, 0, 0), turned, 0, false};
    data = MessageData::Pointer(&ignored, kMessageParameterRootMotion);
    controller->GetGameObject().SendMessage(kOnAnimatorMoveBuiltin, data);
    EXPECT_FALSE(ignored.handled);
}

}  // namespace
