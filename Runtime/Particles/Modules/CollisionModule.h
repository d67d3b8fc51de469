#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Camera/BitField.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Player/Modules/IRaycast.h"

class ParticleSystem;
class ParticleStorage;
class VoxelCollisionCache;
struct ParticleSystemSettings;
struct ParticleSystemRuntime;

// A particle's collision candidate of one update: a plane (distance the
// largest float for none), whether a raycast without cache found it, and
// the collider's and its body's instance IDs (-1 unknown, 0 planes).
struct CollisionCandidate {
    Vector3f normal;
    float distance;
    uint8_t exact;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
    bool Has() const { return distance != 3.4028235e38f; }
};

// Collisions with up to six planes or with the world.
class CollisionModule : public ParticleSystemModule {
public:
    static constexpr int kMaxPlanes = 6;
    enum { kTypePlanes = 0, kTypeWorld = 1 };
    enum { kQualityHigh = 0, kQualityMedium = 1, kQualityLow = 2 };

    CollisionModule();
    ~CollisionModule();
    CollisionModule(const CollisionModule&) = delete;
    CollisionModule& operator=(const CollisionModule&) = delete;
    int32_t type = kTypePlanes;
    PPtr<Transform> planes[kMaxPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    uint32_t collidesWith = 0xFFFFFFFFu;
    int32_t quality = kQualityHigh;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

    // Main thread, before the update: the assigned planes in simulation space.
    void PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRuntime& state);
    static void FreePlanes(ParticleSystemRuntime& state);
    // After a step moved the particles [first, count): finds the collisions
    // along each particle's last step, reflects, shortens lives and kills
    // the slow and the dead (through the system, death sub-emitters first).
    void Update(ParticleSystem& system, const ParticleSystemSettings& settings, ParticleSystemRuntime& state,
                ParticleStorage& particles, size_t first, float dt);
    const VoxelCollisionCache& GetCache() const { return *m_Cache; }

    void CheckConsistency() {
        auto clamp = [](float& v, float lo, float hi) { v = v < lo ? lo : (v > hi ? hi : v); };
        clamp(dampen, 0.0f, 1.0f);
        clamp(bounce, 0.0f, 2.0f);
        clamp(energyLossOnCollision, 0.0f, 1.0f);
        if (!(particleRadius >= 0.01f)) particleRadius = 0.01f;
    }

    ORVAN_PARTICLE_MODULE_TYPE(CollisionModule, 76, true)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static constexpr const char* kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2",
                                                                "plane3", "plane4", "plane5"};
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        for (int i = 0; i < kMaxPlanes; ++i) transfer.Transfer(planes[i], kPlaneNames[i]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        BitField mask{collidesWith};
        transfer.Transfer(mask, "collidesWith");
        if constexpr (TransferFunction::IsReading()) collidesWith = mask.m_Bits;
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
        transfer.Align();
    }

private:
    void DetectPlaneCollisions(const ParticleSystemRuntime& state, const ParticleStorage& particles, size_t first);
    // Returns the number of rays cast; the cache lookups are counted out.
    int DetectWorldCollisions(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                              const ParticleStorage& particles, size_t first, size_t windowStart, int budget,
                              float dt, bool useCache, IRaycast& raycast, int& lookups);
    void ResolveCollisions(ParticleSystem& system, const ParticleSystemSettings& settings,
                           const ParticleSystemRuntime& state, ParticleStorage& particles, size_t first, float dt);
    void ReflectParticle(ParticleSystem& system, const ParticleSystemSettings& settings,
                         const ParticleSystemRuntime& state, ParticleStorage& particles, size_t i,
                         const Vector3f& contact, const CollisionCandidate& candidate, const Vector3f& velocity);

    std::unique_ptr<VoxelCollisionCache> m_Cache;
    // Reused from update to update: no allocation per particle once grown.
    std::vector<CollisionCandidate> m_Candidates;
    std::vector<RaycastSegment> m_Segments;
    std::vector<BatchedRaycastHit> m_Hits;
};
