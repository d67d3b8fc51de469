#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The part of the executing OpenGL ES device's state that the shared GL
// layer reads and writes: the program made current last (so that
// UseGLProgram sends glUseProgram only on a change) and the fog the device
// was given. The device that runs owns the contents; only its thread uses
// them.
struct GLESSharedState {
    static constexpr uint32_t kNoProgram = 0xFFFFFFFFu;  // nothing cached

    uint32_t currentProgram = kNoProgram;
    // fogMode -1 until a fog setting arrives.
    GfxFogParams fog{kFogUnknown, Vector4f(0.f, 0.f, 0.f, 0.f), 0.f, 0.f, 0.f};
};

GLESSharedState& GetGLESSharedState();

// glUseProgram only when the program differs from the cached one.
void UseGLProgram(uint32_t program);
// The next UseGLProgram reaches GL whatever it names.
void InvalidateGLProgramCache();

// The fog parameter vector of the shaders: (density × 1.2011224,
// density × 1.442695, -c, end × c) for linear fog with c = 1 / (end - start)
// (0 when start and end are within 0.0001), the last two 0 for the other
// modes.
Vector4f CalculateFogParamsGLES(int fogMode, float start, float end, float density);
