#pragma once
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

// The legacy emitter (class 15) that places particles inside an ellipsoid
// around the emitter, or on a shell of it.
class EllipsoidParticleEmitter : public ParticleEmitter {
    ORVAN_DECLARE_OBJECT_CLASS(EllipsoidParticleEmitter, ParticleEmitter)
    ORVAN_DECLARE_TRANSFER

public:
    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass();
    static void ReseedRandom();

    void SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                        size_t first) override;

    Vector3f m_Ellipsoid{1, 1, 1};
    // 0 fills the volume, 1 keeps only the surface.
    float m_MinEmitterRange = 0.0f;

private:
    void InitParticle(Particle& p, const Vector3f& velocity, const Matrix3x3f& rotation, float dt);
};
