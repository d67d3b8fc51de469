#pragma once
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystem;

// The systems emitted from this one's particles: at birth, at collisions and
// at death, two slots each.
class SubModule : public ParticleSystemModule {
public:
    enum Kind { kBirth = 0, kCollision = 1, kDeath = 2, kKindCount = 3 };
    static constexpr int kSlotsPerKind = 2;
    static constexpr int kSlotCount = kKindCount * kSlotsPerKind;

    SubModule() : ParticleSystemModule(false) {}
    // Slot order: birth, birth1, collision, collision1, death, death1.
    PPtr<ParticleSystem> slots[kSlotCount];

    // The resolved non-empty targets of one kind in slot order; returns their count.
    int GetSubEmitters(Kind kind, ParticleSystem* out[kSlotsPerKind]) const;
    // Every resolved target of the six slots; returns their count.
    int GetAllSubEmitters(ParticleSystem* out[kSlotCount]) const;
    int GetSubEmitterCount(Kind kind) const;

    ORVAN_PARTICLE_MODULE_TYPE(SubModule, 52, true)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static constexpr const char* kNames[kSlotCount] = {"subEmitterBirth",     "subEmitterBirth1",
                                                           "subEmitterCollision", "subEmitterCollision1",
                                                           "subEmitterDeath",     "subEmitterDeath1"};
        TransferBase(transfer);
        for (int i = 0; i < kSlotCount; ++i) transfer.Transfer(slots[i], kNames[i]);
    }
};
