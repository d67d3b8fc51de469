// The joint internal calls, reached by name as the script side reaches them.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/Scripting/JointBindings.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/InternalCalls.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using physicstest::PhysicsFixture;
using Wrapper = ScriptingObjectPtr;

template <class F>
F JointCall(const char* name) {
    return reinterpret_cast<F>(sr::ResolveInternalCall(name));
}

class JointScripting : public PhysicsFixture {};

TEST_F(JointScripting, EveryCallIsRegistered) {
    EXPECT_EQ(JointInternalCallNames().size(), 6u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(JointInternalCallNames()), std::vector<std::string>{});
}

TEST_F(JointScripting, ConnectedBodyAndAnchorGoToTheJoint) {
    Orvan::GameObject* o = Make("Swing", {"Rigidbody", "BoxCollider", "SpringJoint"}, Vector3f(0, 10, 0));
    Orvan::GameObject* other = Make("Post", {"Rigidbody", "BoxCollider"}, Vector3f(2, 10, 0));
    Wrapper joint = GetOrCreateScriptingWrapper(Get<SpringJoint>(o));
    Wrapper body = GetOrCreateScriptingWrapper(Get<Rigidbody>(other));
    auto get = JointCall<Wrapper (*)(Wrapper)>("OrvanEngine.Joint::get_connectedBody");
    auto set = JointCall<void (*)(Wrapper, Wrapper)>("OrvanEngine.Joint::set_connectedBody");
    EXPECT_EQ(get(joint), nullptr);
    set(joint, body);
    EXPECT_EQ(get(joint), body);
    EXPECT_EQ(Get<SpringJoint>(o)->GetConnectedBody(), Get<Rigidbody>(other));
    set(joint, nullptr);
    EXPECT_EQ(Get<SpringJoint>(o)->GetConnectedBodyInstanceID(), 0);
    EXPECT_EQ(get(joint), nullptr);
    const ScriptPhysicsVector3 anchor{0, 1, 0};
    JointCall<void (*)(Wrapper, const ScriptPhysicsVector3*)>("OrvanEngine.Joint::INTERNAL_set_anchor")(joint, &anchor);
    EXPECT_EQ(Get<SpringJoint>(o)->GetAnchor(), Vector3f(0, 1, 0));
}

TEST_F(JointScripting, SpringSettersReachTheLiveJointAndADestroyedWrapperRaises) {
    Orvan::GameObject* o = Make("Swing", {"Rigidbody", "BoxCollider", "SpringJoint"}, Vector3f(0, 10, 0));
    auto* spring = Get<SpringJoint>(o);
    Wrapper joint = GetOrCreateScriptingWrapper(spring);
    JointCall<void (*)(Wrapper, float)>("OrvanEngine.SpringJoint::set_spring")(joint, 11);
    JointCall<void (*)(Wrapper, float)>("OrvanEngine.SpringJoint::set_damper")(joint, 0.75f);
    JointCall<void (*)(Wrapper, float)>("OrvanEngine.SpringJoint::set_maxDistance")(joint, 4);
    NxDistanceJointDesc desc;
    ASSERT_NE(spring->GetKitJoint(), nullptr);
    spring->GetKitJoint()->saveToDesc(desc);
    EXPECT_EQ(desc.spring.spring, 11.0f);
    EXPECT_EQ(desc.spring.damper, 0.75f);
    EXPECT_EQ(desc.maxDistance, 4.0f);

    DestroyObjectWithChecks(spring, true);
    const std::string thrown =
        scriptingtest::Thrown([&] { JointCall<void (*)(Wrapper, float)>("OrvanEngine.SpringJoint::set_spring")(joint, 1); });
    EXPECT_EQ(thrown.rfind("System.NullReferenceException", 0), 0u) << thrown;
}

}  // namespace
