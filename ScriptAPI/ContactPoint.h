#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// One point of a collision, as the receiving side sees it: the world point,
// the normal and the two colliders touching there (the receiver's first).
struct ContactPoint {
    SR_STRUCT_IN("OrvanEngine", ContactPoint);

public:
    SR_FIELD(Vector3, m_Point);
    SR_FIELD(Vector3, m_Normal);
    SR_FIELD(sr::Ref<Collider>, m_ThisCollider);
    SR_FIELD(sr::Ref<Collider>, m_OtherCollider);

public:
    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    sr::Ref<Collider> get_thisCollider() const { return m_ThisCollider; }
    sr::Ref<Collider> get_otherCollider() const { return m_OtherCollider; }
};

}  // namespace OrvanEngine
