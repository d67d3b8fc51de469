#pragma once
#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/JointSpring.h"

// A tyre's force curve over slip (serialized as "WheelFrictionCurve").
struct WheelFrictionCurve {
    float extremumSlip = 1, extremumValue = 0.02f, asymptoteSlip = 2, asymptoteValue = 0.01f, stiffnessFactor = 1000000;

    bool operator==(const WheelFrictionCurve&) const = default;
    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    static constexpr size_t kMinSerializedByteSize = 20;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(extremumSlip, "extremumSlip", kMetaFlagPlainField);
        transfer.Transfer(extremumValue, "extremumValue", kMetaFlagPlainField);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", kMetaFlagPlainField);
        transfer.Transfer(asymptoteValue, "asymptoteValue", kMetaFlagPlainField);
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", kMetaFlagPlainField);
    }
};

// A ray-cast wheel on its body's actor (class 146): suspension travel and
// spring, wheel mass and two tyre curves. Needs a body; takes no material;
// never a trigger; every change wakes the body.
class WheelCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(WheelCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    WheelCollider(MemoryLabel label, ObjectCreationMode mode);
    ~WheelCollider() override;

    void Reset() override;
    void ResetToDefaults() override;
    void OnAfterLoad(int mode) override;
    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) override;
    void TransformChanged(uint32_t mask) override;
    void UpdateShapeGlobalPose() override;

    void SetCenter(const Vector3f& centre);
    void SetRadius(float radius);
    void SetSuspensionDistance(float distance);
    void SetSuspensionSpring(const JointSpring& spring);
    void SetForwardFriction(const WheelFrictionCurve& curve);
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    void SetMass(float mass);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetRadius() const { return m_Radius; }
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    float GetMass() const { return m_Mass; }
    float GetGlobalRadius() const;
    float GetGlobalSuspensionDistance() const;

private:
    void Wake();

    Vector3f m_Center{0, 0, 0};
    JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 1;
    float m_SuspensionDistance = 0.1f;
    float m_Mass = 1;
};
