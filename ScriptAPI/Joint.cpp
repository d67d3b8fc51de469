#include "ScriptAPI/Joint.h"

#include "ScriptAPI/PhysicsInternalCalls.h"

namespace OrvanEngine {

namespace calls = PhysicsInternalCalls;

sr::Ref<Rigidbody> Joint::get_connectedBody() { return sr::Ref<Rigidbody>(calls::Joint_GetConnectedBody(this)); }
void Joint::set_connectedBody(const sr::Ref<Rigidbody>& value) { calls::Joint_SetConnectedBody(this, value.get()); }
void Joint::set_anchor(Vector3 value) { calls::Joint_SetAnchor(this, &value); }
void SpringJoint::set_spring(float value) { calls::SpringJoint_SetSpring(this, value); }
void SpringJoint::set_damper(float value) { calls::SpringJoint_SetDamper(this, value); }
void SpringJoint::set_maxDistance(float value) { calls::SpringJoint_SetMaxDistance(this, value); }

}  // namespace OrvanEngine
