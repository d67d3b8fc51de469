#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/Modules/EmissionModule.h"

class ParticleSystem;

// A system's own stored settings, ahead of its modules. The clamps run after
// every transfer.
struct ParticleSystemSettings {
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;  // 0: a new seed from the process-wide counter on every reseed
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;  // local-space simulation

    void CheckConsistency() {
        lengthInSec = lengthInSec < 0.1f ? 0.1f : (lengthInSec > 100000.0f ? 100000.0f : lengthInSec);
        if (!(lengthInSec == lengthInSec)) lengthInSec = 0.1f;
        if (!(startDelay > 0.0f)) startDelay = 0.0f;
        if (!(speed > 0.0f)) speed = 0.0f;
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
    }
};

// One frame's record of a sub-emitter: its emission settings, start-lifetime
// scalar, delay, duration (the largest float when looping) and the system.
struct SubEmitterRecord {
    EmissionData emission;
    float lifetime = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    ParticleSystem* system = nullptr;
};

// A sub-emission queued by a system updating on a worker, run on the main thread.
struct SubEmitCommand {
    float counterInverse = 0.0f;
    float counterRemainder = 0.0f;
    Vector3f position = Vector3f(0, 0, 0);  // world space
    Vector3f velocity = Vector3f(0, 0, 0);  // world space
    int32_t kind = 0;                       // 0 birth, 1 collision, 2 death
    int32_t index = 0;                      // which sub-emitter of that kind
    int32_t count = 0;
    int32_t byRate = 0;
    float dt = 0.0f;
    float windowStart = 0.0f;
    float age = 0.0f;  // grows with every step after queueing
};

// One wind zone as the external-forces module sees it during an update: its
// world position, forward axis (with the transform's scale), mode, radius and
// current strength. Taken on the main thread before the update.
struct WindZoneRecord {
    Vector3f position = Vector3f(0, 0, 0);
    Vector3f direction = Vector3f(0, 0, 1);
    int32_t mode = 0;
    float radius = 0.0f;
    float strength = 0.0f;
};

// One emitting step recorded in replay mode: its loop time at the end of the
// step, the time it has been alive since, the emission carry after counting,
// the rate particles' spacing (inverse x step), and how many particles it
// started, the first byRate of them from the rate.
struct EmissionBatchRecord {
    float emissionTime = 0.0f;
    float aliveTime = 0.0f;
    float remainder = 0.0f;
    float inverseStep = 0.0f;
    int32_t count = 0;
    int32_t byRate = 0;
};

// A system's state that is never stored.
struct ParticleSystemRuntime {
    float unsimulatedTime = 0.0f;
    float remainingDelay = 0.0f;
    uint8_t isPlaying = 0;
    uint8_t restartPending = 1;
    uint8_t emissionStopped = 0;
    int32_t rayBudget = 0;
    uint8_t isSubEmitter = 0;
    uint8_t queueSubEmits = 0;
    uint8_t supportsReplay = 1;
    uint8_t replayInvalid = 0;
    uint8_t culled = 0;
    double cullTime = 0.0;
    int32_t loopCount = 0;
    Matrix4x4f localToWorld = IdentityMatrix();
    Matrix4x4f worldToLocal = IdentityMatrix();
    Vector3f emitterVelocity = Vector3f(0, 0, 0);
    Vector3f emitterScale = Vector3f(1, 1, 1);
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float loopTime = 0.0f;
    std::vector<SubEmitterRecord> subEmitters[3];  // birth, collision, death
    std::vector<SubEmitCommand> subEmitCommands;
    size_t subEmitCommandCapacity = 0;
    EmissionCounter emission;  // inverse and remainder of the system's own emission
    std::vector<WindZoneRecord> windZones;  // this update's zones (external forces)
    std::vector<EmissionBatchRecord> emissionBatches;  // replay mode
    std::vector<Plane> collisionPlanes;  // this update's planes, simulation space
    int32_t nextRayIndex = 0;            // where the next window of raycasts starts

    // Advances the loop by dt (queued commands age with it).
    void AdvanceTime(const ParticleSystemSettings& settings, float dt);
    void FreeSubEmitterLists();

    static Matrix4x4f IdentityMatrix() {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }
};

// The transform modules apply to values given in another space than the
// simulation's: identity and false when both spaces agree.
bool GetSpaceTransform(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld, Matrix4x4f& out);
// First and second matrices for modules that transform before and after their work.
bool GetSpaceTransformPair(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                           Matrix4x4f& first, Matrix4x4f& second);
// scale and offset mapping the speed range (x, y) to 0 .. 1.
inline void GetRangeScaleOffset(float x, float y, float& scale, float& offset) {
    scale = 1.0f / (y - x);
    offset = -x * scale;
}
