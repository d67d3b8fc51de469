#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

class Collider;
class PhysicMaterial;
class Rigidbody;

// One trigger report of a step: the kit's status (1 enter, 2 leave, 4 stay).
struct TriggerRecord {
    int status;
    Collider* trigger;
    Collider* other;
};

struct ContactPointNode {
    Collider* collider0;
    Collider* collider1;
    Vector3f point;
    Vector3f normal;
};

// One contact pair of a step; the parameter of the collision messages.
struct Collision {
    uint32_t events = 0;  // 2 start touch, 4 end touch, 8 touch
    uint8_t side = 0;     // which side the message is being delivered to
    Rigidbody* owner[2] = {nullptr, nullptr};
    Collider* collider[2] = {nullptr, nullptr};
    Vector3f normalForce{0, 0, 0};
    Vector3f frictionForce{0, 0, 0};
    Vector3f relativeVelocity{0, 0, 0};  // first actor's minus the second's
    std::vector<ContactPointNode> points;
};

struct BrokenJointRecord {
    float impulse;
    int jointInstanceID;
};

// A body's pose of the previous fixed step, for interpolation.
struct InterpolationNode {
    Vector3f previousPosition{0, 0, 0};
    Quaternionf previousRotation{0, 0, 0, 1};
    int teleported = 1;
    Rigidbody* body = nullptr;
};

// The owner of the 3D physics world (class 55, manager slot 9): the kit SDK
// and scenes, the default material, the layer collision matrix, and the
// bookkeeping of the fixed step. Main thread only.
class PhysicsManager : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr int kDepthBuckets = 64;
    using DepthBucket = std::list<Rigidbody*>;
    using InterpolationList = std::list<InterpolationNode>;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    void OnAfterLoad(int mode) override;
    void Reset() override;

    // Brings up the kit and fills the hooks; releases it all.
    static void InitializeClass();
    static void CleanupClass();

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    PhysicMaterial* GetDefaultMaterial() const { return m_CachedDefaultMaterial; }
    void SetDefaultMaterial(PhysicMaterial* material);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    void ApplyLayerCollisionMatrix();
    void SetupDefaultMaterial();

    // The main scene's casts: static and dynamic shapes, layer mask as
    // group mask; +infinity reaches the kit as the largest float.
    NxShape* Raycast(const NxRay& ray, uint32_t layerMask, float distance, NxRaycastHit& hit);
    bool RaycastTest(const NxRay& ray, uint32_t layerMask, float distance);
    void RaycastAll(const NxRay& ray, uint32_t layerMask, float distance, NxUserRaycastReport& report);

    // The fixed step and its companions (the player-loop hooks).
    void FixedUpdate();
    void Interpolate();
    // The per-frame pass for a frame `frameOffset` seconds after the last fixed step.
    void Interpolate(float frameOffset, float fixedDelta);
    void SimulateZeroTime();
    void ResetInterpolatedTransforms();
    void DispatchEvents();
    static void RecreateSceneIfEmpty();

    void SetRigidbodyDepth(Rigidbody& body, int depth);
    void RemoveRigidbodyDepth(Rigidbody& body);
    InterpolationList& GetInterpolationList() { return m_Interpolated; }
    bool GetTransformNoticesEnabled() const { return m_TransformNoticesEnabled; }
    // While false the colliders ignore transform changes; `bodies` also
    // silences the rigid bodies (interpolation).
    void SetTransformNoticesEnabled(bool enabled);
    bool GetBodyNoticesEnabled() const { return m_BodyNoticesEnabled; }

    std::vector<TriggerRecord>& GetTriggerRecords() { return m_Triggers; }
    std::list<Collision>& GetContactRecords() { return m_Contacts; }
    std::vector<BrokenJointRecord>& GetBrokenJointRecords() { return m_BrokenJoints; }

private:
    template <class TransferFunction>
    void TransferKitSettings(TransferFunction& transfer);

    Vector3f m_Gravity{0, -9.81f, 0};
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    bool m_RaycastsHitTriggers = true;
    bool m_TransformNoticesEnabled = true;
    bool m_BodyNoticesEnabled = true;
    int m_SolverIterationCount = 6;
    std::vector<uint32_t> m_LayerCollisionMatrix;
    DepthBucket m_Depth[kDepthBuckets];
    InterpolationList m_Interpolated;
    std::vector<TriggerRecord> m_Triggers;
    std::list<Collision> m_Contacts;
    std::vector<BrokenJointRecord> m_BrokenJoints;
};

PhysicsManager* GetPhysicsManagerPtr();
PhysicsManager& GetPhysicsManager();
// Null when the kit failed to load.
NxPhysicsSDK* GetPhysicsSDK();
// The description every physics scene is made from (the main scene's, the
// cloth scenes'); gravity is set on the scene once it exists.
NxSceneDesc MakePhysicsSceneDesc();
NxScene* GetPhysicsScene();
NxScene* GetDormantScene();

// The rigid bodies whose Transform listens are silenced while physics writes.
namespace physics_detail {
inline constexpr float kLargestFloat = 3.4028235e38f;
}
