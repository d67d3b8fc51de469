#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ContactPoint.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// What a collision message hands the script: the other side's body and
// collider, the velocity of the other side relative to the receiver, and
// the contact points. The engine makes and fills it; scripts only read it.
class Collision : public System::Object {
    SR_CLASS_IN("OrvanEngine", Collision, System::Object);

public:
    SR_FIELD(Vector3, m_RelativeVelocity);
    SR_FIELD(sr::Ref<Rigidbody>, m_Rigidbody);
    SR_FIELD(sr::Ref<Collider>, m_Collider);
    SR_FIELD(sr::Ref<sr::Array<ContactPoint>>, m_Contacts);

public:
    Vector3 get_relativeVelocity() const { return m_RelativeVelocity; }
    sr::Ref<Rigidbody> get_rigidbody() const { return m_Rigidbody; }
    sr::Ref<Collider> get_collider() const { return m_Collider; }
    sr::Ref<sr::Array<ContactPoint>> get_contacts() const { return m_Contacts; }
    // The body's game object when there is a live body, else the collider's
    // (a null collider then raises the null-reference exception).
    sr::Ref<GameObject> get_gameObject() const;
};

}  // namespace OrvanEngine
