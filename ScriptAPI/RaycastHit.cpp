#include "ScriptAPI/RaycastHit.h"

#include "ScriptAPI/PhysicsInternalCalls.h"

namespace OrvanEngine {

static_assert(sizeof(RaycastHit) == 48, "the engine fills hit records by this layout");
static_assert(offsetof(RaycastHit, m_Distance) == 28 && offsetof(RaycastHit, m_Collider) == 40);

sr::Ref<Rigidbody> RaycastHit::get_rigidbody() const {
    if (!m_Collider) return nullptr;
    return sr::Ref<Rigidbody>(PhysicsInternalCalls::Collider_AttachedRigidbody(m_Collider.get()));
}

}  // namespace OrvanEngine
