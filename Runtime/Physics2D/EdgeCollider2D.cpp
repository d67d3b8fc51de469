#include "Runtime/Physics2D/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics2D/Box2DAdapter.h"

EdgeCollider2D::EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {
    m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
}

template <class TransferFunction>
void EdgeCollider2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}

ORVAN_DEFINE_TRANSFER(EdgeCollider2D)
ORVAN_INSTANTIATE_TRANSFER(EdgeCollider2D)

void EdgeCollider2D::Reset() {
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
}

void EdgeCollider2D::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) return;
    const Vector3f c = bounds.center, e = bounds.extent;
    if (e.x < 5.025e-05f) {
        m_Points = {Vector2f(-0.5f, 0), Vector2f(0.5f, 0)};
        return;
    }
    const Vector2f points[2] = {Vector2f(c.x - e.x, c.y), Vector2f(c.x + e.x, c.y)};
    SetPoints(points, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count) {
    if (count < 2) return false;
    m_Points.assign(points, points + count);
    RecreateCollider(true, nullptr);
    return true;
}

void EdgeCollider2D::Create(Rigidbody2D* ignore) {
    m_Built.clear();
    if (!IsActive() || m_Points.size() < 2) return;
    Matrix4x4f s;
    b2Body* body = ComputeBodyAndShapeMatrix(ignore, s);
    for (const Vector2f& p : m_Points) {
        const Vector2f q = MapShapePoint(s, p.x, p.y);
        if (!m_Built.empty()) {
            const float dx = q.x - m_Built.back().x, dy = q.y - m_Built.back().y;
            if (dx * dx + dy * dy <= 5.025e-05f) continue;
        }
        m_Built.push_back(q);
    }
    if (m_Built.size() < 2) {
        m_Built.clear();
        return;
    }
    // 2.4.1's chains collide on one side only: each segment becomes a
    // two-sided edge of its own, all made in one CreateFixtures.
    std::vector<b2EdgeShape> edges(m_Built.size() - 1);
    std::vector<const b2Shape*> shapes;
    for (size_t i = 0; i + 1 < m_Built.size(); ++i) {
        edges[i].SetTwoSided(b2Vec2(m_Built[i].x, m_Built[i].y), b2Vec2(m_Built[i + 1].x, m_Built[i + 1].y));
        edges[i].m_radius = GetPhysics2DTuning().polygonRadius;
        shapes.push_back(&edges[i]);
    }
    b2FixtureDef def;
    def.shape = shapes.front();
    CreateFixtures(def, body, shapes.data(), int(shapes.size()));
}

ORVAN_DEFINE_OBJECT_PRODUCE(EdgeCollider2D)
