#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

GpuProgram::GpuProgram() = default;
GpuProgram::~GpuProgram() = default;
void GpuProgram::ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) {}

GpuProgramGL::GpuProgramGL() = default;
GpuProgramGL::~GpuProgramGL() = default;

CreateGpuProgramOutput::CreateGpuProgramOutput() = default;

CreateGpuProgramOutput::~CreateGpuProgramOutput() {
    ORVAN_DELETE(m_Params, kMemShader);
    ORVAN_DELETE(m_ShaderErrors, kMemShader);
    ORVAN_DELETE(m_ChannelAssigns, kMemShader);
}

GpuProgramParameters& CreateGpuProgramOutput::CreateParams() {
    if (!m_Params) m_Params = ORVAN_NEW(GpuProgramParameters, kMemShader);
    return *m_Params;
}

ShaderErrors& CreateGpuProgramOutput::CreateShaderErrors() {
    if (!m_ShaderErrors) m_ShaderErrors = ORVAN_NEW(ShaderErrors, kMemShader);
    return *m_ShaderErrors;
}

ChannelAssigns& CreateGpuProgramOutput::CreateChannelAssigns() {
    if (!m_ChannelAssigns) m_ChannelAssigns = ORVAN_NEW(ChannelAssigns, kMemShader);
    return *m_ChannelAssigns;
}

namespace {

GpuProgramCreator s_Creators[kGpuProgramKindCount] = {};

enum ProgramTextKind {
    kTextNeverUsable,   // another API's program
    kTextRetired,       // logged, never usable
    kTextGLES30,
    kTextGLES20,
    kTextMetal,
    kTextUnrecognized,
};

const char* const kOtherAPIPrefixes[] = {
    "!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL",
};
const char* const kOtherPlatformPrefixes[] = {
    "vs_1_1", "vs_2_0", "vs_3_0", "ps_2_0", "ps_3_0", "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11", "vs_4_0",
    "vs_5_0", "ps_dx11", "ps_4_0", "ps_5_0", "gs_4_0", "gs_5_0", "hs_5_0", "ds_5_0",
    "vs_360", "ps_360", "sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps", "sce_vp_psp2", "sce_fp_psp2",
    "sce_vs", "sce_ps", "sce_hs", "sce_ds", "sce_gs",
};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Walks the prefixes in their fixed order; "!!GLES3" before "!!GLES".
ProgramTextKind ClassifyProgramText(const char* text) {
    for (const char* prefix : kOtherAPIPrefixes)
        if (StartsWith(text, prefix)) return kTextNeverUsable;
    if (StartsWith(text, "!!GLES3")) return kTextGLES30;
    if (StartsWith(text, "!!GLES")) return kTextGLES20;
    if (StartsWith(text, "!!ATIfs1.0")) {
        LogMessage("@TODO: found ATIfs1.0 shader; those are not supported anymore", 0, __FILE__, __LINE__, kLogLog,
                   0, 0);
        return kTextRetired;
    }
    for (const char* prefix : kOtherPlatformPrefixes)
        if (StartsWith(text, prefix)) return kTextNeverUsable;
    if (StartsWith(text, "metal_vs") || StartsWith(text, "metal_fs")) return kTextMetal;
    return kTextUnrecognized;
}

int GetExecutingRenderer() {
    return IsGfxDevicePresent() ? GetUnderlyingGfxDevice().GetRenderer() : kGfxRendererNone;
}

bool IsUsableOn(ProgramTextKind kind, int renderer) {
    switch (kind) {
        case kTextGLES30: return renderer == kGfxRendererOpenGLES30;
        case kTextGLES20: return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Second;
        case kTextMetal: return renderer == kGfxRendererMetal;
        case kTextUnrecognized: return true;
        default: return false;
    }
}

GpuProgram* CreateWith(GpuProgramKind kind, const std::string& source, CreateGpuProgramOutput& output) {
    GpuProgramCreator creator = s_Creators[kind];
    return creator ? creator(source, output) : nullptr;
}

}  // namespace

void SetGpuProgramCreator(GpuProgramKind kind, GpuProgramCreator creator) {
    if (kind >= 0 && kind < kGpuProgramKindCount) s_Creators[kind] = creator;
}

GpuProgramCreator GetGpuProgramCreator(GpuProgramKind kind) {
    return kind >= 0 && kind < kGpuProgramKindCount ? s_Creators[kind] : nullptr;
}

bool CheckGpuProgramUsable(const char* source) {
    if (!source) source = "";
    const int renderer = GetExecutingRenderer();
    if (renderer == kGfxRendererNone) return true;
    return IsUsableOn(ClassifyProgramText(source), renderer);
}

GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output) {
    const int renderer = GetExecutingRenderer();
    const ProgramTextKind kind = ClassifyProgramText(source.c_str());
    if (!IsUsableOn(kind, renderer)) return nullptr;
    switch (kind) {
        case kTextGLES30: return CreateWith(kGpuProgramGLES30, source.substr(7), output);
        case kTextGLES20: return CreateWith(kGpuProgramGLES20, source.substr(6), output);
        case kTextMetal: return CreateWith(kGpuProgramMetal, source, output);
        default: break;
    }
    if (source == "!!error") {
        LogMessage("Shader had programs with errors, disabling subshader", 0, __FILE__, __LINE__, kLogError, 0, 0);
    } else if (source.empty()) {
        output.CreateShaderErrors().AddShaderError("Empty program string", -1, false);
    } else {
        output.CreateShaderErrors().AddShaderError(
            "Unrecognized program string: " + source.substr(0, 10) + " ...", -1, false);
    }
    return nullptr;
}
