// Bodies of OrvanEngine.Joint and OrvanEngine.SpringJoint. Each resolves its
// self wrapper (null, dead or wrongly typed: the null-reference exception)
// and hands the work to the joint.
#include "Runtime/Physics/Scripting/JointBindings.h"

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

Joint& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Joint>(self); }
SpringJoint& Spring(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<SpringJoint>(self); }

ScriptingObjectPtr Joint_get_connectedBody(ScriptingObjectPtr self) {
    Rigidbody* body = Self(self).GetConnectedBody();
    return body ? GetOrCreateScriptingWrapper(body) : nullptr;
}
// The argument's instance ID as it stands: neither resolved nor checked.
void Joint_set_connectedBody(ScriptingObjectPtr self, ScriptingObjectPtr body) {
    Joint& joint = Self(self);
    joint.SetConnectedBody(PPtr<Rigidbody>(body ? ScriptingObjectGetInstanceID(body) : 0));
}
void Joint_INTERNAL_set_anchor(ScriptingObjectPtr self, const ScriptPhysicsVector3* anchor) {
    Self(self).SetAnchor(Vector3f(anchor->x, anchor->y, anchor->z));
}
void SpringJoint_set_spring(ScriptingObjectPtr self, float value) { Spring(self).SetSpring(value); }
void SpringJoint_set_damper(ScriptingObjectPtr self, float value) { Spring(self).SetDamper(value); }
void SpringJoint_set_maxDistance(ScriptingObjectPtr self, float value) { Spring(self).SetMaxDistance(value); }

const InternalCallEntry kCalls[] = {
    {"OrvanEngine.Joint::get_connectedBody", &AddBody<&Joint_get_connectedBody>},
    {"OrvanEngine.Joint::set_connectedBody", &AddBody<&Joint_set_connectedBody>},
    {"OrvanEngine.Joint::INTERNAL_set_anchor", &AddBody<&Joint_INTERNAL_set_anchor>},
    {"OrvanEngine.SpringJoint::set_spring", &AddBody<&SpringJoint_set_spring>},
    {"OrvanEngine.SpringJoint::set_damper", &AddBody<&SpringJoint_set_damper>},
    {"OrvanEngine.SpringJoint::set_maxDistance", &AddBody<&SpringJoint_set_maxDistance>},
};

}  // namespace

const std::vector<std::string>& JointInternalCallNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const InternalCallEntry& entry : kCalls) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

void RegisterJointScriptBindings() {
    for (const InternalCallEntry& entry : kCalls) entry.add(entry.name);
}
