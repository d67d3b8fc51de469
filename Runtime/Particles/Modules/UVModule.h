#pragma once
#include <cmath>
#include <cstdint>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleRandom.h"

// Texture-sheet animation: a frame position over the particle's life on a
// sheet of tilesX by tilesY frames, the whole sheet or one row.
class UVModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kFrameRandomId = 0x13740583u;
    static constexpr uint32_t kRowRandomId = 0xAF502044u;
    UVModule() : ParticleSystemModule(false) {}

    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = 0;  // 0 whole sheet, 1 single row
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;

    void CheckConsistency() {
        if (animationType < 0) animationType = 0;
        if (animationType > 1) animationType = 1;
        if (tilesX < 2) tilesX = 1;
        if (tilesY < 2) tilesY = 1;
        cycles = float(SaturatingFloatToInt(cycles));
        if (cycles < 2.0f) cycles = 1.0f;
        if (rowIndex > tilesY - 1) rowIndex = tilesY - 1;
        if (rowIndex < 0) rowIndex = 0;
        float s = frameOverTime.scalar;
        s = s > 0.0f ? s : 0.0f;
        frameOverTime.scalar = s < 1.0f ? s : 1.0f;
        frameOverTime.BuildCurves();
    }

    // The sheet positions [from, to): 0 to 1 over the frames of the sheet or of one row.
    void Update(const ParticleStorage& particles, float* frames, size_t from, size_t to);

    ORVAN_PARTICLE_MODULE_TYPE(UVModule, 124, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
};
