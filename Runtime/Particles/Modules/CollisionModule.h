#pragma once
#include <cstdint>

#include "Runtime/Camera/BitField.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

// Collisions with up to six planes or with the world.
class CollisionModule : public ParticleSystemModule {
public:
    static constexpr int kMaxPlanes = 6;
    enum { kTypePlanes = 0, kTypeWorld = 1 };
    enum { kQualityHigh = 0, kQualityMedium = 1, kQualityLow = 2 };

    CollisionModule() : ParticleSystemModule(false) {}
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
};
