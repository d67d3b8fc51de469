// The 2D settings and material, and the module's start-up as the player does it.
#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DClassRows.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/Scripting/Physics2DScriptBindings.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "tests/Runtime/Core/Support/ClassTableOrder.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using physics2dtest::Physics2DFixture;
class Settings2D : public Physics2DFixture {};

template <class T>
T* Fresh() {
    auto* object = static_cast<T*>(Object::CreateByClassID(T::kClassID));
    object->Reset();
    return object;
}

TEST_F(Settings2D, ANewSettingsObjectHasTheDefaults) {
    auto* s = Fresh<Physics2DSettings>();
    EXPECT_EQ(s->m_VelocityIterations, 8);
    EXPECT_EQ(s->m_PositionIterations, 3);
    EXPECT_EQ(s->m_Gravity, Vector2f(0, -9.81f));
    ASSERT_EQ(s->m_LayerCollisionMatrix.size(), 32u);
    for (unsigned row : s->m_LayerCollisionMatrix) EXPECT_EQ(row, 0xFFFFFFFFu);
    EXPECT_TRUE(s->m_RaycastsHitTriggers);
    EXPECT_TRUE(s->m_RaycastsStartInColliders);
    EXPECT_FALSE(s->m_ChangeStopsCallbacks);
    DestroySingleObject(s);
}

TEST_F(Settings2D, TheConsistencyCheckClampsOutOfRangeValues) {
    auto* s = Fresh<Physics2DSettings>();
    s->m_VelocityIterations = 0;
    s->m_PositionIterations = -4;
    s->m_MinPenetrationForPenalty = 3;
    s->m_TimeToSleep = 0;
    s->m_MaxTranslationSpeed = 1e9f;
    s->CheckConsistency();
    EXPECT_EQ(s->m_VelocityIterations, 1);
    EXPECT_EQ(s->m_PositionIterations, 1);
    EXPECT_EQ(s->m_MinPenetrationForPenalty, 1);
    EXPECT_FLOAT_EQ(s->m_TimeToSleep, 0.0001f);
    EXPECT_EQ(s->m_MaxTranslationSpeed, 1000000);
    DestroySingleObject(s);

    auto* m = Fresh<PhysicsMaterial2D>();
    EXPECT_FLOAT_EQ(m->friction, 0.4f);
    m->friction = -1;
    m->bounciness = 1e9f;
    m->CheckConsistency();
    EXPECT_EQ(m->friction, 0);
    EXPECT_EQ(m->bounciness, 100000);
    DestroySingleObject(m);
}

TEST_F(Settings2D, AStoredMatrixShorterThan32RowsIsPaddedWithCollidingRows) {
    auto* written = Fresh<Physics2DSettings>();
    written->m_LayerCollisionMatrix = {0x1u, 0x2u, 0x3u};
    DynamicArray<uint8_t> bytes;
    WriteObjectToVector(*written, bytes);
    auto* read = Fresh<Physics2DSettings>();
    read->m_LayerCollisionMatrix.clear();
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer(kTransferNoOptions);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    read->TransferRead(transfer);
    ASSERT_EQ(read->m_LayerCollisionMatrix.size(), 32u);
    EXPECT_EQ(read->m_LayerCollisionMatrix[2], 0x3u);
    EXPECT_EQ(read->m_LayerCollisionMatrix[3], 0xFFFFFFFFu);
    EXPECT_EQ(read->m_LayerCollisionMatrix[31], 0xFFFFFFFFu);
    EXPECT_FALSE(read->GetIgnoreLayerCollision(31, 0));
    DestroySingleObject(written);
    DestroySingleObject(read);
}

TEST_F(Settings2D, TheMatrixRowOfTheFirstLayerDecides) {
    settings().m_LayerCollisionMatrix[8] &= ~(1u << 9);
    EXPECT_TRUE(settings().GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(settings().GetIgnoreLayerCollision(9, 8));
    LogCapture log;
    EXPECT_FALSE(settings().GetIgnoreLayerCollision(-1, 0));
    EXPECT_NE(log.Output().find("layer numbers must be between 0 and 31"), std::string::npos) << log.Output();
}

TEST_F(Settings2D, ZeroGravityLeavesSleepersAsleepAndGravityWakesScaledDynamicBodies) {
    Orvan::GameObject* falling = Make("Falling", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, 0, 0));
    Orvan::GameObject* floating = Make("Floating", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(5, 0, 0));
    Get<Rigidbody2D>(floating)->SetGravityScale(0);
    for (Orvan::GameObject* o : {falling, floating}) Get<Rigidbody2D>(o)->GetBody()->SetAwake(false);
    settings().SetGravity(Vector2f(0, 0));
    EXPECT_TRUE(Get<Rigidbody2D>(falling)->IsSleeping());
    settings().SetGravity(Vector2f(0, -5));
    EXPECT_FALSE(Get<Rigidbody2D>(falling)->IsSleeping());
    EXPECT_TRUE(Get<Rigidbody2D>(floating)->IsSleeping());
    EXPECT_EQ(GetPhysics2DWorld()->GetGravity(), b2Vec2(0, -5));
}

TEST_F(Settings2D, TheOldCallbackSwitchNameIsARenameOfTheNewOne) {
    const FieldRenameSet* renames = GetFieldRenames("Physics2DSettings", "m_ChangeStopsCallbacks");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_DeleteStopsCallbacks"), 1u);
}

TEST_F(Settings2D, TuningReachesShapesAndFixtures) {
    settings().m_MinPenetrationForPenalty = 0.05f;
    settings().m_VelocityThreshold = 3;
    settings().ApplyTuning();
    Orvan::GameObject* box = Make("Box", {"BoxCollider2D"});
    b2Fixture* fixture = Get<BoxCollider2D>(box)->GetFixtures().at(0);
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.05f);
    EXPECT_FLOAT_EQ(fixture->GetRestitutionThreshold(), 3);
    settings().m_VelocityThreshold = 2;
    settings().ApplyTuning();
    EXPECT_FLOAT_EQ(fixture->GetRestitutionThreshold(), 2);
    // Stored and read back, though the library clamps at its own limits.
    EXPECT_FLOAT_EQ(GetPhysics2DTuning().maxTranslation, 100);
    EXPECT_LT(kLibraryMaxTranslation, 100);
}

TEST_F(Settings2D, BodiesSleepByTheTunedTimeAndTolerances) {
    // A free body (no gravity) drifting at the speed, stepped at 50 Hz.
    struct Case {
        float timeToSleep, linearTolerance, angularTolerance;  // seconds, units and degrees per second
        Vector2f velocity;
        float spin;  // radians per second
        int steps;
        bool asleep;
    };
    const Case cases[] = {
        {0.5f, 0.01f, 2, {0, 0}, 0, 20, false},
        {0.5f, 0.01f, 2, {0, 0}, 0, 30, true},
        {2, 0.01f, 2, {0, 0}, 0, 60, false},     // longer than the library's own half second
        {2, 0.01f, 2, {0, 0}, 0, 110, true},
        {0.5f, 0.01f, 2, {1, 0}, 0, 60, false},  // too fast for the library's own tolerance
        {0.5f, 2, 2, {1, 0}, 0, 30, true},
        {0.5f, 0.01f, 2, {0, 0}, 1, 60, false},
        {0.5f, 0.01f, 90, {0, 0}, 1, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeToSleep << " " << c.linearTolerance << " " << c.angularTolerance
                                        << " " << c.steps);
        settings().m_TimeToSleep = c.timeToSleep;
        settings().m_LinearSleepTolerance = c.linearTolerance;
        settings().m_AngularSleepTolerance = c.angularTolerance;
        settings().ApplyTuning();
        Orvan::GameObject* o = Make("Drifter", {"Rigidbody2D", "CircleCollider2D"});
        Rigidbody2D* r = Get<Rigidbody2D>(o);
        r->SetGravityScale(0);
        r->GetBody()->SetAngularDamping(0);
        r->GetBody()->SetLinearVelocity(b2Vec2(c.velocity.x, c.velocity.y));
        r->GetBody()->SetAngularVelocity(c.spin);
        Step(c.steps);
        EXPECT_EQ(r->IsSleeping(), c.asleep);
        Destroy(o);
    }
}

TEST_F(Settings2D, ABodyThatMaySleepStaysAwakeWhileItsIslandMoves) {
    settings().m_TimeToSleep = 0.2f;
    settings().ApplyTuning();
    Orvan::GameObject* floor = Make("Floor", {"BoxCollider2D"}, Vector3f(0, -0.5f, 0));
    Get<BoxCollider2D>(floor)->m_Size = Vector2f(20, 1);
    Get<BoxCollider2D>(floor)->RecreateCollider(false, nullptr);
    Orvan::GameObject* lower = Make("Lower", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(0, 0.5f, 0));
    Orvan::GameObject* upper = Make("Upper", {"Rigidbody2D", "BoxCollider2D"}, Vector3f(0, 1.5f, 0));
    Get<Rigidbody2D>(lower)->SetSleepingMode(0);  // never sleeps
    Step(100);
    EXPECT_FALSE(Get<Rigidbody2D>(upper)->IsSleeping());
    Get<Rigidbody2D>(lower)->SetSleepingMode(1);
    Step(30);
    EXPECT_TRUE(Get<Rigidbody2D>(upper)->IsSleeping());
    EXPECT_TRUE(Get<Rigidbody2D>(lower)->IsSleeping());
}

TEST_F(Settings2D, AStepMovesAndTurnsABodyNoFurtherThanTheTunedLimits) {
    settings().m_MaxTranslationSpeed = 0.05f;
    settings().m_MaxRotationSpeed = 5;  // degrees a step
    settings().ApplyTuning();
    Orvan::GameObject* o = Make("Bolt", {"Rigidbody2D", "CircleCollider2D"});
    Rigidbody2D* r = Get<Rigidbody2D>(o);
    r->SetGravityScale(0);
    r->GetBody()->SetLinearVelocity(b2Vec2(100, 0));
    r->GetBody()->SetAngularVelocity(100);
    Step();
    EXPECT_NEAR(r->GetBody()->GetPosition().x, 0.05f, 1e-4f);
    EXPECT_NEAR(r->GetBody()->GetAngle(), 5 * kDegreesToRadians, 1e-4f);
    // Within the limits a body keeps its speed.
    settings().Reset();
    r->GetBody()->SetLinearVelocity(b2Vec2(10, 0));
    Step();
    EXPECT_FLOAT_EQ(r->GetBody()->GetLinearVelocity().x, 10);
}

class Module2D : public Physics2DFixture {};

TEST_F(Module2D, TheSixteenClassesRegisterInOrder) {
    const int expected[] = {19, 50, 53, 58, 60, 69, 61, 68, 230, 229, 231, 232, 233, 234, 235, 62};
    EXPECT_EQ(CoreTest::TableOrderOf(kPhysics2DClassRows), std::vector<int>(std::begin(expected), std::end(expected)));
    for (int id : expected) EXPECT_NE(Object::GetClassInfo(id), nullptr) << id;
}

TEST_F(Module2D, StartUpMadeTheWorldTheGroundAndTheHooks) {
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    ASSERT_NE(GetGroundBody(), nullptr);
    EXPECT_EQ(GetGroundBody()->GetType(), b2_staticBody);
    EXPECT_NE(GetPlayerLoopHooks().slots[kHookPhysics2DFixedUpdate], nullptr);
    EXPECT_NE(GetPlayerLoopHooks().slots[kHookPhysics2DDynamicUpdate], nullptr);
    EXPECT_EQ(&GetIPhysics2D(), static_cast<IPhysics2D*>(&manager()));
    EXPECT_EQ(manager().GetColliderClassIDs().size(), 4u);
    EXPECT_EQ(Physics2DInternalCallNames().size(), 5u);
}

TEST_F(Module2D, ALevelLoadWithoutBodiesRecreatesTheWorldWithTheCurrentGravity) {
    settings().m_Gravity = Vector2f(1, 2);
    b2World* before = GetPhysics2DWorld();
    Orvan::GameObject* body = Make("Body", {"Rigidbody2D"});
    // The level load runs global callback list 2, where the class initialisation put the check.
    GetGlobalCallbacks()[2].Invoke();
    EXPECT_EQ(GetPhysics2DWorld(), before);
    Destroy(body);
    GetGlobalCallbacks()[2].Invoke();
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    EXPECT_EQ(GetPhysics2DWorld()->GetGravity(), b2Vec2(1, 2));
    EXPECT_EQ(GetPhysics2DWorld()->GetBodyCount(), 1);
}

}  // namespace
