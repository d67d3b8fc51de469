#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GlslGpuProgramGLES;
class GpuProgramParameters;

// The state objects with the GL values they translate to; both OpenGL ES
// devices translate a description to the same values.
struct DeviceBlendStateGLES : DeviceBlendState {};
struct DeviceDepthStateGLES : DeviceDepthState {
    uint32_t glFunc = 0;
};
struct DeviceStencilStateGLES : DeviceStencilState {
    uint32_t frontFunc = 0, frontFail = 0, frontZFail = 0, frontPass = 0;
    uint32_t backFunc = 0, backFail = 0, backZFail = 0, backPass = 0;
};
struct DeviceRasterStateGLES : DeviceRasterState {};

// Orders of the state-object caches: the whole description, field by field.
struct BlendStateLess {
    bool operator()(const GfxBlendState& a, const GfxBlendState& b) const {
        return std::tie(a.srcBlend, a.dstBlend, a.srcBlendAlpha, a.dstBlendAlpha, a.blendOp, a.blendOpAlpha,
                        a.renderTargetWriteMask, a.alphaTest, a.alphaToMask) <
               std::tie(b.srcBlend, b.dstBlend, b.srcBlendAlpha, b.dstBlendAlpha, b.blendOp, b.blendOpAlpha,
                        b.renderTargetWriteMask, b.alphaTest, b.alphaToMask);
    }
};
struct DepthStateLess {
    bool operator()(const GfxDepthState& a, const GfxDepthState& b) const {
        return std::tie(a.depthWrite, a.depthFunc) < std::tie(b.depthWrite, b.depthFunc);
    }
};
struct StencilStateLess {
    bool operator()(const GfxStencilState& a, const GfxStencilState& b) const {
        return std::tie(a.stencilEnable, a.readMask, a.writeMask, a.stencilFuncFront, a.stencilPassOpFront,
                        a.stencilFailOpFront, a.stencilZFailOpFront, a.stencilFuncBack, a.stencilPassOpBack,
                        a.stencilFailOpBack, a.stencilZFailOpBack) <
               std::tie(b.stencilEnable, b.readMask, b.writeMask, b.stencilFuncFront, b.stencilPassOpFront,
                        b.stencilFailOpFront, b.stencilZFailOpFront, b.stencilFuncBack, b.stencilPassOpBack,
                        b.stencilFailOpBack, b.stencilZFailOpBack);
    }
};
struct RasterStateLess {
    bool operator()(const GfxRasterState& a, const GfxRasterState& b) const {
        return std::tie(a.cullMode, a.depthBias, a.slopeScaledDepthBias) <
               std::tie(b.cullMode, b.depthBias, b.slopeScaledDepthBias);
    }
};

// The GL state both OpenGL ES devices cache; each device's state block adds
// its own immediate-mode data and render-target bookkeeping. Caches hold
// impossible values after InvalidateState so that the next setter reaches GL.
struct DeviceStateGLES {
    enum { kTextureUnitCount = 32, kLightCount = 8 };
    enum : int { kDirtyWorld = 1, kDirtyView = 2, kDirtyProjection = 4 };

    DeviceStateGLES() {
        worldMatrix.SetIdentity();
        projectionMatrix.SetIdentity();
        worldViewMatrix.SetIdentity();
    }

    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    int matrixDirty = 7;

    TextureUnitStateGLES textures[kTextureUnitCount];
    int unitsInUse = 0;
    int activeTextureUnit = -1;
    uint32_t texGenPositionMask = 0;  // units that take the vertex position as coordinates
    uint32_t texGenNormalMask = 0;    // units that take the normal

    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameters* programParams = nullptr;
    DynamicArray<uint8_t> programValues{kMemDynamicArray};

    int scissorEnabled = -1;
    int colorWriteMask = -1;
    int blendEnabled = -1;
    int srcBlend = -1, dstBlend = -1, srcBlendAlpha = -1, dstBlendAlpha = -1;
    int blendOp = -1, blendOpAlpha = -1;
    uint8_t alphaFunc = 255;
    float alphaRef = -1.f;
    int cullMode = -1;
    float polygonOffsetFactor = -1000.f;
    float polygonOffsetUnits = -1000.f;
    uint8_t oddNegativeScale = 0;
    uint8_t revertBackfacing = 0;
    int normalization = -1;

    uint8_t lightingOn = 0;
    uint8_t separateSpecular = 0;
    uint8_t colorMaterial = 0;
    uint8_t perVertexColor = 1;
    int primitiveType = 0;
    int lightTypes[kLightCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    int lightsInUse = 0;
    Vector4f matDiffuse{-1.f, -1.f, -1.f, -1.f};
    Vector4f matAmbient{-1.f, -1.f, -1.f, -1.f};
    Vector4f matSpecular{-1.f, -1.f, -1.f, -1.f};
    Vector4f matEmissive{-1.f, -1.f, -1.f, -1.f};
    Vector4f ambientLight{-1.f, -1.f, -1.f, -1.f};
    float matShininess = -1.f;
    float constantColor[4] = {-1.f, -1.f, -1.f, -1.f};

    std::map<GfxBlendState, DeviceBlendStateGLES, BlendStateLess> blendStates;
    std::map<GfxDepthState, DeviceDepthStateGLES, DepthStateLess> depthStates;
    std::map<GfxStencilState, DeviceStencilStateGLES, StencilStateLess> stencilStates;
    std::map<GfxRasterState, DeviceRasterStateGLES, RasterStateLess> rasterStates;
    const DeviceBlendStateGLES* currentBlend = nullptr;
    const DeviceDepthStateGLES* currentDepth = nullptr;
    const DeviceStencilStateGLES* currentStencil = nullptr;
    int stencilRef = -1;
    const DeviceRasterStateGLES* currentRaster = nullptr;
};
