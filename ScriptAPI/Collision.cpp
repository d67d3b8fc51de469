#include "ScriptAPI/Collision.h"

namespace OrvanEngine {

sr::Ref<GameObject> Collision::get_gameObject() const {
    if (m_Rigidbody) return m_Rigidbody->get_gameObject();
    return m_Collider->get_gameObject();
}

}  // namespace OrvanEngine
