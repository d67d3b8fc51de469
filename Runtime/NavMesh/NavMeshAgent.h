#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/NavMesh/Library/CrowdManager.h"

// Puts its game object on the navigation mesh: owns one crowd member while
// enabled, active and on a loaded mesh, sends it to destinations and copies
// its position and heading back into the transform once per frame.
class NavMeshAgent : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum StateFlags : uint8_t {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kWithinStoppingDistance = 4,
        kHasDestination = 32,
    };

    NavMeshAgent(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToDefaults() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // Crowd member.
    void CreateMember();
    void RemoveMember();
    void RefreshMember();
    void RelocateMember();
    void UpdateMemberSettings();
    dtCrowdMemberSettings BuildMemberSettings() const;
    Vector3f GetFootPoint() const;

    // Movement.
    bool SetDestination(const Vector3f& target);
    float GetRemainingDistance() const;
    bool HasPath() const;
    bool IsOnOffMeshLink() const;
    void SetUpdatePosition(bool value);
    void SetBaseOffset(float value);
    void SetRadius(float value);
    void SetHeight(float value);
    dtPolyHandle GetTraversedLink() const;
    void SetTraversedLink(dtPolyHandle handle);

    // Per frame, from the manager.
    void UpdateState();
    void UpdateTransform(float dt);
    void OnTransformChanged(int mask);

    // Manager bookkeeping.
    int& ManagerIndex() { return m_ManagerIndex; }
    int GetMemberIndex() const { return m_MemberIndex; }
    bool HasMember() const { return m_MemberIndex != -1; }
    dtPolyHandle GetTargetPolygon() const { return m_TargetPolygon; }
    void ClearTargetPolygon() { m_TargetPolygon = 0xFFFFFFFFu; }
    uint8_t GetStateFlags() const { return m_StateFlags; }
    float GetHeading() const { return m_Heading; }
    const Vector3f& GetDestination() const { return m_Destination; }
    const Vector3f& GetSteeringTarget() const { return m_SteeringTarget; }

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    int32_t m_ObstacleAvoidanceType = 4;
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int32_t avoidancePriority = 50;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;

private:
    void TeleportToFootPoint();

    Vector3f m_SteeringTarget;
    Vector3f m_Destination;
    float m_Heading;
    int32_t m_MemberIndex = -1;
    int32_t m_ManagerIndex = -1;
    dtPolyHandle m_TargetPolygon = 0xFFFFFFFFu;
    uint8_t m_StateFlags = 0;
    bool m_WritingTransform = false;
};
