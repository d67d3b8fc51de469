#include "Runtime/Particles/ParticleSystemState.h"

void ParticleSystemRuntime::AdvanceTime(const ParticleSystemSettings& settings, float dt) {
    loopTime += dt;
    for (SubEmitCommand& command : subEmitCommands) command.age += dt;
    if (settings.looping) {
        if (loopTime > settings.lengthInSec) {
            loopTime -= settings.lengthInSec;
            loopCount += 1;
        }
    } else if (loopTime > settings.lengthInSec) {
        loopTime = settings.lengthInSec;
    }
}

void ParticleSystemRuntime::FreeSubEmitterLists() {
    for (std::vector<SubEmitterRecord>& list : subEmitters) list.clear();
    subEmitCommands.clear();
    subEmitCommandCapacity = 0;
}

namespace {
Matrix4x4f Inverse(const Matrix4x4f& m) {
    Matrix4x4f out;
    if (!m.InvertAffine(out)) out.SetZero();
    return out;
}
}  // namespace

bool GetSpaceTransform(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld, Matrix4x4f& out) {
    if (simulateInWorld == valuesInWorld) {
        out.SetIdentity();
        return false;
    }
    out = simulateInWorld ? localToWorld : Inverse(localToWorld);
    return true;
}

bool GetSpaceTransformPair(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                           Matrix4x4f& first, Matrix4x4f& second) {
    if (simulateInWorld == valuesInWorld) {
        first.SetIdentity();
        second.SetIdentity();
        return false;
    }
    const Matrix4x4f inverse = Inverse(localToWorld);
    first = simulateInWorld ? localToWorld : inverse;
    second = simulateInWorld ? inverse : localToWorld;
    return true;
}
