#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

// Value types that cross the graphics device interface. Numbers are the ones
// stored in shader, material and texture data.

// The renderer type of a device.
enum GfxDeviceRenderer : int {
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES20Second = 10,  // accepted by ES 2 programs, never created
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

// Renderer types a worker thread would be allowed for (bit per type number);
// none of them is ever created.
constexpr uint32_t kGfxThreadableRendererMask = 0x7047;

// Topologies of meshes (their submeshes store it as a 32-bit signed
// integer), batches and immediate mode.
enum GfxPrimitiveType : int {
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// Primitives drawn by `count` indices (or vertices) of a topology; 0 for an
// unknown one.
template <class Count>
constexpr Count GetPrimitiveCount(Count count, int topology) {
    switch (topology) {
        case kPrimitiveTriangles: return count / 3;
        case kPrimitiveTriangleStrip: return count > 2 ? count - 2 : 0;
        case kPrimitiveQuads: return count / 4 * 2;
        case kPrimitiveLines: return count / 2;
        case kPrimitiveLineStrip: return count > 1 ? count - 1 : 0;
        case kPrimitivePoints: return count;
        default: return 0;
    }
}

// Chunk primitives of DynamicVBO::GetChunk.
enum DynamicVBOPrimitive : int {
    kDynamicPrimitiveIndexedTriangles = 0,
    kDynamicPrimitiveTriangleStrip = 1,        // no indices
    kDynamicPrimitiveQuads = 2,                // no indices
    kDynamicPrimitiveIndexedTriangleStrip = 3,
    kDynamicPrimitiveIndexedLines = 4,
    kDynamicPrimitiveIndexedPoints = 5,
    kDynamicPrimitiveTrianglesFromQuads = 6,   // quads already turned into triangle indices
};

// Program stages; index 0 is none, so per-stage arrays hold kShaderTypeCount.
enum ShaderType : int {
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6,
};

enum TextureDimension : int {
    kTexDimUnknown = -1,
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5,
};

enum TextureFilterMode : int { kTexFilterNearest = 0, kTexFilterBilinear = 1, kTexFilterTrilinear = 2 };
enum TextureWrapMode : int { kTexWrapRepeat = 0, kTexWrapClamp = 1 };

// 0 gamma, 1 linear.
enum TextureColorSpace : int { kTexColorSpaceGamma = 0, kTexColorSpaceLinear = 1 };
enum TextureUsageMode : int { kTexUsageNone = 0, kTexUsageLightmapRGBM = 1, kTexUsageNormalmapDXT5nm = 2 };

using TextureFormat = int;
// Render-texture formats: 0 ARGB32, 1 depth, 2 ARGBHalf, 3 shadow map,
// 4 RGB565, 5 ARGB4444, 6 ARGB1555, 7 default, 8 ARGB2101010, 9 default HDR,
// 10 ARGB64, 11 ARGBFloat, 12 RGFloat, 13 RGHalf, 14 RFloat, 15 RHalf, 16 R8,
// 17 ARGBInt, 18 RGInt, 19 RInt, 20 BGRA32.
using RenderTextureFormat = int;
enum : int { kRTFormatARGB32 = 0, kRTFormatDepth = 1, kRTFormatARGBHalf = 2, kRTFormatShadowMap = 3, kRTFormatDefault = 7,
             kRTFormatDefaultHDR = 9, kRTFormatCount = 21 };
// 0 none, 1 16-bit, 2 24-bit (with stencil where supported).
enum DepthBufferFormat : int { kDepthFormatNone = 0, kDepthFormat16 = 1, kDepthFormat24 = 2 };
enum CubemapFace : int { kCubeFaceUnknown = -1, kCubeFacePX = 0 };

// Engine identifier of a device texture. IDs are handed out by
// GfxDevice::CreateTextureID and never reused.
struct TextureID {
    int64_t m_ID = 0;
    TextureID() = default;
    explicit TextureID(int64_t id) : m_ID(id) {}
    bool IsValid() const { return m_ID != 0; }
    friend bool operator==(TextureID, TextureID) = default;
    friend bool operator<(TextureID a, TextureID b) { return a.m_ID < b.m_ID; }
};

using ComputeBufferID = int32_t;

// Pixel rectangle, origin at the bottom left.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

// Render-state enumerations.
enum CompareFunction : int {
    kFuncDisabled = 0, kFuncNever = 1, kFuncLess = 2, kFuncEqual = 3, kFuncLEqual = 4,
    kFuncGreater = 5, kFuncNotEqual = 6, kFuncGEqual = 7, kFuncAlways = 8,
};
enum BlendMode : int {
    kBlendZero = 0, kBlendOne = 1, kBlendDstColor = 2, kBlendSrcColor = 3, kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5, kBlendOneMinusSrcColor = 6, kBlendDstAlpha = 7, kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9, kBlendOneMinusSrcAlpha = 10,
};
enum BlendOp : int { kBlendOpAdd = 0, kBlendOpSub = 1, kBlendOpRevSub = 2, kBlendOpMin = 3, kBlendOpMax = 4 };
enum StencilOp : int {
    kStencilOpKeep = 0, kStencilOpZero = 1, kStencilOpReplace = 2, kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4, kStencilOpInvert = 5, kStencilOpIncrWrap = 6, kStencilOpDecrWrap = 7,
};
enum CullMode : int { kCullOff = 0, kCullFront = 1, kCullBack = 2 };

// Clear flags.
enum : uint32_t { kGfxClearColor = 1, kGfxClearDepth = 2, kGfxClearStencil = 4, kGfxClearAll = 7 };

// Render-state descriptions. Devices cache one state object per distinct
// description (compared bytewise) and never evict it.
struct GfxBlendState {
    int srcBlend = kBlendOne;
    int dstBlend = kBlendZero;
    int srcBlendAlpha = kBlendOne;
    int dstBlendAlpha = kBlendZero;
    int blendOp = kBlendOpAdd;
    int blendOpAlpha = kBlendOpAdd;
    int renderTargetWriteMask = 15;  // bit 3 red, 2 green, 1 blue, 0 alpha
    int alphaTest = kFuncDisabled;
    int alphaToMask = 0;
};
struct GfxDepthState {
    uint8_t depthWrite = 1;
    int depthFunc = kFuncLEqual;
};
struct GfxStencilState {
    uint8_t stencilEnable = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    int stencilFuncFront = kFuncAlways, stencilPassOpFront = kStencilOpKeep, stencilFailOpFront = kStencilOpKeep,
        stencilZFailOpFront = kStencilOpKeep;
    int stencilFuncBack = kFuncAlways, stencilPassOpBack = kStencilOpKeep, stencilFailOpBack = kStencilOpKeep,
        stencilZFailOpBack = kStencilOpKeep;
};
struct GfxRasterState {
    int cullMode = kCullBack;
    float depthBias = 0.f;
    float slopeScaledDepthBias = 0.f;
};

// The cached state objects; devices derive their own with the API values.
struct DeviceBlendState {
    GfxBlendState sourceState;
};
struct DeviceDepthState {
    GfxDepthState sourceState;
};
struct DeviceStencilState {
    GfxStencilState sourceState;
};
struct DeviceRasterState {
    GfxRasterState sourceState;
};

// Fog modes: -1 not known yet, 0 off, 1 linear, 2 exponential, 3 exponential
// squared.
enum FogMode : int { kFogUnknown = -1, kFogDisabled = 0, kFogLinear = 1, kFogExp = 2, kFogExp2 = 3, kFogModeCount = 4 };
struct GfxFogParams {
    int fogMode = kFogDisabled;
    Vector4f color{0.f, 0.f, 0.f, 0.f};
    float start = 0.f;
    float end = 0.f;
    float density = 0.f;
};

// A fixed-function vertex light as SetupVertexLightParams reads it.
struct GfxVertexLight {
    Vector4f position{0.f, 0.f, 0.f, 0.f};       // xyz position, or direction for type 1
    Vector4f spotDirection{0.f, 0.f, 0.f, 0.f};  // xyz
    Vector4f color{0.f, 0.f, 0.f, 0.f};
    float range = 0.f;
    float quadAtten = 0.f;
    float spotAngle = 0.f;  // degrees; 0 or less: no cone
    int type = 0;           // 1 directional
};
enum : int { kLightTypeDirectional = 1 };

// A texture binding resolved for a draw: what ApplyTexEnvData binds.
struct TexEnvData {
    TextureID textureID;
    float mipBias = 0.f;
    uint16_t flags = 0;  // bits 0-3 dimension, 4-7 coordinate generation mode, bit 8 identity matrix
    Matrix4x4f matrix;

    int GetDimension() const { return flags & 0xF; }
    int GetTexGen() const { return (flags >> 4) & 0xF; }
    bool IsIdentityMatrix() const { return (flags & 0x100) != 0; }
    static uint16_t MakeFlags(int dimension, int texGen, bool identity) {
        return uint16_t((dimension & 0xF) | ((texGen & 0xF) << 4) | (identity ? 0x100 : 0));
    }
};
// Bytes one texture binding takes in a program's value stream.
constexpr int kTexEnvValueBytes = 88;
static_assert(sizeof(TexEnvData) <= kTexEnvValueBytes);

// A value given either as a constant (property ID -1) or as a shader property.
struct ShaderFloatRef {
    float value = 0.f;
    int propertyID = -1;
};
// A vector given as a constant, as one vector property (vectorPropertyID), or
// as four float references resolved one by one.
struct ShaderVectorRef {
    ShaderFloatRef components[4];
    int vectorPropertyID = -1;
};

// One fixed-function combiner stage as the shader system describes it.
struct TextureCombinerStage {
    int texturePropertyID = -1;
    ShaderVectorRef constantColor;
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
};

// Opaque device objects handed back by the device.
struct TextureCombinersHandle {
    void* object = nullptr;
    bool IsValid() const { return object != nullptr; }
};
struct ComputeProgramHandle {
    void* object = nullptr;
};
struct ConstantBufferHandle {
    void* object = nullptr;
};

// The device-independent part of a render surface.
struct RenderSurfaceBase {
    TextureID textureID;
    int width = 0;
    int height = 0;
    int samples = 1;
    int dimension = kTexDim2D;
    uint32_t flags = 0;
    bool colorSurface = false;
    bool backBuffer = false;
    bool shouldDiscard = false;
    bool shouldClear = false;
};
// The common fields of a new surface.
inline void SetUpRenderSurface(RenderSurfaceBase& surface, TextureID texture, int width, int height, int samples,
                               int dimension, bool color) {
    surface.textureID = texture;
    surface.width = width;
    surface.height = height;
    surface.samples = samples;
    surface.dimension = dimension;
    surface.colorSurface = color;
}
struct RenderSurfaceHandle {
    RenderSurfaceBase* object = nullptr;
    RenderSurfaceHandle() = default;
    explicit RenderSurfaceHandle(RenderSurfaceBase* surface) : object(surface) {}
    bool IsValid() const { return object != nullptr; }
    friend bool operator==(RenderSurfaceHandle, RenderSurfaceHandle) = default;
};

struct SparseTextureInfo {
    int tileWidth = 1;
    int tileHeight = 1;
};

// 20-byte sprite vertex: position and texture coordinates.
struct SpriteVertex {
    float position[3];
    float uv[2];
};
static_assert(sizeof(SpriteVertex) == 20);
