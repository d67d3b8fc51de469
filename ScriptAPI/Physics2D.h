#pragma once
#include <cmath>
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

class Transform;

// A 2D physics body (its members are the 2D module's own).
class Rigidbody2D : public Component {
    SR_CLASS_IN("OrvanEngine", Rigidbody2D, Component);
};

// A 2D physics shape.
class Collider2D : public Component {
    SR_CLASS_IN("OrvanEngine", Collider2D, Component);

public:
    // The body the shape moves with; null for a static shape.
    sr::Ref<Rigidbody2D> get_attachedRigidbody();
};

// One hit of a 2D cast, filled by the 2D physics layer: a position no member
// reads (the casts set it to the hit point), the point (byte 8), the normal
// (byte 16), the distance from the cast's origin (byte 24), the fraction of
// the cast (byte 28) and the collider (byte 32); 40 bytes.
struct RaycastHit2D {
    SR_STRUCT_IN("OrvanEngine", RaycastHit2D);

public:
    SR_FIELD(Vector2, m_Centroid);
    SR_FIELD(Vector2, m_Point);
    SR_FIELD(Vector2, m_Normal);
    SR_FIELD(float, m_Distance) = 0.0f;
    SR_FIELD(float, m_Fraction) = 0.0f;
    SR_FIELD(sr::Ref<Collider2D>, m_Collider);

public:
    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    float get_fraction() const { return m_Fraction; }
    sr::Ref<Collider2D> get_collider() const { return m_Collider; }
    // Null when the collider is null or destroyed; else its attached body.
    sr::Ref<Rigidbody2D> get_rigidbody() const;
    // The body's transform, else the collider's, else null.
    sr::Ref<Transform> get_transform() const;
};

// One point of a 2D collision: the point, the normal and the two colliders
// touching there (the receiver's first).
struct ContactPoint2D {
    SR_STRUCT_IN("OrvanEngine", ContactPoint2D);

public:
    SR_FIELD(Vector2, m_Point);
    SR_FIELD(Vector2, m_Normal);
    SR_FIELD(sr::Ref<Collider2D>, m_Collider);
    SR_FIELD(sr::Ref<Collider2D>, m_OtherCollider);

public:
    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    sr::Ref<Collider2D> get_collider() const { return m_Collider; }
    sr::Ref<Collider2D> get_otherCollider() const { return m_OtherCollider; }
};

// What a 2D collision message hands the script: the other side's body and
// collider, the relative velocity and the contact points. The engine makes
// and fills it; scripts only read it.
class Collision2D : public System::Object {
    SR_CLASS_IN("OrvanEngine", Collision2D, System::Object);

public:
    SR_FIELD(Vector2, m_RelativeVelocity);
    SR_FIELD(sr::Ref<Rigidbody2D>, m_Rigidbody);
    SR_FIELD(sr::Ref<Collider2D>, m_Collider);
    SR_FIELD(sr::Ref<sr::Array<ContactPoint2D>>, m_Contacts);

public:
    Vector2 get_relativeVelocity() const { return m_RelativeVelocity; }
    sr::Ref<Rigidbody2D> get_rigidbody() const { return m_Rigidbody; }
    sr::Ref<Collider2D> get_collider() const { return m_Collider; }
    sr::Ref<sr::Array<ContactPoint2D>> get_contacts() const { return m_Contacts; }
};

// The 2D physics world's queries. Depths bound the z of the shapes taken.
class Physics2D : public System::Object {
    SR_CLASS_IN("OrvanEngine", Physics2D, System::Object);

public:
    static constexpr int32_t kDefaultRaycastLayers = -5;

    // The cast call itself; writes the record only on a hit.
    static int32_t Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                    float minDepth, float maxDepth, RaycastHit2D& hit);
    // The first hit; a record with a null collider and zero fields on a miss.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                int32_t layerMask = kDefaultRaycastLayers) {
        return Raycast(origin, direction, distance, layerMask, -INFINITY, INFINITY);
    }
    static sr::Ref<sr::Array<RaycastHit2D>> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                                       int32_t layerMask = kDefaultRaycastLayers);
    // The hits of a 3D ray through the 2D world, written into the caller's
    // array; the number written.
    static int32_t GetRayIntersectionNonAlloc(const Ray& ray, const sr::Ref<sr::Array<RaycastHit2D>>& results,
                                              float distance = INFINITY, int32_t layerMask = kDefaultRaycastLayers);
    // A collider containing the point, or null.
    static sr::Ref<Collider2D> OverlapPoint(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
};

// Adds the 2D physics classes to the engine's image.
void AddPhysics2DClasses(sr::Image& engine);

}  // namespace OrvanEngine
