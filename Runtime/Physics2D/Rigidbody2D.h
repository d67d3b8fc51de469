#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Component.h"

class b2Body;
namespace Orvan {
class GameObject;
}

// A pose written into or read from a transform.
struct Pose2D {
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
};

// Puts its game object under the 2D simulation (class 50): owns one dynamic
// or kinematic Box2D body that the colliders of the game object and its
// descendants attach to. Main thread only.
class Rigidbody2D : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Rigidbody2D, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    enum Interpolation : uint8_t { kNone = 0, kInterpolate = 1, kExtrapolate = 2 };

    Rigidbody2D(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int kind) override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Create();
    void DestroyBody(int mode);
    b2Body* GetBody() const { return m_Body; }

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetGravityScale(float value);
    void SetIsKinematic(bool value);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetFixedAngle(bool value);
    void SetSleepingMode(int mode);
    void SetInterpolation(int mode) { m_Interpolate = uint8_t(mode); }
    int GetInterpolation() const { return m_Interpolate; }
    void AddForce(const Vector2f& force);
    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const;  // degrees per second
    bool IsSleeping() const;
    bool HasActiveBody() const;
    void MoveRotation(float targetRadians);
    void EndRotationMove();
    void SavePreviousPose() { previousPose = currentPose, poseValid = true; }
    void ResetNonFinitePose();
    void RecreateJoints();
    void ReattachColliders();
    // The mass rule: the body's mass data from this component, not from the
    // fixture densities alone; also refreshes the springs of its joints.
    void ApplyMassRule();

    void OnTransformChanged(int mask);
    void OnAnimatorMove(void* record);

    // The manager's bookkeeping.
    int depthList = -1;
    bool inInterpolationList = false;
    Pose2D previousPose, lastWrittenPose, currentPose;
    bool writingPose = false;
    bool poseValid = false;
    bool rotationMovePending = false;
    float savedAngularVelocity = 0;  // radians per second
    float restTime = 0;              // seconds slower than the sleep tolerances (SleepRestingIslands)

    float m_Mass = 1;
    float m_LinearDrag = 0;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = 0;
    uint8_t m_SleepingMode = 1;
    uint8_t m_CollisionDetection = 0;

private:
    b2Body* m_Body = nullptr;
};

// The Rigidbody2D a collider on the game object attaches to: its own (not the
// ignored one, on an active game object), else the nearest ancestor's.
Rigidbody2D* FindAttachedRigidbody2D(Orvan::GameObject* gameObject, Rigidbody2D* ignore);

// 2 × atan2(q.z, q.w): the rotation about z of a world rotation.
float ZAngle(const Quaternionf& q);
