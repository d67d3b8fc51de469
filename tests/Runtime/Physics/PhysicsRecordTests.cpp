// The script records of 3D physics: the hits of Physics.RaycastAll and the
// Collision (with its contact points) that collision messages carry.
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/ContactPoint.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/PhysicsInternalCalls.h"
#include "ScriptAPI/RaycastHit.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

static_assert(sizeof(OrvanEngine::RaycastHit) == sizeof(ScriptRaycastHit));
static_assert(sizeof(OrvanEngine::ContactPoint) == sizeof(ScriptContactPoint));
static_assert(offsetof(OrvanEngine::ContactPoint, m_ThisCollider) == offsetof(ScriptContactPoint, thisCollider));

using physicstest::PhysicsFixture;
using OrvanEngine::Vector3;
template <class T>
using Ref = sr::Ref<T>;

class PhysicsRecords : public PhysicsFixture {
protected:
    template <class T>
    Ref<T> Wrapper(Object* native) {
        return Ref<T>(static_cast<T*>(GetOrCreateScriptingWrapper(native)));
    }
    Orvan::GameObject* Box(const char* name, Vector3f at, bool withBody = false) {
        Orvan::GameObject* o = Make(name, {}, at);
        if (withBody) {
            AddComponent(*o, "Rigidbody", nullptr);
            Get<Rigidbody>(o)->SetIsKinematic(true);
        }
        AddComponent(*o, "BoxCollider", nullptr);
        return o;
    }
};

TEST_F(PhysicsRecords, TheScriptSideReachesEveryCallItUses) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::PhysicsRecordInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(PhysicsRecords, RaycastAllThroughThreeBoxesThenAMissAndAZeroDirection) {
    Orvan::GameObject* boxes[3] = {Box("Low", Vector3f(0, 1, 0)), Box("Middle", Vector3f(0, 3, 0), true),
                                   Box("High", Vector3f(0, 5, 0))};
    const Ref<OrvanEngine::Collider> middle = Wrapper<OrvanEngine::Collider>(Get<BoxCollider>(boxes[1]));
    const uint32_t countBefore = middle->GetRefCount();
    {
        Ref<sr::Array<OrvanEngine::RaycastHit>> hits =
            OrvanEngine::Physics::RaycastAll(Vector3(0, -2, 0), Vector3(0, 1, 0));
        ASSERT_NE(hits.get(), nullptr);
        ASSERT_EQ(hits->Length(), 3);
        for (int i = 0; i < 3; ++i) {
            const OrvanEngine::RaycastHit& hit = (*hits)[i];
            EXPECT_FLOAT_EQ(hit.get_distance(), 2.5f + 2.0f * float(i)) << i;
            EXPECT_FLOAT_EQ(hit.get_point().y, 0.5f + 2.0f * float(i)) << i;
            EXPECT_FLOAT_EQ(hit.get_normal().y, -1.0f) << i;
            EXPECT_EQ(ScriptingObjectGetCachedPtr(hit.get_collider().get()), Get<BoxCollider>(boxes[i])) << i;
        }
        EXPECT_EQ((*hits)[0].get_rigidbody().get(), nullptr);
        EXPECT_EQ(ScriptingObjectGetCachedPtr((*hits)[1].get_rigidbody().get()), Get<Rigidbody>(boxes[1]));
        EXPECT_GT(middle->GetRefCount(), countBefore);  // the element holds the wrapper
    }
    sr::GCCollect();
    EXPECT_EQ(middle->GetRefCount(), countBefore);  // and lets it go with the array

    for (Vector3 direction : {Vector3(0, 1, 0), Vector3(0, 0, 0)}) {
        Ref<sr::Array<OrvanEngine::RaycastHit>> none = OrvanEngine::Physics::RaycastAll(Vector3(10, -2, 0), direction);
        ASSERT_NE(none.get(), nullptr);
        EXPECT_EQ(none->Length(), 0);
    }
}

TEST_F(PhysicsRecords, AHitOnADestroyedColliderHasNoRigidbody) {
    Orvan::GameObject* box = Box("Crate", Vector3f(0, 2, 0), true);
    Ref<sr::Array<OrvanEngine::RaycastHit>> hits = OrvanEngine::Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 1, 0));
    ASSERT_EQ(hits->Length(), 1);
    DestroyObjectWithChecks(Get<BoxCollider>(box), true);
    EXPECT_EQ((*hits)[0].get_rigidbody().get(), nullptr);
}

// A ball resting on a static box, after one kit step: the contact record of
// the step converted for each side.
class CollisionRecords : public PhysicsRecords {
protected:
    void SetUp() override {
        PhysicsRecords::SetUp();
        m_Box = Make("Box", {"BoxCollider"}, Vector3f(0, 0, 0));
        AddScript(m_Box, false);
        m_Ball = Make("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0, 0.95f, 0));
        Get<Rigidbody>(m_Ball)->SetVelocity(Vector3f(0, -1, 0));
        GetPhysicsScene()->simulate(0.02f);
        GetPhysicsScene()->fetchResults(1, true, nullptr);
    }
    void TearDown() override {
        manager().GetContactRecords().clear();
        PhysicsRecords::TearDown();
    }
    Ref<OrvanEngine::Collision> Convert(uint8_t side) {
        Collision& record = manager().GetContactRecords().front();
        record.side = side;
        return Ref<OrvanEngine::Collision>(
            static_cast<OrvanEngine::Collision*>(GetIPhysics().ConvertCollisionToScript(record)));
    }
    Orvan::GameObject* m_Box = nullptr;
    Orvan::GameObject* m_Ball = nullptr;
};

TEST_F(CollisionRecords, EachSideSeesTheOtherSideItsVelocityAndItsOwnColliderFirst) {
    ASSERT_EQ(manager().GetContactRecords().size(), 1u);
    const Collision& record = manager().GetContactRecords().front();
    ASSERT_FALSE(record.points.empty());
    const Vector3f normal = record.points[0].normal;
    const Vector3f velocity = record.relativeVelocity;
    ASSERT_NE(velocity.y, 0.0f);

    // The ball (first side) is told about the static box: no body.
    Ref<OrvanEngine::Collision> ball = Convert(0);
    ASSERT_NE(ball.get(), nullptr);
    EXPECT_EQ(ball->get_rigidbody().get(), nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(ball->get_collider().get()), Get<BoxCollider>(m_Box));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(ball->get_gameObject().get()), m_Box);
    EXPECT_FLOAT_EQ(ball->get_relativeVelocity().y, -velocity.y);
    ASSERT_EQ(ball->get_contacts()->Length(), int(record.points.size()));
    const OrvanEngine::ContactPoint& mine = (*ball->get_contacts())[0];
    EXPECT_EQ(ScriptingObjectGetCachedPtr(mine.get_thisCollider().get()), Get<SphereCollider>(m_Ball));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(mine.get_otherCollider().get()), Get<BoxCollider>(m_Box));
    EXPECT_FLOAT_EQ(mine.get_normal().y, normal.y);
    EXPECT_FLOAT_EQ(mine.get_point().y, record.points[0].point.y);

    // The box (second side) is told about the ball's body and collider.
    Ref<OrvanEngine::Collision> box = Convert(1);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(box->get_rigidbody().get()), Get<Rigidbody>(m_Ball));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(box->get_collider().get()), Get<SphereCollider>(m_Ball));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(box->get_gameObject().get()), m_Ball);
    EXPECT_FLOAT_EQ(box->get_relativeVelocity().y, velocity.y);
    const OrvanEngine::ContactPoint& theirs = (*box->get_contacts())[0];
    EXPECT_EQ(ScriptingObjectGetCachedPtr(theirs.get_thisCollider().get()), Get<BoxCollider>(m_Box));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(theirs.get_otherCollider().get()), Get<SphereCollider>(m_Ball));
    EXPECT_FLOAT_EQ(theirs.get_normal().y, -normal.y);
}

// The handler's Collision parameter is accepted by name and the handler runs
// on both sides; what it receives is what the scripting bridge passes for a
// collision record.
TEST_F(PhysicsRecords, AHandlerTakingACollisionIsCalledOnBothSides) {
    scriptingtest::LogRecorder log;
    Orvan::GameObject* box = Make("Box", {"BoxCollider"}, Vector3f(0, 0, 0));
    Get<BoxCollider>(box)->SetSize(Vector3f(4, 1, 4));
    AddCollisionReader(box);
    Orvan::GameObject* ball = Make("Ball", {"Rigidbody", "SphereCollider"}, Vector3f(0, 2, 0));
    AddCollisionReader(ball);
    Step(50);
    ASSERT_EQ(physicstest::Received().size(), 2u);
    EXPECT_EQ(physicstest::Received()[0], "Ball:OnCollisionEnter(Collision)");
    EXPECT_EQ(physicstest::Received()[1], "Box:OnCollisionEnter(Collision)");
    EXPECT_TRUE(log.With("This message parameter has to be of type").empty());
}

TEST_F(CollisionRecords, WithoutBodyOrColliderTheGameObjectIsANullReference) {
    Collision& record = manager().GetContactRecords().front();
    record.owner[1] = nullptr;
    record.collider[1] = nullptr;
    record.points.clear();
    Ref<OrvanEngine::Collision> empty = Convert(0);
    EXPECT_EQ(empty->get_contacts()->Length(), 0);
    const std::string thrown = scriptingtest::Thrown([&] { empty->get_gameObject(); });
    EXPECT_EQ(thrown.rfind("System.NullReferenceException", 0), 0u) << thrown;
}

}  // namespace
