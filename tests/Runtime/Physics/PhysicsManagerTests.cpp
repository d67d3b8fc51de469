// The manager: kit bring-up, settings held by the kit, the layer matrix,
// the fixed step's write-back, and the services it installs.
#include <cmath>
#include <string>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using physicstest::PhysicsFixture;
using scriptingtest::LogRecorder;

class Manager : public PhysicsFixture {};

PhysicsManager* FreshManager() {
    return static_cast<PhysicsManager*>(
        Object::CreateByClassID(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
}

bool Logged(const LogRecorder& log, const std::string& text) {
    for (const auto& entry : log.entries)
        if (entry.message == text) return true;
    return false;
}

TEST_F(Manager, AFreshManagerHasTheDefaults) {
    PhysicsManager* fresh = FreshManager();
    EXPECT_EQ(fresh->GetGravity(), Vector3f(0, -9.81f, 0));
    EXPECT_EQ(fresh->GetSolverIterationCount(), 6);
    EXPECT_TRUE(fresh->GetRaycastsHitTriggers());
    EXPECT_EQ(fresh->GetLayerCollisionMatrix(), std::vector<uint32_t>(32, 0xFFFFFFFFu));
    DestroySingleObject(fresh);
}

TEST_F(Manager, BringsUpTheKitWithItsVersionAndDescriptionAndRunsWithoutIt) {
    PhysicsManager::CleanupClass();
    NxKitClearTrace();
    NxKitSetTrace(true);
    PhysicsManager::InitializeClass();
    NxKitSetTrace(false);
    ASSERT_FALSE(NxKitTrace().empty());
    EXPECT_EQ(NxKitTrace()[0], "createSDK version=0x02080300 desc=65536,256,2048,0,0x80000000,128,0xFFFFFFFF");
    EXPECT_TRUE(HasIPhysics());
    EXPECT_TRUE(HasIRaycast());

    PhysicsManager::CleanupClass();
    EXPECT_FALSE(HasIPhysics());
    EXPECT_FALSE(HasIRaycast());
    NxKitSetRefuseSDK(true);
    {
        LogRecorder log;
        PhysicsManager::InitializeClass();
        EXPECT_TRUE(Logged(log, "Couldn't load physics"));
        bool dataError = false;
        for (const auto& entry : log.entries) dataError |= entry.mode == 0x8011;
        EXPECT_TRUE(dataError);
    }
    NxKitSetRefuseSDK(false);
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    for (int slot : {kHookPhysicsFixedStep, kHookPhysicsInterpolation, kHookPhysicsZeroTimeScale, kHookCloth,
                     kHookPhysicsPreStepSync}) {
        ASSERT_NE(GetPlayerLoopHooks().slots[slot], nullptr);
        GetPlayerLoopHooks().slots[slot]();  // returns at once
    }
    PhysicsManager::CleanupClass();
    PhysicsManager::InitializeClass();
    ASSERT_NE(GetPhysicsSDK(), nullptr);
    manager().OnAfterLoad(kAfterLoadDefault);
}

TEST_F(Manager, KitHeldSettingsConvertOnEveryTransfer) {
    PhysicsManager* source = FreshManager();
    settingstest::Bytes bytes = settingstest::Write(*source);
    // m_BounceThreshold, m_SleepVelocity, m_SleepAngularVelocity, m_MaxAngularVelocity,
    // m_MinPenetrationForPenalty, m_SolverIterationCount, then the bool and the matrix.
    const size_t matrixAt = bytes.size() - 4 * 33;
    const size_t floatsAt = matrixAt - 4 - 4 - 5 * 4;
    auto putFloat = [&](size_t index, float value) { std::memcpy(bytes.data() + floatsAt + index * 4, &value, 4); };
    putFloat(0, 2.0f);
    putFloat(1, 0.15f);
    settingstest::PutInt32(bytes, floatsAt + 20, 250);
    settingstest::Read(*source, bytes);
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED), 0.0225f);
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->getParameter(NX_BOUNCE_THRESHOLD), -2.0f);
    EXPECT_EQ(source->GetSolverIterationCount(), 100);
    const settingstest::Bytes again = settingstest::Write(*source);
    float sleep;
    std::memcpy(&sleep, again.data() + floatsAt + 4, 4);
    EXPECT_NEAR(sleep, 0.15f, 1e-6f);
    settingstest::PutInt32(bytes, floatsAt + 20, 0);
    settingstest::Read(*source, bytes);
    EXPECT_EQ(source->GetSolverIterationCount(), 1);
    DestroySingleObject(source);
}

TEST_F(Manager, AStoredMatrixShorterThan32WordsIsPaddedWithCollidingWords) {
    PhysicsManager* source = FreshManager();
    settingstest::Bytes bytes = settingstest::Write(*source);
    const size_t matrixAt = bytes.size() - 4 * 33;
    bytes.resize(matrixAt + 4 * 4);
    settingstest::PutInt32(bytes, matrixAt, 3);
    for (int i = 0; i < 3; ++i) settingstest::PutInt32(bytes, matrixAt + 4 + size_t(i) * 4, 0x0F);
    settingstest::Read(*source, bytes);
    ASSERT_EQ(source->GetLayerCollisionMatrix().size(), 32u);
    EXPECT_EQ(source->GetLayerCollisionMatrix()[2], 0x0Fu);
    EXPECT_EQ(source->GetLayerCollisionMatrix()[3], 0xFFFFFFFFu);
    EXPECT_EQ(source->GetLayerCollisionMatrix()[31], 0xFFFFFFFFu);
    DestroySingleObject(source);
}

TEST_F(Manager, IgnoreLayerCollisionChecksItsLayersAndLetsBoxesPassThrough) {
    {
        LogRecorder log;
        manager().IgnoreLayerCollision(2, 32, true);
        manager().IgnoreLayerCollision(-1, 4, true);
        int errors = 0;
        for (const auto& entry : log.entries) errors += entry.message == "layer numbers must be between 0 and 31";
        EXPECT_EQ(errors, 2);
    }
    EXPECT_EQ(manager().GetLayerCollisionMatrix(), std::vector<uint32_t>(32, 0xFFFFFFFFu));
    manager().IgnoreLayerCollision(8, 8, true);
    EXPECT_EQ(manager().GetLayerCollisionMatrix()[8], ~(1u << 8));
    manager().IgnoreLayerCollision(5, 9, true);
    EXPECT_EQ(manager().GetLayerCollisionMatrix()[5], ~(1u << 9));
    EXPECT_EQ(manager().GetLayerCollisionMatrix()[9], ~(1u << 5));

    Orvan::GameObject* floor = CreateGameObjectWithComponents("Floor", {"Transform"});
    floor->SetLayer(8);
    AddComponent(*floor, "BoxCollider", nullptr);
    m_Objects.push_back(floor);
    Orvan::GameObject* crate = CreateGameObjectWithComponents("Crate", {"Transform"});
    crate->SetLayer(8);
    crate->GetTransform().SetPosition(Vector3f(0, 2, 0));
    AddComponent(*crate, "Rigidbody", nullptr);
    AddComponent(*crate, "BoxCollider", nullptr);
    m_Objects.push_back(crate);
    Step(60);
    EXPECT_LT(crate->GetTransform().GetPosition().y, -2.0f);
}

TEST_F(Manager, ABoxFallsOntoTheFloorAndComesToRest) {
    Orvan::GameObject* floor = Make("Floor", {"BoxCollider"}, Vector3f(0, 0, 0));
    Get<BoxCollider>(floor)->SetSize(Vector3f(20, 1, 20));
    Orvan::GameObject* crate = Make("Crate", {"Rigidbody", "BoxCollider"}, Vector3f(0, 5, 0));
    float previous = 5;
    bool rose = false;
    for (int i = 0; i < 200; ++i) {
        Step();
        const float y = crate->GetTransform().GetPosition().y;
        if (y > previous + 1e-4f && previous > 1.1f) rose = true;
        previous = y;
    }
    EXPECT_FALSE(rose);
    EXPECT_NEAR(crate->GetTransform().GetPosition().y, 1.0f, 0.03f);
}

TEST_F(Manager, ParentAndChildBodiesBothEndOnTheirActorsPoses) {
    Orvan::GameObject* parent = Make("Parent", {"Rigidbody", "SphereCollider"}, Vector3f(0, 10, 0));
    Orvan::GameObject* child = Make("Child", {}, Vector3f(3, 10, 0));
    child->GetTransform().SetParent(&parent->GetTransform());
    AddComponent(*child, "Rigidbody", nullptr);
    AddComponent(*child, "SphereCollider", nullptr);
    Get<Rigidbody>(child)->SetVelocity(Vector3f(1, 0, 0));
    Step(10);
    for (Orvan::GameObject* o : {parent, child}) {
        const Vector3f actor = Get<Rigidbody>(o)->GetPosition();
        const Vector3f shown = o->GetTransform().GetPosition();
        EXPECT_NEAR(shown.x, actor.x, 1e-4f) << o->GetName();
        EXPECT_NEAR(shown.y, actor.y, 1e-4f) << o->GetName();
    }
    EXPECT_LT(child->GetTransform().GetPosition().y, 10.0f);
}

TEST_F(Manager, ADeepHierarchyIsReportedAndStillMoves) {
    Orvan::GameObject* top = Make("Level0", {}, Vector3f(0, 20, 0));
    Orvan::GameObject* last = top;
    for (int i = 1; i < 70; ++i) {
        Orvan::GameObject* next = Make(("Level" + std::to_string(i)).c_str(), {}, Vector3f(0, 20, 0));
        next->GetTransform().SetParent(&last->GetTransform());
        last = next;
    }
    LogRecorder log;
    AddComponent(*last, "Rigidbody", nullptr);
    EXPECT_TRUE(Logged(log, "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"));
    Step(5);
    EXPECT_LT(last->GetTransform().GetPosition().y, 20.0f);
}

TEST_F(Manager, SleepingBodiesAreNotRewritten) {
    Orvan::GameObject* crate = Make("Sleeper", {"Rigidbody", "BoxCollider"}, Vector3f(0, 3, 0));
    Rigidbody* body = Get<Rigidbody>(crate);
    body->GetActor()->putToSleep();
    // Moved by hand while asleep: the actor follows, the step writes nothing back.
    crate->GetTransform().SetPosition(Vector3f(0, 4, 0));
    body->GetActor()->putToSleep();
    Step();
    EXPECT_EQ(crate->GetTransform().GetPosition(), Vector3f(0, 4, 0));
}

TEST_F(Manager, ServicesReportTheBodyOrTheColliderAsSecondID) {
    Orvan::GameObject* wall = Make("Wall", {"BoxCollider"}, Vector3f(0, 0, 5));
    Orvan::GameObject* crate = Make("Crate", {"Rigidbody", "BoxCollider"}, Vector3f(0, 0, 10));
    Get<Rigidbody>(crate)->SetUseGravity(false);
    Get<Rigidbody>(crate)->SetIsKinematic(true);
    RaycastHit hit{};
    ASSERT_TRUE(GetIRaycast().Raycast(RaycastRay{Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, ~0u, INFINITY, hit));
    EXPECT_EQ(hit.colliderInstanceID, Get<BoxCollider>(wall)->GetInstanceID());
    EXPECT_EQ(hit.bodyInstanceID, hit.colliderInstanceID);
    ASSERT_TRUE(GetIRaycast().Raycast(RaycastRay{Vector3f(0, 0, 8), Vector3f(0, 0, 1)}, ~0u, INFINITY, hit));
    EXPECT_EQ(hit.colliderInstanceID, Get<BoxCollider>(crate)->GetInstanceID());
    EXPECT_EQ(hit.bodyInstanceID, Get<Rigidbody>(crate)->GetInstanceID());

    std::vector<BatchedRaycastHit> hits;
    const std::vector<RaycastSegment> segments = {{0, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
                                                  {0, Vector3f(0, 0, 0), Vector3f(0, 0, 20)}};
    EXPECT_EQ(GetIRaycast().BatchedRaycast(segments, hits, ~0u, false), 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].segmentIndex, 1u);
    EXPECT_EQ(hits[0].hit.colliderInstanceID, Get<BoxCollider>(wall)->GetInstanceID());
    Get<BoxCollider>(wall)->SetIsTrigger(true);
    Get<BoxCollider>(crate)->SetIsTrigger(true);
    hits.clear();
    EXPECT_EQ(GetIRaycast().BatchedRaycast(segments, hits, ~0u, false), 0);
    EXPECT_EQ(GetIPhysics().GetGravity(), Vector3f(0, -9.81f, 0));
}

}  // namespace

namespace {

TEST_F(Manager, InterpolationAtTheLastFixedTimeShowsThePreviousStepsPose) {
    const TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    ASSERT_EQ(time->GetCurTime(), time->GetFixedClock().currentTime);  // t = 0
    Orvan::GameObject* o = Make("Smooth", {"Rigidbody", "SphereCollider"}, Vector3f(0, 30, 0));
    Rigidbody* body = Get<Rigidbody>(o);
    body->SetInterpolation(1);
    Step();  // the first step after the node is made records nothing yet
    const Vector3f before = body->GetPosition();
    Step();
    const Vector3f after = body->GetPosition();
    ASSERT_LT(after.y, before.y);
    manager().Interpolate();
    EXPECT_NEAR(o->GetTransform().GetPosition().y, before.y, 1e-5f);
    // The next fixed step's first action puts the Transform back on the actor.
    manager().ResetInterpolatedTransforms();
    EXPECT_NEAR(o->GetTransform().GetPosition().y, after.y, 1e-5f);
}

TEST_F(Manager, InterpolationBlendsTheTwoLastPosesByTheFrameOffset) {
    const float fixed = GetTimeManager()->GetFixedDeltaTime();
    Orvan::GameObject* o = Make("Smooth", {"Rigidbody", "SphereCollider"}, Vector3f(0, 30, 0));
    Rigidbody* body = Get<Rigidbody>(o);
    body->SetInterpolation(1);
    body->SetAngularVelocity(Vector3f(0, 2, 0));
    Step();
    const Vector3f before = body->GetPosition();
    const Quaternionf turnedBefore = body->GetRotation();
    Step();
    const Vector3f after = body->GetPosition();
    const Quaternionf turnedAfter = body->GetRotation();
    const auto yaw = [](const Quaternionf& q) { return 2 * std::atan2(q.y, q.w); };
    ASSERT_GT(yaw(turnedAfter) - yaw(turnedBefore), 0.01f);
    struct Case {
        float offset, share;  // offset in fixed steps; the share of the newer pose
    };
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.25f, 0.25f}, Case{3, 1}, Case{-1, 0}}) {
        SCOPED_TRACE(c.offset);
        manager().Interpolate(c.offset * fixed, fixed);
        const Transform& transform = o->GetTransform();
        EXPECT_NEAR(transform.GetPosition().y, before.y + (after.y - before.y) * c.share, 1e-5f);
        EXPECT_NEAR(yaw(transform.GetRotation()), yaw(turnedBefore) + (yaw(turnedAfter) - yaw(turnedBefore)) * c.share,
                    1e-5f);
    }
}

TEST_F(Manager, ExtrapolationDrawsTheBodyAheadByItsVelocity) {
    Orvan::GameObject* o = Make("Ahead", {"Rigidbody", "SphereCollider"}, Vector3f(0, 30, 0));
    Rigidbody* body = Get<Rigidbody>(o);
    body->SetInterpolation(2);
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetVelocity(Vector3f(10, 0, 0));
    Step(2);
    const float x = body->GetPosition().x;
    manager().Interpolate(0.01f, GetTimeManager()->GetFixedDeltaTime());
    EXPECT_NEAR(o->GetTransform().GetPosition().x, x + 0.1f, 1e-4f);
}

}  // namespace

namespace {

int SceneCreations() {
    int n = 0;
    for (const std::string& line : NxKitTrace()) n += line.rfind("sdk.createScene", 0) == 0;
    return n;
}

TEST_F(Manager, ALevelLoadRecreatesOnlyAnEmptySceneAndKeepsMaterials) {
    auto* material = static_cast<PhysicMaterial*>(
        Object::CreateByClassID(kClassPhysicMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    material->bounciness = 0.25f;
    material->OnAfterLoad(kAfterLoadDefault);
    Orvan::GameObject* kept = Make("Kept", {"Rigidbody", "BoxCollider"}, Vector3f(0, 50, 0));
    NxKitClearTrace();
    NxKitSetTrace(true);
    PhysicsManager::RecreateSceneIfEmpty();
    EXPECT_EQ(SceneCreations(), 0);
    Destroy(kept);
    ASSERT_EQ(GetPhysicsScene()->getNbActors(), 0u);
    PhysicsManager::RecreateSceneIfEmpty();
    NxKitSetTrace(false);
    EXPECT_EQ(SceneCreations(), 1);
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    EXPECT_FLOAT_EQ(material->GetKitMaterial()->desc().restitution, 0.25f);
    EXPECT_EQ(GetPhysicsScene()->getMaterialFromIndex(uint16_t(material->GetMaterialIndex())), material->GetKitMaterial());
    // The new scene simulates and reports as the old one did.
    Orvan::GameObject* crate = Make("Crate", {"Rigidbody", "BoxCollider"}, Vector3f(0, 5, 0));
    Make("Floor", {"BoxCollider"}, Vector3f(0, 0, 0));
    Step(100);
    EXPECT_NEAR(crate->GetTransform().GetPosition().y, 1.0f, 0.03f);
    DestroySingleObject(material);
}

}  // namespace
