#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/TexEnv.h"

void SetFogAndAlphaValuesGLES(const GfxFogParams& fog, float alphaRef, BuiltinShaderParamValues& values) {
    if (fog.fogMode > 0) {
        values.SetVectorParam(kShaderVecFFFogColor, fog.color);
        values.SetVectorParam(kShaderVecFFFogParams, CalculateFogParamsGLES(fog.fogMode, fog.start, fog.end, fog.density));
    }
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(alphaRef, alphaRef, alphaRef, alphaRef));
}

uint32_t FindOrMakeTextureNameGLES(TextureID texture) {
    TextureIDMap& map = GetTextureIDMap();
    uint32_t name = uint32_t(map.Get(texture.m_ID));
    if (!name) {
        gl::GL().GenTextures(1, &name);
        map.Assign(texture.m_ID, name);
    }
    return name;
}

void SetSamplerParamsGLES(uint32_t target, int filter, int wrap, int anisoLevel, bool hasMipMaps) {
    using gl::GL;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.supportsAnisotropy)
        GL().TexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::min(caps.anisotropyLimit, anisoLevel)));
    const GLint wrapGL = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GL().TexParameteri(target, GL_TEXTURE_WRAP_S, wrapGL);
    GL().TexParameteri(target, GL_TEXTURE_WRAP_T, wrapGL);
    // A volume wraps (or clamps) across its slices too.
    if (target == GL_TEXTURE_3D) GL().TexParameteri(target, GL_TEXTURE_WRAP_R, wrapGL);
    const int f = (filter == kTexFilterTrilinear && !hasMipMaps) ? kTexFilterBilinear : std::clamp(filter, 0, 2);
    const GLint magnify = f == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    static const GLint kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    GL().TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    GL().TexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMaps ? kMipFilters[f] : magnify);
}

void ResolveTextureCombinerStagesGLES(int count, const TextureCombinerStage* stages, const ShaderPropertySource* props,
                                      DynamicArray<TexEnvData>& textures, DynamicArray<Vector4f>& colors) {
    textures.Resize(size_t(count));
    colors.Resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TextureCombinerStage& stage = stages[i];
        TexEnvData& data = textures[size_t(i)];
        data.matrix.SetIdentity();
        data.flags = TexEnvData::MakeFlags(kTexDim2D, 0, true);
        int source = 0;
        const Tintwork::TexEnv* texEnv = props ? props->GetTexEnv(stage.texturePropertyID, i, source) : nullptr;
        if (texEnv) texEnv->GetData(data);
        Vector4f& color = colors[size_t(i)];
        const ShaderVectorRef& ref = stage.constantColor;
        if (ref.vectorPropertyID != -1 && props) {
            std::memcpy(&color, props->GetVectorValue(ref.vectorPropertyID, source), sizeof(color));
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            const ShaderFloatRef& f = ref.components[c];
            color[c] = f.propertyID != -1 && props ? props->GetFloatValue(f.propertyID, source)[0] : f.value;
        }
    }
}

Matrix4x4f CalculateTextureMatrixGLES(const TextureUnitStateGLES& u, const Matrix4x4f& worldView,
                                      const Matrix4x4f& world) {
    Matrix4x4f m;
    m.SetIdentity();
    switch (u.texGen) {
        case -1:
        case 0:
        case 1:
        case 2:
            if (!u.identityMatrix) m = u.matrix;
            break;
        case 3: m = u.matrix * worldView; break;
        case 4:
        case 5: {
            m = worldView;
            const float x = world[0], y = world[1], z = world[2];
            const float length = std::sqrt(x * x + y * y + z * z);
            if (length > 0.f)
                for (int i = 0; i < 12; ++i) m[i] *= 1.f / length;
            m[12] = m[13] = m[14] = 0.f;
            break;
        }
        default: ErrorString(Format("Unknown TexGen mode %d", u.texGen)); break;
    }
    return m;
}

namespace {
template <size_t N>
uint32_t FromTable(const GLenum (&table)[N], int index, GLenum fallback) {
    return index >= 0 && size_t(index) < N ? table[index] : fallback;
}
}  // namespace

uint32_t CompareFunctionToGLES(int f) {
    // 0 (disabled) never reaches GL as a test; "always" keeps the enum valid.
    static const GLenum kTable[9] = {GL_ALWAYS, GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return FromTable(kTable, f, GL_ALWAYS);
}

uint32_t StencilOpToGLES(int op) {
    static const GLenum kTable[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return FromTable(kTable, op, GL_KEEP);
}

uint32_t BlendFactorToGLES(int f) {
    static const GLenum kTable[11] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR, GL_SRC_COLOR,
                                      GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
    return FromTable(kTable, f, GL_ONE);
}

uint32_t BlendOpToGLES(int op) {
    static const GLenum kTable[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT};
    return FromTable(kTable, op, GL_FUNC_ADD);
}

void EnableFogGLES(const GfxFogParams& fog) { GetGLESSharedState().fog = fog; }

void DisableFogGLES() {
    GfxFogParams& fog = GetGLESSharedState().fog;
    if (fog.fogMode == kFogDisabled) return;
    fog.fogMode = kFogDisabled;
    fog.density = 0.f;
}

void SetFrontFaceGLES(bool oddNegativeScale, bool revertBackfacing) {
    gl::GL().FrontFace(oddNegativeScale == revertBackfacing ? GL_CW : GL_CCW);
}

void ResetSharedFogAndProgramGLES() {
    GLESSharedState& shared = GetGLESSharedState();
    shared.fog.fogMode = kFogUnknown;
    shared.fog.color = Vector4f(-1.f, -1.f, -1.f, -1.f);
    shared.fog.start = shared.fog.end = shared.fog.density = -1.f;
    InvalidateGLProgramCache();
}

void ResetFixedFunctionBuiltinsGLES(BuiltinShaderParamValues& values) {
    for (int i = kShaderVecFFColor; i <= kShaderVecFFFogParams; ++i) values.SetVectorParam(i, Vector4f(0.f, 0.f, 0.f, 0.f));
}

void ApplyDepthStateOffGLES(bool depthWrite) {
    gl::GL().DepthFunc(GL_NEVER);
    gl::GL().Disable(GL_DEPTH_TEST);
    gl::GL().DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

uint32_t PrepareDepthClearValueGLES(float depth) {
    gl::GL().ClearDepthf(depth);
    return GL_DEPTH_BUFFER_BIT;
}

uint32_t PrepareStencilClearGLES(int stencil) {
    gl::GL().Disable(GL_STENCIL_TEST);
    gl::GL().StencilMask(255);
    gl::GL().ClearStencil(stencil);
    return GL_STENCIL_BUFFER_BIT;
}
