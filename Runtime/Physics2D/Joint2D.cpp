#include "Runtime/Physics2D/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

Joint2D::Joint2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

template <class TransferFunction>
void Joint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

ORVAN_DEFINE_TRANSFER(Joint2D)
ORVAN_INSTANTIATE_TRANSFER(Joint2D)

void Joint2D::Reset() {
    Super::Reset();
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (mode == 0 || (mode & kAfterLoadCreatedFromCode)) ReCreate(false);
}

void Joint2D::AddToManager() {
    Super::AddToManager();
    ReCreate(false);
}

void Joint2D::RemoveFromManager() {
    Super::RemoveFromManager();
    DestroyJoint(false);
}

void Joint2D::Deactivate(int kind) {
    DestroyJoint(kind == 2 || kind == 3);
    Super::Deactivate(kind);
}

void Joint2D::ReCreate(bool forgetReferenceAngle) {
    DestroyJoint(forgetReferenceAngle);
    if (IsActive() && GetEnabled()) Create();
}

void Joint2D::DestroyJoint(bool) {
    if (!m_Joint) return;
    if (b2World* world = GetPhysics2DWorld()) world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

b2Body* Joint2D::BodyA() const {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    auto* own = gameObject ? static_cast<Rigidbody2D*>(gameObject->FindComponentOfExactClass(kClassRigidbody2D)) : nullptr;
    if (!own) return nullptr;
    own->Create();
    return own->GetBody();
}

b2Body* Joint2D::BodyB() const {
    if (Rigidbody2D* connected = m_ConnectedRigidBody.Get()) {
        connected->Create();
        return connected->GetBody();
    }
    return GetGroundBody();
}

bool Joint2D::CanCreate() const {
    if (!IsActive()) return false;
    if (Rigidbody2D* connected = m_ConnectedRigidBody.Get())
        if (!connected->GetGameObjectPtr() || !connected->IsActive()) return false;
    return true;
}

void Joint2D::FinalizeCreateJoint(b2JointDef& def) {
    b2World* world = GetPhysics2DWorld();
    if (!world || !IsActive()) return;
    b2Body* a = BodyA();
    b2Body* b = BodyB();
    if (!a || !b) return;
    if (a == b) {
        char text[512];
        std::snprintf(text, sizeof text, "Cannot create 2D joint on '%s' as it connects to itself.\n",
                      GetGameObject().GetName());
        LogMessage(text, 0, __FILE__, __LINE__, kLogWarning, GetInstanceID(), 0);
        return;
    }
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = m_CollideConnected;
    def.userData.pointer = UserPointer(this);
    m_Joint = world->CreateJoint(&def);
    a->SetAwake(true);
    b->SetAwake(true);
}

ORVAN_DEFINE_OBJECT_PRODUCE(Joint2D)

AnchoredJoint2D::AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode) : Joint2D(label, mode) {}

template <class TransferFunction>
void AnchoredJoint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}

ORVAN_DEFINE_TRANSFER(AnchoredJoint2D)
ORVAN_INSTANTIATE_TRANSFER(AnchoredJoint2D)

void AnchoredJoint2D::CheckConsistency() {
    Super::CheckConsistency();
    if (!std::isfinite(m_Anchor.x) || !std::isfinite(m_Anchor.y)) m_Anchor = Vector2f(0, 0);
    if (!std::isfinite(m_ConnectedAnchor.x) || !std::isfinite(m_ConnectedAnchor.y)) m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::Reset() {
    Super::Reset();
    m_Anchor = m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor) {
    m_Anchor = anchor;
    if (m_Joint) ReCreate(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor) {
    m_ConnectedAnchor = anchor;
    if (m_Joint) ReCreate(false);
}

void AnchoredJoint2D::LocalAnchors(b2Vec2& a, b2Vec2& b) const {
    const Vector3f scaleA = GetGameObject().GetTransform().GetLossyScale();
    Vector3f scaleB(1, 1, 1);
    if (Rigidbody2D* connected = m_ConnectedRigidBody.Get())
        if (connected->GetGameObjectPtr()) scaleB = connected->GetGameObject().GetTransform().GetLossyScale();
    a.Set(m_Anchor.x * scaleA.x, m_Anchor.y * scaleA.y);
    b.Set(m_ConnectedAnchor.x * scaleB.x, m_ConnectedAnchor.y * scaleB.y);
}

ORVAN_DEFINE_OBJECT_PRODUCE(AnchoredJoint2D)
