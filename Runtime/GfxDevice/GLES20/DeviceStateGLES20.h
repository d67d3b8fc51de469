#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DynamicGLES2VBO;
class GlslGpuProgramGLES;
class GpuProgramParameters;

// The state objects with the GL values they translate to.
struct DeviceBlendStateGLES20 : DeviceBlendState {};
struct DeviceDepthStateGLES20 : DeviceDepthState {
    uint32_t glFunc = 0;
};
struct DeviceStencilStateGLES20 : DeviceStencilState {
    uint32_t frontFunc = 0, frontFail = 0, frontZFail = 0, frontPass = 0;
    uint32_t backFunc = 0, backFail = 0, backZFail = 0, backPass = 0;
};
struct DeviceRasterStateGLES20 : DeviceRasterState {};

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

// One immediate-mode vertex: position, normal, colour and the coordinates of
// eight units.
struct ImmediateVertexGLES20 {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[8][3];
};
static_assert(sizeof(ImmediateVertexGLES20) == 124);

struct ImmediateModeGLES20 {
    enum { kQuadIndexCount = 12288, kQuadIndexBufferBytes = 12288, kFlushVertexCount = 2044 };
    DynamicArray<ImmediateVertexGLES20> vertices{kMemImmediateGeometry};
    ImmediateVertexGLES20 current{};
    int type = 0;
    uint16_t quadIndices[kQuadIndexCount];
    uint32_t quadIndexBuffer = 0;

    ImmediateModeGLES20();
};

// The OpenGL ES 2 device's own state. Caches hold impossible values after
// InvalidateState so that the next setter reaches GL.
struct DeviceStateGLES20 {
    enum { kTextureUnitCount = 32, kLightCount = 8 };
    enum : int { kDirtyWorld = 1, kDirtyView = 2, kDirtyProjection = 4 };

    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    int matrixDirty = 7;

    TextureUnitStateGLES textures[kTextureUnitCount];
    int unitsInUse = 0;

    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameters* programParams = nullptr;
    DynamicArray<uint8_t> programValues{kMemDynamicArray};

    int lightTypes[kLightCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    int lightsInUse = 0;
    int primitiveType = 0;
    float alphaRef = -1.f;
    uint8_t colorMaterial = 0;
    uint8_t lightingOn = 0;
    uint8_t separateSpecular = 0;
    uint8_t perVertexColor = 1;
    uint8_t alphaFunc = 255;

    int blendEnabled = -1;
    int srcBlend = -1, dstBlend = -1, srcBlendAlpha = -1, dstBlendAlpha = -1;
    int blendOp = -1, blendOpAlpha = -1;
    int cullMode = -1;
    uint8_t oddNegativeScale = 0;
    uint8_t revertBackfacing = 0;
    int normalization = -1;
    int scissorEnabled = -1;

    Vector4f matDiffuse{-1.f, -1.f, -1.f, -1.f};
    Vector4f matAmbient{-1.f, -1.f, -1.f, -1.f};
    Vector4f matSpecular{-1.f, -1.f, -1.f, -1.f};
    Vector4f matEmissive{-1.f, -1.f, -1.f, -1.f};
    Vector4f ambientLight{-1.f, -1.f, -1.f, -1.f};
    float matShininess = -1.f;

    float polygonOffsetFactor = -1000.f;
    float polygonOffsetUnits = -1000.f;
    int colorWriteMask = -1;
    float constantColor[4] = {-1.f, -1.f, -1.f, -1.f};
    int activeTextureUnit = -1;
    uint32_t texGenPositionMask = 0;  // units that take the vertex position as coordinates
    uint32_t texGenNormalMask = 0;    // units that take the normal

    DynamicGLES2VBO* dynamicVBO = nullptr;

    std::map<GfxBlendState, DeviceBlendStateGLES20, BlendStateLess> blendStates;
    std::map<GfxDepthState, DeviceDepthStateGLES20, DepthStateLess> depthStates;
    std::map<GfxStencilState, DeviceStencilStateGLES20, StencilStateLess> stencilStates;
    std::map<GfxRasterState, DeviceRasterStateGLES20, RasterStateLess> rasterStates;

    const DeviceBlendStateGLES20* currentBlend = nullptr;
    const DeviceDepthStateGLES20* currentDepth = nullptr;
    const DeviceStencilStateGLES20* currentStencil = nullptr;
    int stencilRef = -1;
    const DeviceRasterStateGLES20* currentRaster = nullptr;

    ImmediateModeGLES20 immediate;

    DeviceStateGLES20();
};
