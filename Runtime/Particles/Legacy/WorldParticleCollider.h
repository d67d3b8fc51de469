#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

// Bounces the legacy particles of its game object's emitter off the physics
// world (class 76): one ray per particle along its last movement.
class WorldParticleCollider : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(WorldParticleCollider, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode);
    void Reset() override;

    // After the animator. Receivers of "OnParticleCollision" run in the
    // middle of the pass: it ends when they destroy the emitter or this
    // collider, and re-reads the array after each message.
    void UpdateCollider(ParticleEmitter& emitter, float dt);

    float m_BounceFactor = 0.5f;
    float m_CollisionEnergyLoss = 0.0f;
    uint32_t m_CollidesWith = 0xFFFFFFFFu;
    bool m_SendCollisionMessage = false;
    float m_MinKillVelocity = 0.0f;
};
