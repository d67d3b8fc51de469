#include "Runtime/Physics2D/BoxCollider2D.h"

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
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics2D/Box2DAdapter.h"

BoxCollider2D::BoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

ORVAN_DEFINE_TRANSFER(BoxCollider2D)
ORVAN_INSTANTIATE_TRANSFER(BoxCollider2D)

void BoxCollider2D::CheckConsistency() {
    Super::CheckConsistency();
    if (!std::isfinite(m_Size.x) || !std::isfinite(m_Size.y)) m_Size = Vector2f(1, 1);
    else m_Size = Vector2f(std::max(m_Size.x, 0.0001f), std::max(m_Size.y, 0.0001f));
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y)) m_Center = Vector2f(0, 0);
}

void BoxCollider2D::Reset() {
    Super::Reset();
    m_Size = Vector2f(1, 1);
    m_Center = Vector2f(0, 0);
}

void BoxCollider2D::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        m_Size = Vector2f(2 * bounds.extent.x, 2 * bounds.extent.y);
        m_Center = Vector2f(bounds.center.x, bounds.center.y);
    } else {
        m_Size = Vector2f(1, 1);
        m_Center = Vector2f(0, 0);
    }
}

void BoxCollider2D::Create(Rigidbody2D* ignore) {
    if (!IsActive()) return;
    Matrix4x4f s;
    b2Body* body = ComputeBodyAndShapeMatrix(ignore, s);
    const float hx = m_Size.x * 0.5f, hy = m_Size.y * 0.5f;
    const float cx = m_Center.x, cy = m_Center.y;
    const Vector2f corners[4] = {MapShapePoint(s, cx - hx, cy - hy), MapShapePoint(s, cx + hx, cy - hy),
                                 MapShapePoint(s, cx + hx, cy + hy), MapShapePoint(s, cx - hx, cy + hy)};
    if (!IsValidPolygonShape(corners, 4)) return;
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) points[i].Set(corners[i].x, corners[i].y);
    b2PolygonShape shape;
    shape.Set(points, 4);
    shape.m_radius = GetPhysics2DTuning().polygonRadius;
    b2FixtureDef def;
    def.shape = &shape;
    CreateFixtures(def, body);
}

ORVAN_DEFINE_OBJECT_PRODUCE(BoxCollider2D)
