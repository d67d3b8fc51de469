#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// One hit of a 3D ray cast, filled by the physics layer. The layout is the
// engine's: point, normal, face index, distance (byte 28), the barycentric
// coordinate within the face and the collider (byte 40); 48 bytes.
struct RaycastHit {
    SR_STRUCT_IN("OrvanEngine", RaycastHit);

public:
    SR_FIELD(Vector3, m_Point);
    SR_FIELD(Vector3, m_Normal);
    SR_FIELD(int32_t, m_FaceID) = 0;
    SR_FIELD(float, m_Distance) = 0.0f;
    SR_FIELD(Vector2, m_UV);
    SR_FIELD(sr::Ref<Collider>, m_Collider);

public:
    Vector3 get_point() const { return m_Point; }
    void set_point(Vector3 value) { m_Point = value; }
    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    sr::Ref<Collider> get_collider() const { return m_Collider; }
    // Null when the collider is null or destroyed; else its attached body.
    sr::Ref<Rigidbody> get_rigidbody() const;
};

}  // namespace OrvanEngine
