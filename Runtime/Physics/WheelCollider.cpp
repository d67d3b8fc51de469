#include "Runtime/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace {
constexpr float kWakeCounter = 20 * 0.02f;  // 0.39999998 in single precision
NxTireFunctionDesc Kit(const WheelFrictionCurve& c) {
    NxTireFunctionDesc d;
    d.extremumSlip = c.extremumSlip, d.extremumValue = c.extremumValue, d.asymptoteSlip = c.asymptoteSlip;
    d.asymptoteValue = c.asymptoteValue, d.stiffnessFactor = c.stiffnessFactor;
    return d;
}
NxSpringDesc Kit(const JointSpring& s) { return NxSpringDesc{s.spring, s.damper, s.targetPosition}; }
const WheelFrictionCurve kResetCurve{1, 20000, 2, 10000, 1};
}  // namespace

WheelCollider::WheelCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
WheelCollider::~WheelCollider() = default;

template <class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer) {
    // The component's fields, then the wheel's own: no material, no trigger flag.
    Orvan::Component::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainField);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", kMetaFlagPlainField);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", kMetaFlagPlainField);
    transfer.Transfer(m_Mass, "m_Mass", kMetaFlagPlainField);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagBoolean | kMetaFlagInternal);
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(WheelCollider)
ORVAN_INSTANTIATE_TRANSFER(WheelCollider)

void WheelCollider::Reset() {
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_SuspensionSpring = JointSpring{1, 0, 0};
    m_ForwardFriction = kResetCurve;
    m_SidewaysFriction = kResetCurve;
    m_Radius = 1;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1;
}

void WheelCollider::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    float distance = 0.1f;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        SetCenter(bounds.center);
        SetRadius(bounds.extent.y);
        distance = bounds.extent.y * 0.1f;
    } else {
        SetCenter(Vector3f(0, 0, 0));
        SetRadius(1);
    }
    SetSuspensionDistance(distance);
    SetForwardFriction(kResetCurve);
    SetSidewaysFriction(kResetCurve);
}

void WheelCollider::OnAfterLoad(int mode) {
    if (m_Shape) {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::OnAfterLoad(mode);
}

float WheelCollider::GetGlobalRadius() const {
    return std::max(std::fabs(m_Radius * GetGameObject().GetTransform().GetLossyScale().y), 0.00001f);
}
float WheelCollider::GetGlobalSuspensionDistance() const {
    return std::max(std::fabs(m_SuspensionDistance * GetGameObject().GetTransform().GetLossyScale().y), 0.00001f);
}

void WheelCollider::Wake() {
    if (m_Shape) m_Shape->getActor().wakeUp(kWakeCounter);
}

void WheelCollider::Create(Rigidbody* ignore) {
    if (m_Shape) DestroyShape();
    NxWheelShapeDesc desc;
    desc.wheel.radius = GetGlobalRadius();
    desc.wheel.suspensionTravel = GetGlobalSuspensionDistance();
    desc.wheel.suspension = Kit(m_SuspensionSpring);
    desc.wheel.longitudalTireForceFunction = Kit(m_ForwardFriction);
    desc.wheel.lateralTireForceFunction = Kit(m_SidewaysFriction);
    desc.wheel.inverseWheelMass = m_Mass < 0.00001f ? 100000.0f : 1 / m_Mass;
    desc.wheel.wheelFlags = 6;
    desc.materialIndex = 2;
    m_IsTrigger = 0;
    if (!FindNewAttachedRigidbody(ignore)) {
        ErrorStringObject("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    FinalizeCreate(desc, false, ignore);
}

void WheelCollider::ScaleChanged() {
    if (!m_Shape) return;
    NxWheelSetRadius(*m_Shape, GetGlobalRadius());
    NxWheelSetSuspensionTravel(*m_Shape, GetGlobalSuspensionDistance());
    Wake();
}

bool WheelCollider::ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) {
    return ComputeCenteredLocalPose(own, body, m_Center, out);
}

void WheelCollider::UpdateShapeGlobalPose() { SetCenteredGlobalPose(m_Center); }

void WheelCollider::TransformChanged(uint32_t mask) {
    // No re-attachment on a parent change.
    if (!m_Shape) return;
    if (Rigidbody* body = GetAttachedRigidbody()) {
        ColliderPose pose;
        if (ComputeCenteredLocalPose(GetGameObject().GetTransform(), body->GetGameObject().GetTransform(), m_Center, pose))
            m_Shape->setLocalPose(ToKitPose(pose.position, pose.rotation));
    } else {
        SetCenteredGlobalPose(m_Center);
    }
    if (mask & 0x8) ScaleChanged();
    Wake();
}

void WheelCollider::SetCenter(const Vector3f& centre) {
    if (!(m_Center == centre)) m_Center = centre;
    if (!m_Shape) return;
    TransformChanged(3);
    Wake();
}

void WheelCollider::SetRadius(float radius) {
    if (m_Radius != radius) m_Radius = radius;
    if (!m_Shape) return;
    NxWheelSetRadius(*m_Shape, GetGlobalRadius());
    Wake();
}

void WheelCollider::SetSuspensionDistance(float distance) {
    if (m_SuspensionDistance != distance) m_SuspensionDistance = distance;
    if (!m_Shape) return;
    NxWheelSetSuspensionTravel(*m_Shape, GetGlobalSuspensionDistance());
    Wake();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    if (!(m_SuspensionSpring == spring)) m_SuspensionSpring = spring;
    if (!m_Shape) return;
    NxWheelSetSuspension(*m_Shape, Kit(m_SuspensionSpring));
    Wake();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    if (!(m_ForwardFriction == curve)) m_ForwardFriction = curve;
    if (!m_Shape) return;
    NxWheelSetLongitudalTireForceFunction(*m_Shape, Kit(m_ForwardFriction));
    Wake();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    if (!(m_SidewaysFriction == curve)) m_SidewaysFriction = curve;
    if (!m_Shape) return;
    NxWheelSetLateralTireForceFunction(*m_Shape, Kit(m_SidewaysFriction));
    Wake();
}

void WheelCollider::SetMass(float mass) {
    if (m_Mass != mass) m_Mass = std::max(mass, 0.00001f);
    if (!m_Shape) return;
    NxWheelSetInverseWheelMass(*m_Shape, 1 / m_Mass);
    Wake();
}

ORVAN_DEFINE_OBJECT_PRODUCE(WheelCollider)
