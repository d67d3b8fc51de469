#include "Runtime/Physics2D/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"

CircleCollider2D::CircleCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

ORVAN_DEFINE_TRANSFER(CircleCollider2D)
ORVAN_INSTANTIATE_TRANSFER(CircleCollider2D)

void CircleCollider2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Radius = std::isnan(m_Radius) ? 0.0001f : std::clamp(m_Radius, 0.0001f, 1000000.0f);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y)) m_Center = Vector2f(0, 0);
}

void CircleCollider2D::Reset() {
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f(0, 0);
}

void CircleCollider2D::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        m_Radius = std::clamp(std::max(bounds.extent.x, bounds.extent.y), 0.0001f, 1000000.0f);
        m_Center = Vector2f(bounds.center.x, bounds.center.y);
    } else {
        m_Radius = 0.5f;
        m_Center = Vector2f(0, 0);
    }
}

void CircleCollider2D::Create(Rigidbody2D* ignore) {
    if (!IsActive()) return;
    Matrix4x4f s;
    b2Body* body = ComputeBodyAndShapeMatrix(ignore, s);
    const Vector2f centre = MapShapePoint(s, m_Center.x, m_Center.y);
    const Vector3f scale = GetGameObject().GetTransform().GetLossyScale();
    float r = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (std::isnan(r)) r = 0.0001f;
    r = std::clamp(r, 0.0001f, 1000000.0f);
    b2CircleShape shape;
    shape.m_p.Set(centre.x, centre.y);
    shape.m_radius = r;
    b2FixtureDef def;
    def.shape = &shape;
    CreateFixtures(def, body);
}

ORVAN_DEFINE_OBJECT_PRODUCE(CircleCollider2D)
