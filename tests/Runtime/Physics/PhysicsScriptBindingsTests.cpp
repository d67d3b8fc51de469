// The 3D physics internal calls, reached by name as the script side reaches them.
#include <cmath>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/RaycastHit.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using physicstest::PhysicsFixture;
using V3 = ScriptPhysicsVector3;
using Hit = OrvanEngine::RaycastHit;  // the script record: its collider slot is counted
using RaycastCall = bool (*)(const V3*, const V3*, Hit*, float, int);

template <class F>
F Call(const char* name) {
    return reinterpret_cast<F>(sr::ResolveInternalCall(name));
}

class PhysicsScripting : public PhysicsFixture {
protected:
    Orvan::GameObject* Wall(const char* name, Vector3f at, int layer = 0) {
        Orvan::GameObject* o = Make(name, {}, at);
        o->SetLayer(layer);
        AddComponent(*o, "BoxCollider", nullptr);
        return o;
    }
    bool Raycast(V3 origin, V3 direction, Hit& hit, float distance, int mask = -5) {
        return Call<RaycastCall>("OrvanEngine.Physics::INTERNAL_CALL_Internal_Raycast")(&origin, &direction, &hit,
                                                                                       distance, mask);
    }
};

TEST_F(PhysicsScripting, EveryCallIsRegistered) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(PhysicsInternalCallNames()), std::vector<std::string>{});
    for (const char* name : {"OrvanEngine.Physics::IgnoreLayerCollision", "OrvanEngine.Rigidbody::INTERNAL_CALL_MovePosition",
                             "OrvanEngine.Collider::get_attachedRigidbody", "OrvanEngine.TerrainCollider::set_terrainData"})
        EXPECT_NE(sr::ResolveInternalCall(name), nullptr) << name;
}

TEST_F(PhysicsScripting, RaycastNormalisesItsDirectionAndRefusesAZeroOne) {
    Orvan::GameObject* wall = Wall("Wall", Vector3f(0, 5, 0));
    sr::Ref<OrvanEngine::Collider> held(
        static_cast<OrvanEngine::Collider*>(GetOrCreateScriptingWrapper(Get<BoxCollider>(wall))));
    const uint32_t count = held->GetRefCount();
    Hit hit{};
    hit.m_Point = OrvanEngine::Vector3(7, 7, 7);
    hit.m_Distance = 7;
    hit.m_Collider = held;
    EXPECT_FALSE(Raycast(V3{0, 0, 0}, V3{0, 0, 0}, hit, INFINITY));
    EXPECT_EQ(hit.m_Collider.get(), nullptr);
    EXPECT_EQ(held->GetRefCount(), count);  // the slot let its reference go
    EXPECT_EQ(hit.m_Point.x, 7);
    EXPECT_EQ(hit.m_Distance, 7);

    Hit unit{}, doubled{};
    ASSERT_TRUE(Raycast(V3{0, 0, 0}, V3{0, 1, 0}, unit, 100));
    ASSERT_TRUE(Raycast(V3{0, 0, 0}, V3{0, 2, 0}, doubled, 100));
    EXPECT_FLOAT_EQ(unit.m_Distance, 4.5f);
    EXPECT_FLOAT_EQ(doubled.m_Distance, unit.m_Distance);
    EXPECT_EQ(held->GetRefCount(), count + 2);  // both records hold the wrapper
    EXPECT_EQ(ScriptingObjectToNative<BoxCollider>(unit.m_Collider.get()),
              Get<BoxCollider>(wall));
}

TEST_F(PhysicsScripting, InfinityReachesTheKitAsTheLargestFloatAndZeroFindsNothing) {
    Wall("Far", Vector3f(0, 0, 1e6f));
    NxKitClearTrace();
    NxKitSetTrace(true);
    Hit hit{};
    EXPECT_TRUE(Raycast(V3{0, 0, 0}, V3{0, 0, 1}, hit, INFINITY));
    NxKitSetTrace(false);
    ASSERT_FALSE(NxKitTrace().empty());
    EXPECT_NE(NxKitTrace().back().find("dist=3.40282347e+38"), std::string::npos) << NxKitTrace().back();
    scriptingtest::LogRecorder log;
    EXPECT_FALSE(Raycast(V3{0, 0, 0}, V3{0, 0, 1}, hit, 0));
    EXPECT_EQ(log.With("Scene::raycastClosestShape: The maximum distance must be greater than zero!").size(), 1u);
}

TEST_F(PhysicsScripting, RaycastAllReportsEveryBoxAndALaterMissIsEmpty) {
    for (float y : {1.0f, 3.0f, 5.0f}) Wall("Stacked", Vector3f(0, y, 0));
    std::vector<ScriptRaycastHit> hits;
    ASSERT_TRUE(CollectRaycastAll(Vector3f(0, -2, 0), Vector3f(0, 1, 0), INFINITY, -1, hits));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
    ASSERT_TRUE(CollectRaycastAll(Vector3f(10, -2, 0), Vector3f(0, 1, 0), INFINITY, -1, hits));
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(CollectRaycastAll(Vector3f(0, 0, 0), Vector3f(NAN, 0, 0), INFINITY, -1, hits));
}

TEST_F(PhysicsScripting, ALayerMaskHitsOnlyItsLayers) {
    Wall("Near", Vector3f(0, 0, 3), 0);
    Orvan::GameObject* far = Wall("Far", Vector3f(0, 0, 6), 8);
    Hit hit{};
    ASSERT_TRUE(Raycast(V3{0, 0, 0}, V3{0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_EQ(ScriptingObjectToNative<BoxCollider>(hit.m_Collider.get()), Get<BoxCollider>(far));
    EXPECT_FALSE(Raycast(V3{0, 0, 0}, V3{0, 0, 1}, hit, 100, 0));
}

TEST_F(PhysicsScripting, BodyAndColliderCallsGoToTheirOwnersAndADestroyedWrapperRaises) {
    Orvan::GameObject* o = Make("Runner", {"Rigidbody", "BoxCollider"}, Vector3f(0, 50, 0));
    ScriptingObjectPtr body = GetOrCreateScriptingWrapper(Get<Rigidbody>(o));
    ScriptingObjectPtr box = GetOrCreateScriptingWrapper(Get<BoxCollider>(o));
    Call<void (*)(ScriptingObjectPtr, bool)>("OrvanEngine.Rigidbody::set_isKinematic")(body, true);
    EXPECT_TRUE(Get<Rigidbody>(o)->IsKinematic());
    const V3 target{1, 50, 0};
    Call<void (*)(ScriptingObjectPtr, const V3*)>("OrvanEngine.Rigidbody::INTERNAL_CALL_MovePosition")(body, &target);
    Step();
    EXPECT_NEAR(Get<Rigidbody>(o)->GetPosition().x, 1, 1e-5f);
    const V3 size{2, 3, 4};
    Call<void (*)(ScriptingObjectPtr, const V3*)>("OrvanEngine.BoxCollider::INTERNAL_set_size")(box, &size);
    EXPECT_EQ(Get<BoxCollider>(o)->GetSize(), Vector3f(2, 3, 4));
    EXPECT_EQ(Call<ScriptingObjectPtr (*)(ScriptingObjectPtr)>("OrvanEngine.Collider::get_attachedRigidbody")(box), body);

    DestroyObjectWithChecks(Get<Rigidbody>(o), true);
    const std::string thrown = scriptingtest::Thrown(
        [&] { Call<float (*)(ScriptingObjectPtr)>("OrvanEngine.Rigidbody::get_drag")(body); });
    EXPECT_EQ(thrown.rfind("System.NullReferenceException", 0), 0u) << thrown;
}

}  // namespace
