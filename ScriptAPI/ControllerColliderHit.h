#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// What "OnControllerColliderHit" hands the script: the moving controller,
// the collider it met, where and facing which way, and the move that met
// it. The engine makes and fills it; scripts only read it.
class ControllerColliderHit : public System::Object {
    SR_CLASS_IN("OrvanEngine", ControllerColliderHit, System::Object);

public:
    SR_FIELD(sr::Ref<Collider>, m_Controller);
    SR_FIELD(sr::Ref<Collider>, m_Collider);
    SR_FIELD(Vector3, m_Point);
    SR_FIELD(Vector3, m_Normal);
    SR_FIELD(Vector3, m_MoveDirection);
    SR_FIELD(float, m_MoveLength);
    SR_FIELD(int32_t, m_Push);

public:
    sr::Ref<Collider> get_controller() const { return m_Controller; }
    sr::Ref<Collider> get_collider() const { return m_Collider; }
    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Vector3 get_moveDirection() const { return m_MoveDirection; }
    float get_moveLength() const { return m_MoveLength; }
    // The hit collider's game object (a null collider raises the null-reference exception).
    sr::Ref<GameObject> get_gameObject() const { return m_Collider->get_gameObject(); }
};

}  // namespace OrvanEngine
