#include "Runtime/GfxDevice/GLES/GLESSharedState.h"

#include <cmath>

#include "Platform/GL/GLDispatch.h"

GLESSharedState& GetGLESSharedState() {
    static GLESSharedState state;
    return state;
}

void UseGLProgram(uint32_t program) {
    GLESSharedState& state = GetGLESSharedState();
    if (state.currentProgram == program) return;
    gl::GL().UseProgram(program);
    state.currentProgram = program;
}

void InvalidateGLProgramCache() { GetGLESSharedState().currentProgram = GLESSharedState::kNoProgram; }

Vector4f CalculateFogParamsGLES(int fogMode, float start, float end, float density) {
    float c = 0.f;
    if (fogMode == kFogLinear && std::fabs(end - start) > 0.0001f) c = 1.f / (end - start);
    if (fogMode != kFogLinear) return Vector4f(density * 1.2011224f, density * 1.442695f, 0.f, 0.f);
    if (c == 0.f) return Vector4f(density * 1.2011224f, density * 1.442695f, 0.f, 0.f);
    return Vector4f(density * 1.2011224f, density * 1.442695f, -c, end * c);
}
