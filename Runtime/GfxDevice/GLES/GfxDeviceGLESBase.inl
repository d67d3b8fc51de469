#pragma once
// The shared member definitions of GfxDeviceGLESBase. Only a device's own
// .cpp includes this, followed by the explicit instantiation for its state.
#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCacheGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESBase.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TexEnv.h"

namespace gles_device_detail {

// A combiner set: the stage count and the caller's stage descriptions.
struct TextureCombinersGLES {
    int count = 0;
    const TextureCombinerStage* stages = nullptr;
};

inline Vector4f ToVector(const float c[4]) { return Vector4f(c[0], c[1], c[2], c[3]); }

inline Matrix4x4f InverseOrIdentity(const Matrix4x4f& m) {
    Matrix4x4f out;
    if (!m.InvertAffine(out)) out.SetIdentity();
    return out;
}

inline void ScaleUpperColumns(Matrix4x4f& m, float scale) {
    for (int i = 0; i < 12; ++i) m[i] *= scale;
}

}  // namespace gles_device_detail

// --- State

template <class State>
void GfxDeviceGLESBase<State>::SetUpRendererGLES(GfxDeviceRenderer renderer) {
    SetRenderer(renderer);
    SetDeviceFlag(true);
    SetUsesOpenGLTextureCoords(true);
    m_UsesHalfTexelOffset = false;
    m_State.currentBlend = nullptr;
    m_State.currentStencil = nullptr;
    m_State.currentRaster = nullptr;
}

template <class State>
void GfxDeviceGLESBase<State>::ApplyFrontFace() {
    SetFrontFaceGLES(m_State.oddNegativeScale, m_State.revertBackfacing);
}

template <class State>
void GfxDeviceGLESBase<State>::SetColorMask(int mask) {
    if (mask == m_State.colorWriteMask) return;
    gl::GL().ColorMask((mask & 8) ? GL_TRUE : GL_FALSE, (mask & 4) ? GL_TRUE : GL_FALSE,
                       (mask & 2) ? GL_TRUE : GL_FALSE, (mask & 1) ? GL_TRUE : GL_FALSE);
    m_State.colorWriteMask = mask;
}

template <class State>
uint32_t GfxDeviceGLESBase<State>::PrepareClearGLES(uint32_t flags, bool targetHasColor, const float color[4],
                                                    float depth, int stencil) {
    uint32_t bits = 0;
    if ((flags & kGfxClearColor) && targetHasColor) {
        if (m_State.colorWriteMask != 15) {
            SetColorMask(15);
            m_State.currentBlend = nullptr;
        }
        gl::GL().ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    return bits | PrepareDepthStencilClearGLES(m_State, flags, depth, stencil);
}

template <class State>
typename GfxDeviceGLESBase<State>::BlendGLES GfxDeviceGLESBase<State>::TranslateBlendGLES(const GfxBlendState& d) {
    BlendGLES b;
    b.src = int(BlendFactorToGLES(d.srcBlend));
    b.dst = int(BlendFactorToGLES(d.dstBlend));
    b.srcA = int(BlendFactorToGLES(d.srcBlendAlpha));
    b.dstA = int(BlendFactorToGLES(d.dstBlendAlpha));
    b.op = int(BlendOpToGLES(d.blendOp));
    b.opA = int(BlendOpToGLES(d.blendOpAlpha));
    b.off = d.srcBlend == kBlendOne && d.dstBlend == kBlendZero && d.srcBlendAlpha == kBlendOne &&
            d.dstBlendAlpha == kBlendZero;
    return b;
}

template <class State>
const GfxBlendState* GfxDeviceGLESBase<State>::ChangeBlendStateGLES(const DeviceBlendState* state, float alphaRef) {
    const auto* blend = static_cast<const DeviceBlendStateGLES*>(state);
    if (blend == m_State.currentBlend && alphaRef == m_State.alphaRef) return nullptr;
    m_State.currentBlend = blend;
    return blend ? &blend->sourceState : nullptr;
}

template <class State>
void GfxDeviceGLESBase<State>::ApplyBlendGLES(const BlendGLES& b) {
    using gl::GL;
    State& s = m_State;
    if (b.off) {
        if (s.blendEnabled != 0) {
            GL().Disable(GL_BLEND);
            s.blendEnabled = 0;
        }
        return;
    }
    if (b.src != s.srcBlend || b.dst != s.dstBlend || b.srcA != s.srcBlendAlpha || b.dstA != s.dstBlendAlpha) {
        GL().BlendFuncSeparate(GLenum(b.src), GLenum(b.dst), GLenum(b.srcA), GLenum(b.dstA));
        s.srcBlend = b.src;
        s.dstBlend = b.dst;
        s.srcBlendAlpha = b.srcA;
        s.dstBlendAlpha = b.dstA;
    }
    const bool minMax = b.op == GL_MIN_EXT || b.op == GL_MAX_EXT || b.opA == GL_MIN_EXT || b.opA == GL_MAX_EXT;
    if ((b.op != s.blendOp || b.opA != s.blendOpAlpha) && (!minMax || GetGraphicsCaps().supportsBlendMinMax)) {
        GL().BlendEquationSeparate(GLenum(b.op), GLenum(b.opA));
        s.blendOp = b.op;
        s.blendOpAlpha = b.opA;
    }
    if (s.blendEnabled != 1) {
        GL().Enable(GL_BLEND);
        s.blendEnabled = 1;
    }
}

template <class State>
void GfxDeviceGLESBase<State>::ApplyAlphaTestGLES(int function, float alphaRef) {
    using gl::GL;
    if (GetGraphicsCaps().hasAlphaTestQCOM && !(function == m_State.alphaFunc && alphaRef == m_State.alphaRef)) {
        if (function != kFuncDisabled) {
            if (const auto f = GetActiveGLESEntryPoints().AlphaFuncQCOM) f(CompareFunctionToGLES(function), alphaRef);
            GL().Enable(GL_ALPHA_TEST_QCOM);
        } else {
            GL().Disable(GL_ALPHA_TEST_QCOM);
        }
    }
    m_State.alphaFunc = uint8_t(function);
    m_State.alphaRef = alphaRef;
}

template <class State>
DeviceBlendState* GfxDeviceGLESBase<State>::CreateBlendState(const GfxBlendState& d) {
    return CreateBlendStateGLES(m_State, d);
}
template <class State>
DeviceDepthState* GfxDeviceGLESBase<State>::CreateDepthState(const GfxDepthState& d) {
    return CreateDepthStateGLES(m_State, d);
}
template <class State>
DeviceStencilState* GfxDeviceGLESBase<State>::CreateStencilState(const GfxStencilState& d) {
    return CreateStencilStateGLES(m_State, d);
}
template <class State>
DeviceRasterState* GfxDeviceGLESBase<State>::CreateRasterState(const GfxRasterState& d) {
    return CreateRasterStateGLES(m_State, d);
}

template <class State>
void GfxDeviceGLESBase<State>::SetRasterState(const DeviceRasterState* state) {
    using gl::GL;
    State& s = m_State;
    const auto* raster = static_cast<const DeviceRasterStateGLES*>(state);
    s.currentRaster = raster;
    if (!raster) return;
    const GfxRasterState& d = raster->sourceState;
    if (d.cullMode != s.cullMode) {
        if (d.cullMode == kCullOff) {
            GL().Disable(GL_CULL_FACE);
        } else if (d.cullMode == kCullFront || d.cullMode == kCullBack) {
            GL().CullFace(d.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            GL().Enable(GL_CULL_FACE);
        }
        s.cullMode = d.cullMode;
    }
    if (d.slopeScaledDepthBias == s.polygonOffsetFactor && d.depthBias == s.polygonOffsetUnits) return;
    GL().PolygonOffset(d.slopeScaledDepthBias, d.depthBias);
    const bool offset = d.slopeScaledDepthBias != 0.f || d.depthBias != 0.f;
    offset ? GL().Enable(GL_POLYGON_OFFSET_FILL) : GL().Disable(GL_POLYGON_OFFSET_FILL);
    s.polygonOffsetFactor = d.slopeScaledDepthBias;
    s.polygonOffsetUnits = d.depthBias;
}

template <class State>
void GfxDeviceGLESBase<State>::SetDepthState(const DeviceDepthState* state) {
    using gl::GL;
    const auto* depth = static_cast<const DeviceDepthStateGLES*>(state);
    const DeviceDepthStateGLES* previous = m_State.currentDepth;
    if (!depth || depth == previous) return;
    m_State.currentDepth = depth;
    const GfxDepthState& d = depth->sourceState;
    const bool funcChanged = !previous || previous->sourceState.depthFunc != d.depthFunc;
    if (funcChanged && d.depthFunc == kFuncDisabled) {
        GL().Disable(GL_DEPTH_TEST);
    } else if (funcChanged) {
        if (!previous || previous->sourceState.depthFunc == kFuncDisabled) GL().Enable(GL_DEPTH_TEST);
        GL().DepthFunc(depth->glFunc);
    }
    if (!previous || previous->sourceState.depthWrite != d.depthWrite) GL().DepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
}

template <class State>
void GfxDeviceGLESBase<State>::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    using gl::GL;
    const auto* stencil = static_cast<const DeviceStencilStateGLES*>(state);
    if (stencil == m_State.currentStencil && stencilRef == m_State.stencilRef) return;
    m_State.currentStencil = stencil;
    if (!stencil) return;
    const GfxStencilState& d = stencil->sourceState;
    d.stencilEnable ? GL().Enable(GL_STENCIL_TEST) : GL().Disable(GL_STENCIL_TEST);
    // Always there on ES 3; an extension on ES 2.
    if (GetGraphicsCaps().supportsTwoSidedStencil) {
        GL().StencilFuncSeparate(GL_FRONT, stencil->frontFunc, stencilRef, d.readMask);
        GL().StencilOpSeparate(GL_FRONT, stencil->frontFail, stencil->frontZFail, stencil->frontPass);
        GL().StencilFuncSeparate(GL_BACK, stencil->backFunc, stencilRef, d.readMask);
        GL().StencilOpSeparate(GL_BACK, stencil->backFail, stencil->backZFail, stencil->backPass);
    } else {
        GL().StencilFunc(stencil->frontFunc, stencilRef, d.readMask);
        GL().StencilOp(stencil->frontFail, stencil->frontZFail, stencil->frontPass);
    }
    GL().StencilMask(d.writeMask);
    m_State.stencilRef = stencilRef;
}

template <class State>
void GfxDeviceGLESBase<State>::SetRevertBackfacing(bool enable) {
    SetRevertBackfacingGLES(m_State, enable);
}

template <class State>
void GfxDeviceGLESBase<State>::SetNormalizationAndBackface(int normalization, bool backface) {
    SetNormalizationAndBackfaceGLES(m_State, normalization, backface);
}

// --- Matrices

template <class State>
void GfxDeviceGLESBase<State>::SetWorldMatrix(const float matrix[16]) {
    SetWorldMatrixGLES(m_State, matrix);
}
template <class State>
void GfxDeviceGLESBase<State>::SetViewMatrix(const float matrix[16]) {
    SetViewMatrixGLES(m_State, GetBuiltinParamValues(), matrix);
}
template <class State>
void GfxDeviceGLESBase<State>::SetProjectionMatrix(const Matrix4x4f& matrix) {
    SetProjectionMatrixGLES(m_State, GetBuiltinParamValues(), matrix);
}
template <class State>
void GfxDeviceGLESBase<State>::GetWorldViewMatrix(Matrix4x4f& out) {
    out = UpdateWorldViewMatrixGLES(m_State, GetBuiltinParamValues());
}
template <class State>
void GfxDeviceGLESBase<State>::GetViewMatrix(Matrix4x4f& out) const {
    out = GetBuiltinParamValues().GetMatrixParam(kShaderMatView);
}

// --- Fixed-function values

template <class State>
void GfxDeviceGLESBase<State>::SetFFLighting(bool on, bool separateSpecular, int colorMaterial) {
    SetFFLightingGLES(m_State, on, separateSpecular, colorMaterial);
}
template <class State>
void GfxDeviceGLESBase<State>::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                           const float emissive[4], float shininess) {
    SetMaterialGLES(m_State, ambient, diffuse, specular, emissive, shininess);
}
template <class State>
void GfxDeviceGLESBase<State>::SetColor(const float color[4]) {
    std::memcpy(m_State.constantColor, color, sizeof(m_State.constantColor));
    ImmediateColor(color[0], color[1], color[2], color[3]);
}
template <class State>
void GfxDeviceGLESBase<State>::DisableLights(int startLight) {
    DisableLightsGLES(m_State, GetBuiltinParamValues(), startLight);
}
template <class State>
void GfxDeviceGLESBase<State>::SetLight(int light, const GfxVertexLight& data) {
    SetLightGLES(m_State, GetBuiltinParamValues(), light, data);
}
template <class State>
void GfxDeviceGLESBase<State>::SetAmbient(const float ambient[4]) {
    SetAmbientGLES(m_State, GetBuiltinParamValues(), ambient);
}
template <class State>
void GfxDeviceGLESBase<State>::EnableFog(const GfxFogParams& fog) {
    EnableFogGLES(fog);
}
template <class State>
void GfxDeviceGLESBase<State>::DisableFog() {
    DisableFogGLES();
}

// --- Scissor

template <class State>
void GfxDeviceGLESBase<State>::DisableScissor() {
    if (m_State.scissorEnabled == 0) return;
    gl::GL().Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

// --- Combiners and texture transforms

template <class State>
TextureCombinersHandle GfxDeviceGLESBase<State>::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                                        const ShaderPropertySource*) {
    using gles_device_detail::TextureCombinersGLES;
    TextureCombinersHandle handle;
    if (count + 3 >= GetGraphicsCaps().maxVertexAttribs) return handle;
    TextureCombinersGLES* set = ORVAN_NEW(TextureCombinersGLES, kMemGfxDevice);
    set->count = count;
    set->stages = stages;
    handle.object = set;
    return handle;
}

template <class State>
void GfxDeviceGLESBase<State>::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    using gles_device_detail::TextureCombinersGLES;
    ORVAN_DELETE(static_cast<TextureCombinersGLES*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

template <class State>
void GfxDeviceGLESBase<State>::SetTextureCombiners(TextureCombinersHandle combiners,
                                                   const ShaderPropertySource* props) {
    const auto* set = static_cast<const gles_device_detail::TextureCombinersGLES*>(combiners.object);
    if (!set) return;
    const int count = std::clamp(set->count, 0, GetGraphicsCaps().combinerUnitLimit);
    DynamicArray<TexEnvData> textures(kMemTempAlloc);
    DynamicArray<Vector4f> colors(kMemTempAlloc);
    ResolveTextureCombinerStagesGLES(count, set->stages, props, textures, colors);
    SetTextureCombinersThreadable(combiners, textures.data(), colors.data());
}

template <class State>
void GfxDeviceGLESBase<State>::SetTextureCombinersThreadable(TextureCombinersHandle combiners,
                                                             const TexEnvData* textures, const Vector4f* colors) {
    const auto* set = static_cast<const gles_device_detail::TextureCombinersGLES*>(combiners.object);
    if (!set) return;
    const int limit = std::min(GetGraphicsCaps().combinerUnitLimit, int(State::kTextureUnitCount));
    const int n = std::clamp(set->count, 0, limit);
    m_State.unitsInUse = n;
    for (int i = 0; i < n; ++i) {
        const TexEnvData& t = textures[i];
        const auto dim = TextureDimension(t.GetDimension());
        SetTexture(kShaderFragment, i, i, t.textureID, dim, t.mipBias);
        if (i < 8) SetTextureTransform(i, dim, t.GetTexGen(), t.IsIdentityMatrix(), t.matrix.GetPtr());
        TextureUnitStateGLES& u = m_State.textures[i];
        std::memcpy(u.color, &colors[i].x, sizeof(u.color));
        u.colorCombiner = set->stages[i].colorCombiner;
        u.alphaCombiner = set->stages[i].alphaCombiner;
    }
    for (int i = n; i < limit; ++i) {
        m_State.texGenPositionMask &= ~(1u << i);
        m_State.texGenNormalMask &= ~(1u << i);
    }
    m_State.program = nullptr;
    ActivateTextureUnit(0);
}

template <class State>
void GfxDeviceGLESBase<State>::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                                   const float matrix[16]) {
    SetTextureTransformGLES(m_State, unit, dim, texGen, identity, matrix);
}

template <class State>
bool GfxDeviceGLESBase<State>::UnitNeedsTextureMatrix(int unit) const {
    return unit >= 0 && unit < m_State.unitsInUse && !m_State.program && m_State.textures[unit].texGenFromPosition;
}
template <class State>
bool GfxDeviceGLESBase<State>::UnitNeedsTexGen(int unit) const {
    return unit >= 0 && unit < m_State.unitsInUse && !m_State.program && m_State.textures[unit].texGenFromNormal;
}
template <class State>
bool GfxDeviceGLESBase<State>::AnyUnitNeedsTextureMatrix() const {
    return !m_State.program && m_State.texGenPositionMask;
}
template <class State>
bool GfxDeviceGLESBase<State>::AnyUnitNeedsTexGen() const {
    return !m_State.program && m_State.texGenNormalMask;
}

template <class State>
void GfxDeviceGLESBase<State>::ActivateTextureUnit(int unit) {
    if (unit == m_State.activeTextureUnit) return;
    gl::GL().ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    m_State.activeTextureUnit = unit;
}

template <class State>
void GfxDeviceGLESBase<State>::BindTextureUnitGLES(int unit, uint32_t name, TextureDimension dim, uint32_t target) {
    if (target) gl::GL().BindTexture(target, name);
    m_State.unitsInUse = std::max(m_State.unitsInUse, unit + 1);
    TextureUnitStateGLES& u = m_State.textures[unit];
    u.texID = name;
    u.dimension = dim;
    if (u.texGen == -1) u.SetTexGen(0);
    UpdateTexGenMasksGLES(u, unit, m_State.texGenPositionMask, m_State.texGenNormalMask);
}

// --- Programs

template <class State>
void GfxDeviceGLESBase<State>::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                                    const GpuProgramParameters* const params[kShaderTypeCount],
                                                    const uint8_t* const paramsBuffer[kShaderTypeCount]) {
    const int stage = programs[kShaderVertex] ? kShaderVertex : kShaderFragment;
    GpuProgram* program = programs[stage];
    if (program && program->GetImplType() == 6 && params[stage]) {
        m_State.program = static_cast<GlslGpuProgramGLES*>(program);
        m_State.programParams = params[stage];
        const size_t size = size_t(std::max(params[stage]->GetValuesSize(), 0));
        m_State.programValues.Resize(size);
        if (size && paramsBuffer[stage]) std::memcpy(m_State.programValues.data(), paramsBuffer[stage], size);
        return;
    }
    m_State.program = nullptr;
    m_State.programParams = nullptr;
    m_State.programValues.Clear();
}

template <class State>
void GfxDeviceGLESBase<State>::PrepareProgramFogVariant(GpuProgram& program, int fogMode) {
    if (program.GetImplType() != 6 || !m_State.programParams) return;
    // The variant's own parameter set is the one the caller binds with it.
    static_cast<GlslGpuProgramGLES&>(program).PrepareProgramFogVariant(
        std::max(fogMode, 0), const_cast<GpuProgramParameters&>(*m_State.programParams));
}

template <class State>
void GfxDeviceGLESBase<State>::PrepareFixedFunction(FixedFunctionProgramCacheGLES& cache) {
    using gles_device_detail::ToVector;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetVectorParam(kShaderVecFFColor, ToVector(m_State.constantColor));
    const int units = std::min(m_State.unitsInUse, 8);
    for (int i = 0; i < units; ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, ToVector(m_State.textures[i].color));

    const FixedFunctionInputsGLES inputs = GetFixedFunctionInputsGLES(m_State);
    FixedFunctionStateGLES key;
    FillFixedFunctionStateGLES(inputs, GetGLESSharedState().fog.fogMode, key);
    FixedFunctionProgramGLES& program = cache.Get(key);
    program.Apply(values.GetValueTable(), &m_ConstantBuffers);
    UploadBuiltinMatrices(program.GetParams());
}

template <class State>
void GfxDeviceGLESBase<State>::UploadBuiltinMatrices(const GpuProgramParameters& params) {
    using gl::GL;
    using gles_device_detail::InverseOrIdentity;
    using gles_device_detail::ScaleUpperColumns;
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    const Matrix4x4f& world = m_State.worldMatrix;
    const float inverseScale = values.GetInstanceVectorParam(kShaderInstanceVecScale).w;
    const bool scaleNormals = m_State.normalization == 1;
    // A matrix of a uniform block goes to the block's shadow copy, uploaded
    // with the block; a plain uniform is set at once.
    auto put = [&](int slot, const float* data, int floats) {
        const GpuProgramParameters::BuiltinSlot& s = params.GetBuiltinSlot(slot);
        if (s.location < 0) return;
        if (s.cbID >= 0) {
            for (const GpuProgramParameters::ConstantBuffer& cb : params.GetConstantBuffers()) {
                if (cb.m_Name != s.cbID) continue;
                const int index = m_ConstantBuffers.FindAndBind(cb.m_Name, cb.m_BindIndex, cb.m_Size);
                if (index >= 0) m_ConstantBuffers.SetConstant(index, s.location, data, 4 * floats);
                break;
            }
            return;
        }
        if (floats == 9)
            GL().UniformMatrix3fv(s.location, 1, GL_FALSE, data);
        else
            GL().UniformMatrix4fv(s.location, 1, GL_FALSE, data);
    };
    auto wanted = [&](int slot) { return params.GetBuiltinSlot(slot).location >= 0; };

    put(kShaderInstanceMatMVP, (m_State.projectionMatrix * worldView).GetPtr(), 16);
    put(kShaderInstanceMatMV, worldView.GetPtr(), 16);
    if (wanted(kShaderInstanceMatTransMV)) {
        Matrix4x4f t = worldView;
        put(kShaderInstanceMatTransMV, t.Transpose().GetPtr(), 16);
    }
    if (wanted(kShaderInstanceMatInvTransMV)) {
        Matrix4x4f inverse = InverseOrIdentity(worldView);
        if (scaleNormals) ScaleUpperColumns(inverse, inverseScale);
        put(kShaderInstanceMatInvTransMV, inverse.Transpose().GetPtr(), 16);
    }
    put(kShaderInstanceMatM, world.GetPtr(), 16);
    if (wanted(kShaderInstanceMatInvM)) {
        Matrix4x4f inverse = InverseOrIdentity(world);
        if (scaleNormals) ScaleUpperColumns(inverse, inverseScale);
        put(kShaderInstanceMatInvM, inverse.GetPtr(), 16);
    }
    if (wanted(kShaderInstanceMatNormalMatrix)) {
        float n[9] = {worldView[0], worldView[1], worldView[2], worldView[4], worldView[5],
                      worldView[6], worldView[8], worldView[9], worldView[10]};
        if (scaleNormals)
            for (float& v : n) v *= inverseScale;
        put(kShaderInstanceMatNormalMatrix, n, 9);
    }
    const GpuProgramParameters::BuiltinSlot& scale = params.GetBuiltinSlot(GpuProgramParameters::kBuiltinSlotScale);
    if (scale.location >= 0 && scale.cbID < 0) {
        const Vector4f& v = values.GetInstanceVectorParam(kShaderInstanceVecScale);
        switch (scale.cols) {
            case 1: GL().Uniform1fv(scale.location, 1, &v.x); break;
            case 2: GL().Uniform2fv(scale.location, 1, &v.x); break;
            case 3: GL().Uniform3fv(scale.location, 1, &v.x); break;
            default: GL().Uniform4fv(scale.location, 1, &v.x); break;
        }
    }
    for (int unit = 0; unit < 8; ++unit) {
        if (!wanted(kShaderInstanceMatTexture0 + unit)) continue;
        Matrix4x4f m;
        m.SetIdentity();
        if (unit < m_State.unitsInUse) m = CalculateTextureMatrixGLES(m_State.textures[unit], worldView, world);
        put(kShaderInstanceMatTexture0 + unit, m.GetPtr(), 16);
    }
}

// --- Immediate mode

template <class State>
void GfxDeviceGLESBase<State>::ImmediateBegin(GfxPrimitiveType type) {
    m_State.immediate.type = type;
    m_State.immediate.vertices.Clear();
}

template <class State>
void GfxDeviceGLESBase<State>::ImmediateNormal(float x, float y, float z) {
    float* n = m_State.immediate.current.normal;
    n[0] = x;
    n[1] = y;
    n[2] = z;
}

template <class State>
void GfxDeviceGLESBase<State>::ImmediateColor(float r, float g, float b, float a) {
    auto pack = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f); };
    uint8_t* c = m_State.immediate.current.color;
    c[0] = pack(r);
    c[1] = pack(g);
    c[2] = pack(b);
    c[3] = pack(a);
}

template <class State>
void GfxDeviceGLESBase<State>::ImmediateTexCoord(int unit, float x, float y, float z) {
    if (unit < 0 || unit > 7) {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    float* t = m_State.immediate.current.texCoords[unit];
    t[0] = x;
    t[1] = y;
    t[2] = z;
}

template <class State>
void GfxDeviceGLESBase<State>::DeleteTextureGLES(TextureID texture, bool takeSpareName) {
    using gl::GL;
    TextureIDMap& map = GetTextureIDMap();
    const uint32_t name = uint32_t(map.Get(texture.m_ID));
    if (!name) return;
    GetGLESServices().UnregisterGPUAllocation(uint64_t(texture.m_ID));
    GL().DeleteTextures(1, &name);
    if (takeSpareName) {
        GLuint spare = 0;
        GL().GenTextures(1, &spare);
    }
    const int units = std::clamp(GetGraphicsCaps().combinerUnitLimit, 0, int(State::kTextureUnitCount));
    for (int i = 0; i < units; ++i)
        if (m_State.textures[i].texID == name) m_State.textures[i].Reset();
    map.Erase(texture.m_ID);
}

// --- Native textures

template <class State>
void GfxDeviceGLESBase<State>::RegisterNativeTexture(TextureID texture, intptr_t nativeTex) {
    GetTextureIDMap().Assign(texture.m_ID, uint64_t(nativeTex));
}

template <class State>
intptr_t GfxDeviceGLESBase<State>::GetNativeTexturePointerForID(TextureID texture) {
    uint64_t value = 0;
    return GetTextureIDMap().Find(texture.m_ID, value) ? intptr_t(value) : 0;
}

template <class State>
intptr_t GfxDeviceGLESBase<State>::GetNativeTextureID(TextureID texture) {
    return intptr_t(uint32_t(GetTextureIDMap().Get(texture.m_ID)));
}

// --- Frames and threads

template <class State>
void GfxDeviceGLESBase<State>::PresentFrame() {
    GetGLESServices().PresentFrame(GetFrameStatsCurrent());
}

template <class State>
bool GfxDeviceGLESBase<State>::HandleInvalidState() {
    if (GetGLESServices().MustResetContext()) ResetDynamicResources();
    InvalidateState();
    return true;
}

template <class State>
void GfxDeviceGLESBase<State>::FinishRendering() {
    gl::GL().Finish();
}
template <class State>
void GfxDeviceGLESBase<State>::AcquireThreadOwnership() {
    GetGLESServices().MakeContextCurrent();
}
template <class State>
void GfxDeviceGLESBase<State>::ReleaseThreadOwnership() {
    GetGLESServices().ReleaseContext();
}

// --- Operations defined in a line

template <class State>
void GfxDeviceGLESBase<State>::EndPluginEvent() { InvalidateState(); }

template <class State>
void GfxDeviceGLESBase<State>::SetMaxBufferedFrames(int frames) { m_MaxBufferedFrames = frames; }

template <class State>
void GfxDeviceGLESBase<State>::SetInvertProjectionMatrix(bool) {}

template <class State>
void GfxDeviceGLESBase<State>::SetSRGBWrite(bool) {}

template <class State>
bool GfxDeviceGLESBase<State>::GetSRGBWrite() { return false; }

template <class State>
void GfxDeviceGLESBase<State>::SetWireframe(bool) {}

template <class State>
bool GfxDeviceGLESBase<State>::GetWireframe() const { return false; }

template <class State>
void GfxDeviceGLESBase<State>::GetWorldMatrix(Matrix4x4f& out) const { out = m_State.worldMatrix; }

template <class State>
void GfxDeviceGLESBase<State>::GetDeviceProjectionMatrix(Matrix4x4f& out) const { out = m_State.projectionMatrix; }

template <class State>
void GfxDeviceGLESBase<State>::GetProjectionMatrix(Matrix4x4f& out) const { out = m_State.projectionMatrix; }

template <class State>
bool GfxDeviceGLESBase<State>::IsScissorEnabled() const { return m_State.scissorEnabled == 1; }

template <class State>
void GfxDeviceGLESBase<State>::SetTextureName(TextureID, const char*) {}

template <class State>
bool GfxDeviceGLESBase<State>::IsShaderActive(ShaderType) const { return m_State.program != nullptr; }

template <class State>
void GfxDeviceGLESBase<State>::DestroySubProgram(Tintwork::SubProgram*) {}

template <class State>
void GfxDeviceGLESBase<State>::SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) {}

template <class State>
intptr_t GfxDeviceGLESBase<State>::GetNativeTexturePointer(TextureID texture) { return intptr_t(texture.m_ID); }

template <class State>
void GfxDeviceGLESBase<State>::SetNativeTextureObject(TextureID, void*) {}

template <class State>
bool GfxDeviceGLESBase<State>::IsReadyToBeginFrame() { return true; }

template <class State>
bool GfxDeviceGLESBase<State>::IsValidState() { return true; }

template <class State>
void GfxDeviceGLESBase<State>::SetRunsOnWorkerThread(bool) {}

template <class State>
bool GfxDeviceGLESBase<State>::IsCombinerSupported(const TextureCombinerStage&) { return true; }

