#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

class ShaderPropertySource;

// What the two OpenGL ES devices do alike with the shared part of their
// state blocks.

// Every cache back to a value no setting equals (the state objects, the
// viewport and the immediate-mode data are each device's own).
inline void ResetCachedStateGLES(DeviceStateGLES& s) {
    s.alphaFunc = 255;
    s.alphaRef = -1.f;
    s.blendEnabled = s.srcBlend = s.dstBlend = s.srcBlendAlpha = s.dstBlendAlpha = s.blendOp = s.blendOpAlpha = -1;
    s.cullMode = -1;
    s.normalization = -1;
    s.scissorEnabled = -1;
    s.matDiffuse = s.matAmbient = s.matSpecular = s.matEmissive = s.ambientLight = Vector4f(-1.f, -1.f, -1.f, -1.f);
    s.matShininess = -1.f;
    s.polygonOffsetFactor = s.polygonOffsetUnits = -1000.f;
    s.colorWriteMask = -1;
    s.stencilRef = -1;
    for (float& c : s.constantColor) c = -1.f;
    s.activeTextureUnit = -1;
    for (TextureUnitStateGLES& u : s.textures) u.Reset();
    s.unitsInUse = 0;
    s.texGenPositionMask = s.texGenNormalMask = 0;
    s.lightsInUse = 0;
    for (int& t : s.lightTypes) t = kLightTypeDirectional;
    s.perVertexColor = 1;
    s.oddNegativeScale = 0;
    s.program = nullptr;
    s.programParams = nullptr;
    s.programValues.Clear();
}

// The fixed-function key's inputs from the device state.
inline FixedFunctionInputsGLES GetFixedFunctionInputsGLES(const DeviceStateGLES& s) {
    FixedFunctionInputsGLES inputs;
    inputs.lighting = s.lightingOn;
    inputs.separateSpecular = s.separateSpecular;
    inputs.colorMaterial = s.colorMaterial;
    inputs.lightCount = s.lightsInUse;
    inputs.lightTypes = s.lightTypes;
    inputs.perVertexColor = s.perVertexColor;
    inputs.unitsInUse = s.unitsInUse;
    inputs.units = s.textures;
    inputs.alphaTestFunction = s.alphaFunc;
    inputs.primitiveType = s.primitiveType;
    return inputs;
}

// The fog colour and parameters while fog is on, and the alpha reference.
void SetFogAndAlphaValuesGLES(const GfxFogParams& fog, float alphaRef, BuiltinShaderParamValues& values);

// The per-draw fixed-function vectors: the material while lighting is on,
// fog colour and parameters while fog is on, the alpha reference.
inline void SetFixedFunctionDrawValuesGLES(const DeviceStateGLES& s, const GfxFogParams& fog,
                                           BuiltinShaderParamValues& values) {
    if (s.lightingOn) {
        values.SetVectorParam(kShaderVecFFMatEmission, s.matEmissive);
        values.SetVectorParam(kShaderVecFFMatAmbient, s.matAmbient);
        values.SetVectorParam(kShaderVecFFMatDiffuse, s.matDiffuse);
        values.SetVectorParam(kShaderVecFFMatSpecular, s.matSpecular);
        const float shininess = s.matShininess;
        values.SetVectorParam(kShaderVecFFMatShininess, Vector4f(shininess, shininess, shininess, shininess));
    }
    SetFogAndAlphaValuesGLES(fog, s.alphaRef, values);
}


// A combiner set's stages resolved against the property source: each
// stage's texture binding and constant colour.
void ResolveTextureCombinerStagesGLES(int count, const TextureCombinerStage* stages, const ShaderPropertySource* props,
                                      DynamicArray<TexEnvData>& textures, DynamicArray<Vector4f>& colors);

// Sets or clears the unit's bit in the position- and normal-based
// coordinate-generation masks from its two flags.
inline void UpdateTexGenMasksGLES(const TextureUnitStateGLES& u, int unit, uint32_t& positionMask, uint32_t& normalMask) {
    const uint32_t bit = 1u << unit;
    positionMask = u.texGenFromPosition ? (positionMask | bit) : (positionMask & ~bit);
    normalMask = u.texGenFromNormal ? (normalMask | bit) : (normalMask & ~bit);
}

// The texture matrix a unit's coordinate generation needs; logs "Unknown
// TexGen mode %d" for modes above 5 and answers identity then.
Matrix4x4f CalculateTextureMatrixGLES(const TextureUnitStateGLES& unit, const Matrix4x4f& worldView,
                                      const Matrix4x4f& world);

// --- GL values of the render-state enumerations (out-of-range values give
// "always", "keep", one / zero and "add").
uint32_t CompareFunctionToGLES(int function);
uint32_t StencilOpToGLES(int op);
uint32_t BlendFactorToGLES(int factor);
uint32_t BlendOpToGLES(int op);

// --- State objects, made once per description and kept in the state block.
inline DeviceBlendState* CreateBlendStateGLES(DeviceStateGLES& s, const GfxBlendState& d) {
    auto [it, made] = s.blendStates.try_emplace(d);
    if (made) it->second.sourceState = d;
    return &it->second;
}
inline DeviceDepthState* CreateDepthStateGLES(DeviceStateGLES& s, const GfxDepthState& d) {
    auto [it, made] = s.depthStates.try_emplace(d);
    if (made) {
        it->second.sourceState = d;
        it->second.glFunc = CompareFunctionToGLES(d.depthFunc);
    }
    return &it->second;
}
inline DeviceStencilState* CreateStencilStateGLES(DeviceStateGLES& s, const GfxStencilState& d) {
    auto [it, made] = s.stencilStates.try_emplace(d);
    if (made) {
        auto& o = it->second;
        o.sourceState = d;
        o.frontFunc = CompareFunctionToGLES(d.stencilFuncFront);
        o.frontFail = StencilOpToGLES(d.stencilFailOpFront);
        o.frontZFail = StencilOpToGLES(d.stencilZFailOpFront);
        o.frontPass = StencilOpToGLES(d.stencilPassOpFront);
        o.backFunc = CompareFunctionToGLES(d.stencilFuncBack);
        o.backFail = StencilOpToGLES(d.stencilFailOpBack);
        o.backZFail = StencilOpToGLES(d.stencilZFailOpBack);
        o.backPass = StencilOpToGLES(d.stencilPassOpBack);
    }
    return &it->second;
}
inline DeviceRasterState* CreateRasterStateGLES(DeviceStateGLES& s, const GfxRasterState& d) {
    auto [it, made] = s.rasterStates.try_emplace(d);
    if (made) it->second.sourceState = d;
    return &it->second;
}

// --- Fixed-function values
inline void SetFFLightingGLES(DeviceStateGLES& s, bool on, bool separateSpecular, int colorMaterial) {
    s.lightingOn = on;
    s.separateSpecular = separateSpecular;
    s.colorMaterial = uint8_t(colorMaterial);
}
inline void SetMaterialGLES(DeviceStateGLES& s, const float ambient[4], const float diffuse[4],
                            const float specular[4], const float emissive[4], float shininess) {
    s.matAmbient = Vector4f(ambient[0], ambient[1], ambient[2], 1.f);
    s.matDiffuse = Vector4f(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    s.matSpecular = Vector4f(specular[0], specular[1], specular[2], 1.f);
    s.matEmissive = Vector4f(emissive[0], emissive[1], emissive[2], 1.f);
    s.matShininess = std::clamp(shininess, 0.f, 1.f) * 128.f;
}
// Lights from startLight on are off: their built-in vectors point along +z
// with no colour.
inline void DisableLightsGLES(DeviceStateGLES& s, BuiltinShaderParamValues& values, int startLight) {
    s.lightsInUse = std::clamp(startLight, 0, GetGraphicsCaps().fixedFunctionLightLimit);
    for (int i = std::max(startLight, 0); i < 4; ++i) {
        values.SetVectorParam(kShaderVecLight0Position + i, Vector4f(0.f, 0.f, 1.f, 0.f));
        values.SetVectorParam(kShaderVecLight0Diffuse + i, Vector4f(0.f, 0.f, 0.f, 0.f));
    }
}
inline void SetLightGLES(DeviceStateGLES& s, BuiltinShaderParamValues& values, int light, const GfxVertexLight& data) {
    if (light < 0 || light > 3) return;
    s.lightTypes[light] = data.type;
    SetupVertexLightParams(values, light, data);
}
inline void SetAmbientGLES(DeviceStateGLES& s, BuiltinShaderParamValues& values, const float ambient[4]) {
    s.ambientLight = Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]);
    values.SetVectorParam(kShaderVecLightModelAmbient, s.ambientLight);
}
void EnableFogGLES(const GfxFogParams& fog);
void DisableFogGLES();

// The GL texture name of the ID; a fresh name is made and entered in the
// texture-ID map when it has none.
uint32_t FindOrMakeTextureNameGLES(TextureID texture);

// The sampling parameters of the texture bound to the target: anisotropy
// (where supported, up to the limit), wrap on both axes, magnification and
// minification (trilinear without mip levels samples bilinearly).
void SetSamplerParamsGLES(uint32_t target, int filter, int wrap, int anisoLevel, bool hasMipMaps);

// Stores a unit's coordinate generation and matrix and keeps the two
// coordinate-generation masks in step.
inline void SetTextureTransformGLES(DeviceStateGLES& s, int unit, int dim, int texGen, bool identity,
                                    const float matrix[16]) {
    if (unit < 0 || unit >= DeviceStateGLES::kTextureUnitCount) return;
    TextureUnitStateGLES& u = s.textures[unit];
    u.SetTexGen(texGen);
    if (matrix) u.matrix.SetFromArray(matrix);
    if (identity || !matrix) u.matrix.SetIdentity();
    u.identityMatrix = identity;
    const Matrix4x4f& m = u.matrix;
    u.projected = dim == kTexDim2D && !identity && (m[3] != 0.f || m[7] != 0.f || m[11] != 0.f || m[15] != 1.f);
    UpdateTexGenMasksGLES(u, unit, s.texGenPositionMask, s.texGenNormalMask);
}

// --- Matrices
inline void SetViewMatrixGLES(DeviceStateGLES& s, BuiltinShaderParamValues& values, const float matrix[16]) {
    s.matrixDirty |= DeviceStateGLES::kDirtyWorld | DeviceStateGLES::kDirtyView;
    const Matrix4x4f view(matrix);
    values.SetMatrixParam(kShaderMatView, view);
    values.SetMatrixParam(kShaderMatViewProj, s.projectionMatrix * view);
    s.worldMatrix.SetIdentity();
}
// view x world, recomputed when either changed.
inline const Matrix4x4f& UpdateWorldViewMatrixGLES(DeviceStateGLES& s, const BuiltinShaderParamValues& values) {
    if (s.matrixDirty & (DeviceStateGLES::kDirtyWorld | DeviceStateGLES::kDirtyView)) {
        s.worldViewMatrix = values.GetMatrixParam(kShaderMatView) * s.worldMatrix;
        s.matrixDirty &= ~(DeviceStateGLES::kDirtyWorld | DeviceStateGLES::kDirtyView);
    }
    return s.worldViewMatrix;
}

inline void SetWorldMatrixGLES(DeviceStateGLES& s, const float matrix[16]) {
    s.worldMatrix.SetFromArray(matrix);
    s.matrixDirty |= DeviceStateGLES::kDirtyWorld;
}
inline void SetProjectionMatrixGLES(DeviceStateGLES& s, BuiltinShaderParamValues& values, const Matrix4x4f& matrix) {
    s.projectionMatrix = matrix;
    values.SetMatrixParam(kShaderMatProj, matrix);
    s.matrixDirty |= DeviceStateGLES::kDirtyProjection;
}

// --- Front faces: clockwise exactly when the odd-negative-scale flag equals
// the revert-backfacing flag.
void SetFrontFaceGLES(bool oddNegativeScale, bool revertBackfacing);
inline void SetRevertBackfacingGLES(DeviceStateGLES& s, bool enable) {
    if (uint8_t(enable) == s.revertBackfacing) return;
    s.revertBackfacing = enable;
    SetFrontFaceGLES(s.oddNegativeScale, s.revertBackfacing);
}
inline void SetNormalizationAndBackfaceGLES(DeviceStateGLES& s, int normalization, bool backface) {
    s.normalization = normalization;
    if (uint8_t(backface) == s.oddNegativeScale) return;
    s.oddNegativeScale = backface;
    SetFrontFaceGLES(s.oddNegativeScale, s.revertBackfacing);
}

// --- Resets shared by InvalidateState and Clear
// The fog of the shared GL state unknown and the program cache forgotten.
void ResetSharedFogAndProgramGLES();
// The fixed-function colour, texture-environment, material and fog vectors
// back to zero.
void ResetFixedFunctionBuiltinsGLES(BuiltinShaderParamValues& values);
// The depth state made current with the test off and writing as given,
// reaching GL at once (glDepthFunc(GL_NEVER), test disabled, mask).
void ApplyDepthStateOffGLES(bool depthWrite);
inline void ResetDepthStateGLES(DeviceStateGLES& s, bool depthWrite) {
    GfxDepthState depth;
    depth.depthWrite = depthWrite ? 1 : 0;
    depth.depthFunc = kFuncDisabled;
    s.currentDepth = static_cast<decltype(s.currentDepth)>(CreateDepthStateGLES(s, depth));
    ApplyDepthStateOffGLES(depthWrite);
}
// The depth and stencil parts of a clear: the states they need set, the
// clear values given; returns their clear bits.
uint32_t PrepareStencilClearGLES(int stencil);
uint32_t PrepareDepthClearValueGLES(float depth);
inline uint32_t PrepareDepthStencilClearGLES(DeviceStateGLES& s, uint32_t flags, float depth, int stencil) {
    uint32_t bits = 0;
    if (flags & kGfxClearDepth) {
        ResetDepthStateGLES(s, true);
        bits |= PrepareDepthClearValueGLES(depth);
    }
    if (flags & kGfxClearStencil) {
        s.currentStencil = nullptr;
        s.stencilRef = -1;
        bits |= PrepareStencilClearGLES(stencil);
    }
    return bits;
}
