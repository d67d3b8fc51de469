#pragma once
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

// Ages, colours, pushes, moves, grows and spins the legacy particles of its
// game object's emitter (class 12), called by the emitter each frame; with
// autodestruct it destroys its game object once the emitter is done.
class ParticleAnimator : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(ParticleAnimator, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    enum { kAutodestructOff = 0, kAutodestructOn = 1, kAutodestructSeenParticles = 2 };

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass();
    static void ReseedRandom();

    void UpdateAnimator(ParticleArray& particles, ParticleEmitterInfo& info, float dt);
    bool IsAutodestructDue(const ParticleEmitterInfo& info) const;
    void UpdateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float dt);
    // The script's switch: on always restarts at "no particle seen yet".
    void SetAutodestruct(bool on) { m_Autodestruct = on ? kAutodestructOn : kAutodestructOff; }
    int32_t GetAutodestructState() const { return m_Autodestruct; }

    bool m_DoesAnimateColor = true;
    ColorRGBA32 colorAnimation[5];
    Vector3f worldRotationAxis{0, 0, 0};
    Vector3f localRotationAxis{0, 0, 0};
    float sizeGrow = 0.0f;
    Vector3f rndForce{0, 0, 0};
    Vector3f force{0, 0, 0};
    float damping = 1.0f;
    bool stopSimulation = false;

private:
    int32_t m_Autodestruct = kAutodestructOff;
};
