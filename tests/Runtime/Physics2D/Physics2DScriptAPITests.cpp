// The 2D script classes over the module's bodies: casts and their records,
// and the Collision2D a 2D collision message carries.
#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DInternalCalls.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Transform.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace {

using OrvanEngine::Physics2D;
using ScriptHit2D = OrvanEngine::RaycastHit2D;
using ScriptVector2 = OrvanEngine::Vector2;
using physics2dtest::Physics2DFixture;

class Physics2DScriptAPI : public Physics2DFixture {};

TEST_F(Physics2DScriptAPI, TheScriptSideReachesEveryCallItUses) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::Physics2DScriptInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(Physics2DScriptAPI, AMissIsAZeroRecordWithANullCollider) {
    Make("Box", {"BoxCollider2D"}, Vector3f(0, 5, 0));
    const ScriptHit2D miss = Physics2D::Raycast(ScriptVector2(10, 0), ScriptVector2(0, 1));
    EXPECT_EQ(miss.get_collider().get(), nullptr);
    EXPECT_EQ(miss.get_point().x, 0.0f);
    EXPECT_EQ(miss.get_point().y, 0.0f);
    EXPECT_EQ(miss.get_normal().y, 0.0f);
    EXPECT_EQ(miss.get_fraction(), 0.0f);
    EXPECT_EQ(miss.m_Distance, 0.0f);
    EXPECT_EQ(miss.get_rigidbody().get(), nullptr);
    EXPECT_EQ(miss.get_transform().get(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(ScriptVector2(10, 0)).get(), nullptr);
}

// The collider on a child, its body on the parent: the hit's transform is
// the body's; a static box's is its own.
TEST_F(Physics2DScriptAPI, AHitsTransformIsTheBodysBeforeTheColliders) {
    Orvan::GameObject* parent = Make("Parent", {"Rigidbody2D"}, Vector3f(0, 0, 0));
    Get<Rigidbody2D>(parent)->SetGravityScale(0);
    Orvan::GameObject* child = MakeChild(parent, "Child", {"BoxCollider2D"}, Vector3f(0, 5, 0));
    Orvan::GameObject* wall = Make("Wall", {"BoxCollider2D"}, Vector3f(5, 0, 0));

    const ScriptHit2D up = Physics2D::Raycast(ScriptVector2(0, 0), ScriptVector2(0, 1), 20.0f);
    ASSERT_NE(up.get_collider().get(), nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(up.get_collider().get()), Get<BoxCollider2D>(child));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(up.get_rigidbody().get()), Get<Rigidbody2D>(parent));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(up.get_transform().get()), &parent->GetTransform());
    EXPECT_FLOAT_EQ(up.get_point().y, 4.5f);
    EXPECT_FLOAT_EQ(up.m_Distance, 4.5f);
    EXPECT_FLOAT_EQ(up.get_fraction(), 4.5f / 20.0f);
    EXPECT_FLOAT_EQ(up.get_normal().y, -1.0f);

    const ScriptHit2D right = Physics2D::Raycast(ScriptVector2(0, 0), ScriptVector2(1, 0));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(right.get_transform().get()), &wall->GetTransform());
    EXPECT_EQ(Physics2D::RaycastAll(ScriptVector2(0, 0), ScriptVector2(0, 1))->Length(), 1);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(Physics2D::OverlapPoint(ScriptVector2(5, 0)).get()), Get<BoxCollider2D>(wall));

    sr::Ref<sr::Array<ScriptHit2D>> results = sr::Array<ScriptHit2D>::New(4);
    const OrvanEngine::Ray ray(OrvanEngine::Vector3(5, 0, -10), OrvanEngine::Vector3(0, 0, 1));
    EXPECT_EQ(Physics2D::GetRayIntersectionNonAlloc(ray, results), 1);
    EXPECT_EQ(ScriptingObjectGetCachedPtr((*results)[0].get_collider().get()), Get<BoxCollider2D>(wall));
}

TEST_F(Physics2DScriptAPI, ACollisionMessageCarriesTheOtherSidesCollision2D) {
    Orvan::GameObject* floor = Make("Floor", {"BoxCollider2D"});
    Get<BoxCollider2D>(floor)->m_Size = Vector2f(20, 1);
    Get<BoxCollider2D>(floor)->RecreateCollider(false, nullptr);
    Orvan::GameObject* ball = Make("Ball", {"Rigidbody2D", "CircleCollider2D"}, Vector3f(0, 2, 0));
    for (Orvan::GameObject* o : {floor, ball}) {
        sr::Ref<OrvanEngine::GameObject> wrapper(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(o)));
        wrapper->AddComponent<physics2dtest::Collision2DReader>();
    }
    // Its 2D collision method sets the 2D bit alone.
    EXPECT_EQ(floor->GetSupportedFlags() & 0x103u, 0x100u);
    for (int i = 0; i < 200 && ReceivedWith("OnCollisionEnter2D").size() < 2; ++i) Step();
    std::vector<std::string> enters = ReceivedWith("OnCollisionEnter2D");
    std::sort(enters.begin(), enters.end());
    EXPECT_EQ(enters, (std::vector<std::string>{"Ball:OnCollisionEnter2D(Floor)", "Floor:OnCollisionEnter2D(Ball)"}));
}

}  // namespace
