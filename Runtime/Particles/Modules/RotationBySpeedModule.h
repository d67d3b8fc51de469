#pragma once
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"

// Rotation by speed: the speeds range.x to range.y map to curve times 0 to 1.
class RotationBySpeedModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0xDEC4AEA1u;
    RotationBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}
    MinMaxCurve curve;
    Vector2f range;

    // range.y at least range.x + 0.001.
    void CheckConsistency() {
        if (range.y < range.x + 0.001f) range.y = range.x + 0.001f;
    }

    void Update(ParticleStorage& particles, size_t from, size_t to);

    ORVAN_PARTICLE_MODULE_TYPE(RotationBySpeedModule, 108, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range");
    }
};
