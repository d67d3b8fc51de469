#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevice/GLES20/DeviceStateGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DataBufferGLES30;
class DynamicGLES3VBO;
class GlslGpuProgramGLES;
class GpuProgramParameters;

// The state objects and their orders are those of the OpenGL ES 2 device:
// both devices translate a description to the same GL values.
using DeviceBlendStateGLES30 = DeviceBlendStateGLES20;
using DeviceDepthStateGLES30 = DeviceDepthStateGLES20;
using DeviceStencilStateGLES30 = DeviceStencilStateGLES20;
using DeviceRasterStateGLES30 = DeviceRasterStateGLES20;

// One immediate-mode vertex: position, normal, colour and the coordinates of
// 32 units (412 bytes).
struct ImmediateVertexGLES30 {
    enum { kTexCoordCount = 32 };
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[kTexCoordCount][3];
};
static_assert(sizeof(ImmediateVertexGLES30) == 412);

// The OpenGL ES 3 device's cached GL state. After InvalidateState every
// cache holds a value no setting equals, so the next setter reaches GL.
struct DeviceStateGLES30 {
    enum { kTextureUnitCount = 32, kLightCount = 8 };
    enum : int { kDirtyWorld = 1, kDirtyView = 2, kDirtyProjection = 4 };
    enum { kQuadIndexBufferBytes = 6144 };

    DeviceStateGLES30();

    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    int matrixDirty = 7;

    TextureUnitStateGLES textures[kTextureUnitCount];
    int unitsInUse = 0;
    int activeTextureUnit = -1;
    uint32_t texGenPositionMask = 0;
    uint32_t texGenNormalMask = 0;

    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameters* programParams = nullptr;
    DynamicArray<uint8_t> programValues{kMemDynamicArray};

    RectInt viewport;
    RectInt scissor;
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

    DynamicArray<ImmediateVertexGLES30> immediateVertices{kMemImmediateGeometry};
    ImmediateVertexGLES30 immediateCurrent{};
    int immediateType = 0;
    DataBufferGLES30* quadIndexBuffer = nullptr;  // 512 quads, built on first use

    std::map<GfxBlendState, DeviceBlendStateGLES30, BlendStateLess> blendStates;
    std::map<GfxDepthState, DeviceDepthStateGLES30, DepthStateLess> depthStates;
    std::map<GfxStencilState, DeviceStencilStateGLES30, StencilStateLess> stencilStates;
    std::map<GfxRasterState, DeviceRasterStateGLES30, RasterStateLess> rasterStates;
    const DeviceBlendStateGLES30* currentBlend = nullptr;
    const DeviceDepthStateGLES30* currentDepth = nullptr;
    const DeviceStencilStateGLES30* currentStencil = nullptr;
    int stencilRef = -1;
    const DeviceRasterStateGLES30* currentRaster = nullptr;
};
