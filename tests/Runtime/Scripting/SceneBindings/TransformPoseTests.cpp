// The pose calls of Transform driven through the script API.
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include <cmath>
#include <vector>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/PoseInternalCalls.h"
#include "ScriptAPI/Transform.h"

namespace {

using OrvanEngine::GameObject;
using OrvanEngine::Quaternion;
using OrvanEngine::Space;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using sr::Str;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The same rotation (q and -q included).
void ExpectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f) << what;
}

class TransformPose : public scenetest::SceneFixture {
protected:
    sr::Ref<Transform> Make(const char* name) {
        sr::Ref<GameObject> go = GameObject::Create(Str(name));
        m_Objects.push_back(go);
        return go->get_transform();
    }
    void TearDown() override {
        for (const sr::Ref<GameObject>& go : m_Objects) OrvanEngine::Object::DestroyImmediate(go);
        scenetest::SceneFixture::TearDown();
    }
    std::vector<sr::Ref<GameObject>> m_Objects;
};

TEST_F(TransformPose, EveryPoseCallIsRegistered) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::PoseInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(TransformPose, WorldValuesGoThroughTheParent) {
    sr::Ref<Transform> parent = Make("Parent");
    sr::Ref<Transform> child = Make("Child");
    parent->set_position({1, 2, 3});
    parent->set_rotation(Quaternion::Euler(0, 90, 0));
    parent->set_localScale({2, 2, 2});
    child->set_parent(parent);

    child->set_position({1, 2, 5});  // 2 ahead of the parent along world z
    ExpectNear(child->get_position(), {1, 2, 5}, "world position");
    ExpectNear(child->get_localPosition(), {-1, 0, 0}, "local position (parent turned, scaled by 2)");
    child->set_localScale({1, 3, 1});
    ExpectNear(child->get_lossyScale(), {2, 6, 2}, "lossy scale");

    child->set_rotation(Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(child->get_rotation(), Quaternion::Euler(0, 180, 0), "world rotation");
    ExpectSameRotation(child->get_localRotation(), Quaternion::Euler(0, 90, 0), "local rotation");
    ExpectNear(child->get_forward(), {0, 0, -1}, "forward");
    ExpectNear(child->get_right(), {-1, 0, 0}, "right");
    ExpectNear(child->get_up(), {0, 1, 0}, "up");

    ExpectNear(child->TransformDirection({0, 0, 1}), {0, 0, -1}, "direction to world");
    ExpectNear(child->InverseTransformDirection({0, 0, -1}), {0, 0, 1}, "direction to local");
    const Vector3 world = child->TransformPoint(1, 1, 1);
    ExpectNear(child->InverseTransformPoint(world), {1, 1, 1}, "point round trip");
    ExpectNear(child->get_localToWorldMatrix().MultiplyPoint3x4({1, 1, 1}), world, "matrix agrees with the point");
    EXPECT_TRUE((child->get_localToWorldMatrix() * child->get_worldToLocalMatrix()).get_isIdentity());
}

TEST_F(TransformPose, RotationsAreStoredNormalised) {
    sr::Ref<Transform> t = Make("Turned");
    t->set_localRotation(Quaternion(0, 0, 0, 0));
    const Quaternion identity = t->get_localRotation();
    EXPECT_EQ(identity.x, 0.0f);
    EXPECT_EQ(identity.w, 1.0f);
    t->set_rotation(Quaternion(0, 2, 0, 0));
    EXPECT_NEAR(t->get_localRotation().y, 1.0f, 1e-6f);

    // Euler angles come back equivalent, not necessarily equal.
    t->set_localEulerAngles({30, -45, 400});
    const Vector3 back = t->get_localEulerAngles();
    EXPECT_NEAR(back.y, 315.0f, 1e-3f);
    EXPECT_NEAR(back.z, 40.0f, 1e-3f);
    ExpectSameRotation(Quaternion::Euler(back), t->get_localRotation(), "euler round trip");
    t->set_eulerAngles({0, 90, 0});
    ExpectNear(t->get_eulerAngles(), {0, 90, 0}, "world euler angles", 1e-3f);
}

// A root turned 90 degrees about y has its own z axis along world +x.
TEST_F(TransformPose, TranslateTakesEveryValueButWorldAsSelf) {
    struct Case {
        Space relativeTo;
        Vector3 expected;
    };
    for (const Case& c : {Case{Space::World, {0, 0, 1}}, Case{Space::Self, {1, 0, 0}}, Case{Space(2), {1, 0, 0}}}) {
        sr::Ref<Transform> t = Make("Mover");
        t->set_rotation(Quaternion::Euler(0, 90, 0));
        t->Translate({0, 0, 1}, c.relativeTo);
        ExpectNear(t->get_position(), c.expected, "after Translate");
    }
    sr::Ref<Transform> t = Make("Mover");
    t->set_rotation(Quaternion::Euler(0, 90, 0));
    t->Translate(0, 0, 2);  // self by default
    ExpectNear(t->get_position(), {2, 0, 0}, "three-float Translate");
}

TEST_F(TransformPose, RotateTakesEveryValueButSelfAsWorld) {
    const Quaternion start = Quaternion::Euler(0, 90, 0);
    const Quaternion q = Quaternion::Euler(90, 0, 0);
    struct Case {
        Space relativeTo;
        Quaternion expected;
    };
    // Self: start then q about the local axes; world: q after start.
    for (const Case& c : {Case{Space::Self, start * q}, Case{Space::World, q * start}, Case{Space(2), q * start}}) {
        sr::Ref<Transform> t = Make("Turner");
        t->set_rotation(start);
        t->Rotate({90, 0, 0}, c.relativeTo);
        ExpectSameRotation(t->get_rotation(), c.expected, "Euler form");
        sr::Ref<Transform> u = Make("Turner");
        u->set_rotation(start);
        u->Rotate({1, 0, 0}, 90.0f, c.relativeTo);
        ExpectSameRotation(u->get_rotation(), c.expected, "axis form");
    }
    sr::Ref<Transform> t = Make("Still");
    t->RotateAroundInternal({0, 0, 0}, 1.0f);
    ExpectSameRotation(t->get_rotation(), Quaternion::get_identity(), "a zero axis turns nothing");
}

TEST_F(TransformPose, LookAtFacesTheTargetAndKeepsTheRotationForItsOwnPosition) {
    sr::Ref<Transform> t = Make("Looker");
    t->set_position({1, 1, 1});
    t->set_rotation(Quaternion::Euler(10, 20, 30));
    t->LookAt(Vector3(1, 1, 1));
    ExpectSameRotation(t->get_rotation(), Quaternion::Euler(10, 20, 30), "own position");

    t->LookAt(Vector3(1, 1, 5));
    ExpectNear(t->get_forward(), {0, 0, 1}, "ahead");
    t->LookAt(Vector3(1, 9, 1));  // along the up vector: no look rotation exists
    ExpectNear(t->get_forward(), {0, 1, 0}, "straight up");

    sr::Ref<Transform> target = Make("Target");
    target->set_position({5, 1, 1});
    t->LookAt(target);
    ExpectNear(t->get_forward(), {1, 0, 0}, "at a transform");
    OrvanEngine::Object::DestroyImmediate(target->get_gameObject());
    t->LookAt(target);  // dead: nothing
    ExpectNear(t->get_forward(), {1, 0, 0}, "at a dead transform");
}

TEST_F(TransformPose, SiblingOrderChangeFlagAndEnumerator) {
    sr::Ref<Transform> parent = Make("Parent");
    sr::Ref<Transform> a = Make("A");
    sr::Ref<Transform> b = Make("B");
    a->set_parent(parent);
    b->set_parent(parent);
    b->SetAsFirstSibling();
    EXPECT_TRUE(parent->GetChild(0) == b);
    parent->set_hasChanged(false);
    EXPECT_FALSE(parent->get_hasChanged());
    parent->set_hasChanged(true);
    EXPECT_TRUE(parent->get_hasChanged());

    // The enumerator reads the child count on each step.
    sr::Ref<System::Object> enumerator = parent->GetEnumerator();
    auto* children = static_cast<OrvanEngine::TransformEnumerator*>(enumerator.get());
    int seen = 0;
    while (children->MoveNext()) {
        if (++seen == 1) Make("Late")->set_parent(parent);
    }
    EXPECT_EQ(seen, 3);
}

}  // namespace
