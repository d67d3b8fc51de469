#pragma once
#include <cmath>

#include "Platform/Physics/PhysicsKitJoints.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Physics/Rigidbody.h"

class Rigidbody;
class Transform;

// What every joint shares (class 57, abstract): ties its game object's
// Rigidbody to a connected body or to the world through one kit joint,
// with the anchor, axis and break limits. The concrete classes choose the
// kit joint type and fill in their own settings. Main thread only.
class Joint : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Joint, Orvan::Component)

public:
    Joint(MemoryLabel label, ObjectCreationMode mode);
    ~Joint() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int kind) override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    virtual void SetEnableCollision(bool enable) = 0;
    // The joint frame in world space.
    virtual void CalculateGlobalFrames(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    // Builds the kit joint or updates the live one.
    virtual void Create() = 0;
    // Recomputes the frames of a live kit joint: bit 0 axes and normals, bit 1 anchors.
    virtual void ApplyFrames(int mask) = 0;

    const Vector3f& GetAxis() const { return m_Axis; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }

    Rigidbody* GetConnectedBody() const;
    int GetConnectedBodyInstanceID() const { return m_ConnectedBody.GetInstanceID(); }
    void SetConnectedBody(PPtr<Rigidbody> body);

    NxJoint* GetKitJoint() const { return m_Joint; }
    // The kit broke and releases the joint itself.
    void ForgetBrokenKitJoint() { m_Joint = nullptr; }
    void ReleaseJoint();

    // The connected anchor in world space; rewrites it when auto-configured.
    Vector3f CalculateConnectedAnchor(bool autoConfigure);
    // Local frames of both actor slots; the own body's go to `ownSlot`.
    void SetupFrames(NxJointDesc& desc, int mask, int ownSlot = 0);
    // Break limits, user data, collision flag, actors and (when needed)
    // frames. False when there is no own body to join.
    bool FinalizeDescription(NxJointDesc& desc, int ownSlot);

protected:
    Transform* ConnectedTransform() const;
    // Reads a simulating kit joint's settings back into the description.
    void ReadBackIfSimulating(NxJointDesc& desc) const;
    // loadFromDesc on the live joint, or a new kit joint from the scene.
    void LoadOrCreate(const NxJointDesc& desc);

    template <class Desc, class Extra>
    void ApplyFramesOf(int mask, Extra extra, int ownSlot = 0);
    template <class Desc, class Extra>
    void SetEnableCollisionOf(bool enable, Extra extra);

    template <class TransferFunction>
    void TransferHead(TransferFunction& transfer, bool withAxis);
    template <class TransferFunction>
    void TransferTail(TransferFunction& transfer);

    PPtr<Rigidbody> m_ConnectedBody;
    Vector3f m_Anchor{0, 0, 0};
    Vector3f m_Axis{1, 0, 0};
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_ConnectedAnchor{0, 0, 0};
    float m_BreakForce = INFINITY;
    float m_BreakTorque = INFINITY;
    bool m_EnableCollision = false;
    NxJoint* m_Joint = nullptr;
    bool m_FramesSet = false;
};

// Holds its body to the connected body or the world (class 138): a D6 joint
// with every motion locked.
class FixedJoint : public Joint {
    ORVAN_DECLARE_OBJECT_CLASS(FixedJoint, Joint)
    ORVAN_DECLARE_TRANSFER

public:
    FixedJoint(MemoryLabel label, ObjectCreationMode mode);
    ~FixedJoint() override;

    void Create() override;
    void ApplyFrames(int mask) override;
    void SetEnableCollision(bool enable) override;
};

bool JointGameObjectActive(const Orvan::Component& component);
// Degrees to radians as the joints convert them.
inline float JointRadians(float degrees) { return (degrees / 360.0f + degrees / 360.0f) * 3.14159274f; }

template <class Desc, class Extra>
void Joint::ApplyFramesOf(int mask, Extra extra, int ownSlot) {
    if (!JointGameObjectActive(*this) || !m_Joint) return;
    Desc desc;
    m_Joint->saveToDesc(desc);
    extra(desc);
    SetupFrames(desc, mask, ownSlot);
    m_Joint->loadFromDesc(desc);
}

template <class Desc, class Extra>
void Joint::SetEnableCollisionOf(bool enable, Extra extra) {
    if (m_Joint) {
        Desc desc;
        m_Joint->saveToDesc(desc);
        extra(desc);
        desc.jointFlags = enable ? (desc.jointFlags | NX_JF_COLLISION_ENABLED) : (desc.jointFlags & ~uint32_t(NX_JF_COLLISION_ENABLED));
        m_Joint->loadFromDesc(desc);
    }
    m_EnableCollision = enable;
}

template <class TransferFunction>
void Joint::TransferHead(TransferFunction& transfer, bool withAxis) {
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kMetaFlagPlainField);
    transfer.Transfer(m_Anchor, "m_Anchor", kMetaFlagPlainField | kMetaFlagVectorValue);
    if (withAxis) transfer.Transfer(m_Axis, "m_Axis", kMetaFlagPlainField | kMetaFlagVectorValue);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", kMetaFlagPlainField);
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", kMetaFlagPlainField | kMetaFlagVectorValue);
}

template <class TransferFunction>
void Joint::TransferTail(TransferFunction& transfer) {
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}
