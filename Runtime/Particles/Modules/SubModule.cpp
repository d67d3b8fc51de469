#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/ParticleSystem.h"

int SubModule::GetSubEmitters(Kind kind, ParticleSystem* out[kSlotsPerKind]) const {
    int n = 0;
    for (int i = 0; i < kSlotsPerKind; ++i)
        if (ParticleSystem* system = slots[kind * kSlotsPerKind + i].Get()) out[n++] = system;
    return n;
}

int SubModule::GetAllSubEmitters(ParticleSystem* out[kSlotCount]) const {
    int n = 0;
    for (int i = 0; i < kSlotCount; ++i)
        if (ParticleSystem* system = slots[i].Get()) out[n++] = system;
    return n;
}

int SubModule::GetSubEmitterCount(Kind kind) const {
    ParticleSystem* out[kSlotsPerKind];
    return GetSubEmitters(kind, out);
}
