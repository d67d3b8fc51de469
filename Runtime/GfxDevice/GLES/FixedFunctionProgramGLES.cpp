#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"

#include <cstdio>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

namespace {
struct AttributeLocation {
    const char* name;
    int location;
};
const AttributeLocation kAttributeLocations[] = {
    {"_glesVertex", 0},          {"_glesColor", 1},           {"_glesNormal", 2},
    {"_glesMultiTexCoord0", 3},  {"_glesMultiTexCoord1", 4},  {"_glesMultiTexCoord2", 5},
    {"_glesMultiTexCoord3", 6},  {"_glesMultiTexCoord4", 7},  {"_glesMultiTexCoord5", 8},
    {"_glesMultiTexCoord6", 9},  {"_glesMultiTexCoord7", 10},
};
}  // namespace

FixedFunctionProgramGLES::FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader) {
    m_Program = GL().CreateProgram();
    CountGLProgramMade();
    const int maxAttribs = GetGraphicsCaps().maxVertexAttribs;
    for (const AttributeLocation& a : kAttributeLocations)
        if (a.location >= 0 && a.location < maxAttribs) GL().BindAttribLocation(m_Program, GLuint(a.location), a.name);
    GL().AttachShader(m_Program, vertexShader);
    GL().AttachShader(m_Program, fragmentShader);
    GL().LinkProgram(m_Program);
    GLint linked = 0;
    GL().GetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (!linked) {
        PrintGLSLLog(m_Program, kGLSLProgram, nullptr);
        GL().DeleteProgram(m_Program);
        m_Program = 0;
        return;
    }
    UseGLProgram(m_Program);
    IntrospectUniforms(m_Program, m_Params, nullptr, false);
    for (int i = 0; i < 8; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "u_sampler%d", i);
        const GLint location = GL().GetUniformLocation(m_Program, name);
        if (location != -1) GL().Uniform1i(location, i);
    }
    if (IsGfxDevicePresent())
        for (const GpuProgramParameters::ConstantBuffer& cb : m_Params.GetConstantBuffers())
            GetUnderlyingGfxDevice().SetConstantBufferInfo(cb.m_Name, cb.m_Size);
    AllocateUniformCache(m_Cache, m_Params, -1, -1);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES() {
    if (m_Program) {
        if (GetGLESSharedState().currentProgram == m_Program) InvalidateGLProgramCache();
        GL().DeleteProgram(m_Program);
    }
    m_Cache.Free();
}

void FixedFunctionProgramGLES::Apply(const float* builtinTable, ConstantBuffersGLES* constantBuffers) {
    UseGLProgram(m_Program);
    if (GetGraphicsCaps().useUniformBuffers && constantBuffers) constantBuffers->ResetBinds();
    if (builtinTable) ApplyBuiltinUniforms(m_Cache, m_Params, builtinTable, nullptr);
}
