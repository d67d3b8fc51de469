#pragma once
#include <cstdint>
#include <list>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/RootMotionRecord.h"
#include "Runtime/Physics/PhysicsManager.h"

// A dynamic body of the physics kit (class 54): one kit actor that the
// colliders of its game object and its descendants put their shapes on.
// Keeps its settings, pushes them into the actor and follows Transform
// changes made by anything but physics. Main thread only.
class Rigidbody : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Rigidbody, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr float kWakeCounter = 0.39999998f;  // 0x3ECCCCCC

    Rigidbody(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void OnGameObjectFlagsChanged(uint32_t flags) override;
    void Deactivate(int kind) override;

    static void InitializeClass();
    static void CleanupClass() {}

    NxActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }
    void Create(bool inMainScene);
    void ReleaseActor(bool reattachColliders);
    void UpdatePoseFromTransform();
    void UpdateMassDistribution();
    void UpdateDepthOrder();
    void UpdateInterpolationNode();
    void OnTransformChanged(int mask);

    void SetMass(float mass);
    float GetMass() const;
    void SetDrag(float drag);
    float GetDrag() const;
    void SetAngularDrag(float drag);
    float GetAngularDrag() const;
    void SetUseGravity(bool use);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool IsKinematic() const;
    void SetConstraints(int constraints);
    int GetConstraints() const { return m_Constraints; }
    void SetFreezeRotation(bool freeze);
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetInterpolation(int mode);
    int GetInterpolation() const { return m_Interpolate; }

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetCenterOfMass() const;
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    bool IsSleeping() const;
    // The Animator's root motion ("OnAnimatorMoveBuiltin"): a kinematic body
    // steps there, a dynamic one takes the step as its velocity.
    void OnAnimatorMove(RootMotionRecord& record);
    bool IsKinematicDriven() const { return m_KinematicDriven != 0; }

    // The manager's bookkeeping.
    int depthBucket = -1;
    PhysicsManager::DepthBucket::iterator depthNode;
    InterpolationNode* interpolationNode = nullptr;
    PhysicsManager::InterpolationList::iterator interpolationIterator;

private:
    void MarkTeleported();

    NxActor* m_Actor = nullptr;
    float m_Mass = 1;
    float m_Drag = 0;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;
    int m_AppliedCollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    int m_KinematicDriven = 0;
};

