#include "Runtime/Physics2D/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace {

void OnTransformChangedHandler(Object* receiver, int, MessageData& data) {
    static_cast<Collider2D*>(receiver)->TransformChanged(data.data.intValue);
}

void OnLayersChangedHandler(Object* receiver, int, MessageData&) { static_cast<Collider2D*>(receiver)->LayersChanged(); }

// A Rigidbody2D whose body the fixtures may go to.
Rigidbody2D* Qualifying(Orvan::GameObject* gameObject, Rigidbody2D* ignore) {
    if (!gameObject) return nullptr;
    auto* r = static_cast<Rigidbody2D*>(gameObject->FindComponentOfExactClass(kClassRigidbody2D));
    return r && r != ignore && gameObject->IsActive() && r->GetBody() ? r : nullptr;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b) {
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.Get(r, k) * b.Get(k, c);
            m.Get(r, c) = sum;
        }
    return m;
}

// The rotation by -theta about z, then the translation.
Matrix4x4f InverseZRotation(float theta, float tx, float ty) {
    Matrix4x4f m;
    m.SetIdentity();
    const float c = std::cos(-theta), s = std::sin(-theta);
    m.Get(0, 0) = c, m.Get(0, 1) = -s, m.Get(1, 0) = s, m.Get(1, 1) = c;
    m.Get(0, 3) = tx, m.Get(1, 3) = ty;
    return m;
}

float Cross(const Vector2f& a, const Vector2f& b) { return a.x * b.y - a.y * b.x; }
Vector2f Sub(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
float LengthSquared(const Vector2f& v) { return v.x * v.x + v.y * v.y; }

}  // namespace

Collider2D::Collider2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Collider2D::~Collider2D() = default;

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Collider2D)
ORVAN_INSTANTIATE_TRANSFER(Collider2D)

void Collider2D::InitializeClass() {
    RegisterMessageHandler(kClassCollider2D, kOnTransformChanged, &OnTransformChangedHandler);
    RegisterMessageHandler(kClassCollider2D, kOnLayersChanged, &OnLayersChangedHandler);
}

void Collider2D::Reset() {
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
}

void Collider2D::SetMaterial(PhysicsMaterial2D* material) { m_Material = PPtr<PhysicsMaterial2D>(material); }

void Collider2D::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (IsActive() && (mode == 0 || mode == kAfterLoadCreatedFromCode || mode == 16)) RecreateCollider(mode == 16, nullptr);
}

void Collider2D::AddToManager() {
    Super::AddToManager();
    if (m_Fixtures.empty()) Create(nullptr);
}

void Collider2D::RemoveFromManager() {
    Super::RemoveFromManager();
    DestroyFixtures(false);
}

void Collider2D::Deactivate(int kind) {
    Super::Deactivate(kind);
    DestroyFixtures(false);
    GetCollisionListener2D()->RemoveColliderContacts(this);
}

b2Body* Collider2D::ComputeBodyAndShapeMatrix(Rigidbody2D* ignore, Matrix4x4f& shape) const {
    Orvan::GameObject& gameObject = GetGameObject();
    Transform& transform = gameObject.GetTransform();
    const Matrix4x4f c = transform.GetLocalToWorldMatrix();
    if (Rigidbody2D* own = Qualifying(&gameObject, ignore)) {
        Matrix4x4f withoutTranslation = c;
        withoutTranslation.Get(0, 3) = withoutTranslation.Get(1, 3) = withoutTranslation.Get(2, 3) = 0;
        shape = Multiply(InverseZRotation(ZAngle(transform.GetRotation()), 0, 0), withoutTranslation);
        return own->GetBody();
    }
    for (Transform* t = transform.GetParent(); t; t = t->GetParent()) {
        Rigidbody2D* r = Qualifying(t->GetGameObjectPtr(), ignore);
        if (!r) continue;
        Vector3f p;
        Quaternionf q;
        t->GetPositionAndRotation(p, q);
        const float theta = ZAngle(q);
        const float cs = std::cos(-theta), sn = std::sin(-theta);
        shape = Multiply(InverseZRotation(theta, -(cs * p.x - sn * p.y), -(sn * p.x + cs * p.y)), c);
        return r->GetBody();
    }
    shape = c;
    return GetGroundBody();
}

void Collider2D::CreateFixtures(b2FixtureDef& def, b2Body* body, const b2Shape* const* shapes, int shapeCount) {
    if (!body || !IsActive() || !GetEnabled()) return;
    PhysicsMaterial2D* material = m_Material.Get();
    if (!material)
        if (const Physics2DSettings* settings = GetPhysics2DSettings()) material = settings->GetDefaultMaterial();
    def.friction = material ? material->friction : 0.4f;
    def.restitution = material ? material->bounciness : 0.0f;
    def.density = 1;
    def.userData.pointer = UserPointer(this);
    def.isSensor = m_IsTrigger;
    def.restitutionThreshold = GetPhysics2DTuning().velocityThreshold;
    if (!shapes) {
        m_Fixtures.push_back(body->CreateFixture(&def));
    } else {
        m_Fixtures.reserve(size_t(shapeCount));
        for (int i = 0; i < shapeCount; ++i) {
            b2FixtureDef piece = def;
            piece.shape = shapes[i];
            m_Fixtures.push_back(body->CreateFixture(&piece));
        }
    }
    if (Rigidbody2D* r = RigidbodyOf(body)) r->ApplyMassRule();
}

void Collider2D::DestroyFixtures(bool reportExit) {
    if (m_Fixtures.empty()) return;
    GetCollisionListener2D()->SetColliderContactState(this, reportExit ? ContactRecord2D::kEnding : ContactRecord2D::kNone);
    b2Body* body = m_Fixtures.front()->GetBody();
    for (b2Fixture* f : m_Fixtures) {
        GetNonDynamicOverlaps().Forget(f);
        f->GetBody()->DestroyFixture(f);
    }
    m_Fixtures.clear();
    m_Fixtures.shrink_to_fit();
    if (Rigidbody2D* r = RigidbodyOf(body)) r->ApplyMassRule();
}

void Collider2D::RecreateCollider(bool reportExit, Rigidbody2D* ignore) {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && gameObject->IsActive()) {
        DestroyFixtures(reportExit && GetEnabled());
        if (GetEnabled()) Create(ignore);
    } else {
        DestroyFixtures(false);
    }
}

void Collider2D::TransformChanged(int mask) {
    Physics2DManager* manager = GetPhysics2DManager();
    if (!IsAddedToManager() || !manager || !manager->GetTransformMessageEnabled()) return;
    if (mask & TransformChangeParent) {
        if (GetAttachedRigidbody() != FindAttachedRigidbody2D(GetGameObjectPtr(), nullptr)) {
            RecreateCollider(true, nullptr);
            return;
        }
    }
    if (mask & (TransformChangeScale | TransformChangePosition | TransformChangeRotation)) RecreateCollider(true, nullptr);
}

void Collider2D::LayersChanged() {
    // Only the first fixture is re-filtered: the contacts of the others keep
    // their filtering until they end.
    if (!m_Fixtures.empty()) m_Fixtures.front()->Refilter();
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    if (m_Fixtures.empty()) return nullptr;
    b2Body* body = m_Fixtures.front()->GetBody();
    return body->GetType() == b2_staticBody ? nullptr : RigidbodyOf(body);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const {
    if (!IsActive()) return false;
    for (b2Fixture* f : m_Fixtures)
        if (f->GetShape()->TestPoint(f->GetBody()->GetTransform(), b2Vec2(point.x, point.y))) return true;
    return false;
}

bool Collider2D::IsValidPolygonShape(const Vector2f* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    Vector2f kept[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            if (LengthSquared(Sub(points[i], kept[j])) < 0.0025f) unique = false;
        if (unique) kept[n++] = points[i];
    }
    if (n < 3) return false;
    // Gift wrapping from the point of largest x (ties: smallest y).
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (kept[i].x > kept[i0].x || (kept[i].x == kept[i0].x && kept[i].y < kept[i0].y)) i0 = i;
    int hull[b2_maxPolygonVertices];
    int m = 0, ih = i0;
    for (;;) {
        if (m >= b2_maxPolygonVertices) return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const Vector2f r = Sub(kept[ie], kept[hull[m]]);
            const Vector2f v = Sub(kept[j], kept[hull[m]]);
            const float c = Cross(r, v);
            if (c < 0 || (c == 0 && LengthSquared(v) > LengthSquared(r))) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;
    float area = 0;
    for (int i = 0; i < m; ++i) {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % m]];
        if (LengthSquared(Sub(b, a)) <= 1.4210855e-14f) return false;
        area += 0.5f * Cross(a, b);
    }
    return std::isfinite(area) && area > 1.1920929e-7f;
}

ORVAN_DEFINE_OBJECT_PRODUCE(Collider2D)
