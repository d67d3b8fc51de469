// The script classes of 3D physics over the module's bodies: the cast
// overloads and their defaults, segment casts, and a body driven from script.
#include <cmath>
#include <functional>

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace {

using OrvanEngine::Physics;
using OrvanEngine::RaycastHit;
using OrvanEngine::Vector3;
template <class T>
using Ref = sr::Ref<T>;

class PhysicsScriptAPI : public physicstest::PhysicsFixture {
protected:
    template <class T>
    Ref<T> Wrapper(Object* native) {
        return Ref<T>(static_cast<T*>(GetOrCreateScriptingWrapper(native)));
    }
    Orvan::GameObject* Box(const char* name, Vector3f at, int layer = 0) {
        Orvan::GameObject* o = Make(name, {"BoxCollider"}, at);
        o->SetLayer(layer);
        return o;
    }
};

// Each overload that leaves out the mask skips layer 2, and each that leaves
// out the distance reaches a box a million units away.
TEST_F(PhysicsScriptAPI, OverloadsWithoutMaskSkipLayerTwoAndWithoutDistanceCastUnbounded) {
    Box("Hidden", Vector3f(0, 5, 0), 2);
    Orvan::GameObject* far = Box("Far", Vector3f(0, 1e6f, 0));
    const Vector3 origin(0, 0, 0), up(0, 1, 0);
    const OrvanEngine::Ray ray(origin, up);
    struct Case {
        const char* name;
        std::function<bool(RaycastHit&)> cast;
    };
    const Case cases[] = {
        {"origin, direction", [&](RaycastHit&) { return Physics::Raycast(origin, up); }},
        {"origin, direction, hit", [&](RaycastHit& hit) { return Physics::Raycast(origin, up, hit); }},
        {"ray, hit", [&](RaycastHit& hit) { return Physics::Raycast(ray, hit); }},
        {"ray, hit, distance", [&](RaycastHit& hit) { return Physics::Raycast(ray, hit, INFINITY); }},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(c.cast(hit)) << c.name;
        if (hit.get_collider().get()) {
            EXPECT_EQ(ScriptingObjectGetCachedPtr(hit.get_collider().get()), Get<BoxCollider>(far)) << c.name;
            EXPECT_NEAR(hit.get_distance(), 1e6f - 0.5f, 1.0f) << c.name;
        }
    }
    // The mask given, layer 2 is hit; a bounded cast stops short of the far box.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(ray, hit, INFINITY, 1 << 2));
    EXPECT_FLOAT_EQ(hit.get_distance(), 4.5f);
    EXPECT_FALSE(Physics::Raycast(origin, up, 1000.0f));
    EXPECT_EQ(Physics::RaycastAll(ray)->Length(), 1);
    EXPECT_EQ(Physics::RaycastAll(ray, INFINITY, -1)->Length(), 2);
}

TEST_F(PhysicsScriptAPI, ASegmentCastEndsAtItsEndPoint) {
    Orvan::GameObject* near = Box("Near", Vector3f(0, 2, 0));
    Box("Beyond", Vector3f(0, 6, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SegmentCast(Vector3(0, 0, 0), Vector3(0, 4, 0), hit));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(hit.get_collider().get()), Get<BoxCollider>(near));
    EXPECT_LE(hit.get_distance(), 4.0f);
    EXPECT_FLOAT_EQ(hit.get_distance(), 1.5f);
    EXPECT_TRUE(Physics::SegmentCast(Vector3(0, 0, 0), Vector3(0, 1.6f, 0)));
    // Short of the near box, between the two, and of zero length: nothing.
    EXPECT_FALSE(Physics::SegmentCast(Vector3(0, 0, 0), Vector3(0, 1.4f, 0)));
    EXPECT_FALSE(Physics::SegmentCast(Vector3(0, 3, 0), Vector3(0, 5, 0), hit));
    EXPECT_FALSE(Physics::SegmentCast(Vector3(0, 1.8f, 0), Vector3(0, 1.8f, 0)));
    EXPECT_FALSE(Physics::SegmentCast(Vector3(0, -1, 0), Vector3(0, -1, 0), hit));
    // The game's Linecast is the same cast, its mask included.
    EXPECT_TRUE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 4, 0)));
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 4, 0), 1 << 3));
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 4, 0), Vector3(0, 0, 0), hit));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(hit.get_collider().get()), Get<BoxCollider>(near));
}

TEST_F(PhysicsScriptAPI, AddForceWithoutAModeIsAContinuousForce) {
    manager().SetGravity(Vector3f(0, 0, 0));
    Orvan::GameObject* bodies[3];
    Ref<OrvanEngine::Rigidbody> scripted[3];
    for (int i = 0; i < 3; ++i) {
        bodies[i] = Make("Body", {"Rigidbody", "SphereCollider"}, Vector3f(float(i) * 10.0f, 0, 0));
        scripted[i] = Wrapper<OrvanEngine::Rigidbody>(Get<Rigidbody>(bodies[i]));
    }
    scripted[0]->AddForce(Vector3(0, 10, 0));
    scripted[1]->AddForce(Vector3(0, 10, 0), OrvanEngine::ForceMode::Force);
    scripted[2]->AddForce(0, 10, 0, OrvanEngine::ForceMode::Impulse);
    Step();
    const float v0 = scripted[0]->get_velocity().y, v1 = scripted[1]->get_velocity().y;
    EXPECT_GT(v0, 0.0f);
    EXPECT_EQ(v0, v1);
    EXPECT_GT(scripted[2]->get_velocity().y, v0);
}

TEST_F(PhysicsScriptAPI, BodyAndColliderMembersReachTheModule) {
    Orvan::GameObject* o = Make("Crate", {"Rigidbody", "BoxCollider"}, Vector3f(1, 2, 3));
    Ref<OrvanEngine::Rigidbody> body = Wrapper<OrvanEngine::Rigidbody>(Get<Rigidbody>(o));
    Ref<OrvanEngine::BoxCollider> box = Wrapper<OrvanEngine::BoxCollider>(Get<BoxCollider>(o));
    body->set_drag(0.25f);
    body->set_isKinematic(true);
    body->set_velocity(Vector3(0, 0, 4));
    EXPECT_EQ(body->get_drag(), 0.25f);
    EXPECT_TRUE(body->get_isKinematic());
    EXPECT_FLOAT_EQ(body->get_position().y, 2.0f);
    box->set_size(Vector3(2, 4, 6));
    EXPECT_FLOAT_EQ(box->get_size().z, 6.0f);
    EXPECT_FLOAT_EQ(box->get_bounds().m_Extent.y, 2.0f);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(box->get_attachedRigidbody().get()), Get<Rigidbody>(o));
    box->set_isTrigger(true);
    EXPECT_TRUE(Get<BoxCollider>(o)->GetIsTrigger());
    EXPECT_FLOAT_EQ(Physics::get_gravity().y, -9.81f);
}

TEST_F(PhysicsScriptAPI, TheCollisionMessageBitsFollowTheScriptsMethods) {
    Orvan::GameObject* plain = Make("Plain", {"BoxCollider"}, Vector3f(0, 0, 0));
    EXPECT_EQ(plain->GetSupportedFlags() & 0x103u, 0u);
    Orvan::GameObject* enter = Make("Enter", {"BoxCollider"}, Vector3f(5, 0, 0));
    AddCollisionReader(enter);
    EXPECT_EQ(enter->GetSupportedFlags() & 0x103u, 0x2u);
}

}  // namespace
