#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Libraries, functions, vertex descriptors, pipeline and depth-stencil
// states of the host's Metal. A library keeps its source text and finds its
// functions by name; nothing is translated, so the states only carry what
// the encoder's checks compare.
namespace metal {

struct Error {
    std::string localizedDescription;
    std::string localizedFailureReason;
};

enum FunctionType : uint32_t { kFunctionTypeVertex = 1, kFunctionTypeFragment = 2 };

// An entry point of a library: its name, stage and the texture and sampler
// slots its parameter list declares.
class Function {
public:
    Function(std::string name, uint32_t type, std::vector<int> textures, std::vector<int> samplers)
        : m_Name(std::move(name)), m_Type(type), m_Textures(std::move(textures)), m_Samplers(std::move(samplers)) {}
    const std::string& name() const { return m_Name; }
    uint32_t functionType() const { return m_Type; }
    const std::vector<int>& textureSlots() const { return m_Textures; }
    const std::vector<int>& samplerSlots() const { return m_Samplers; }

private:
    std::string m_Name;
    uint32_t m_Type;
    std::vector<int> m_Textures;
    std::vector<int> m_Samplers;
};
using FunctionPtr = std::shared_ptr<Function>;

class Library {
public:
    explicit Library(std::string source) : m_Source(std::move(source)) {}
    const std::string& source() const { return m_Source; }
    // The "vertex" or "fragment" function of that name; null when the text
    // declares none.
    FunctionPtr newFunctionWithName(const std::string& name) const;

private:
    std::string m_Source;
};
using LibraryPtr = std::shared_ptr<Library>;

enum VertexFormat : uint32_t {
    kVertexFormatInvalid = 0,
    kVertexFormatUChar2 = 1,
    kVertexFormatUChar3 = 2,
    kVertexFormatUChar4 = 3,
    kVertexFormatUChar4Normalized = 9,
    kVertexFormatHalf2 = 25,
    kVertexFormatHalf3 = 26,
    kVertexFormatHalf4 = 27,
    kVertexFormatFloat = 28,
    kVertexFormatFloat2 = 29,
    kVertexFormatFloat3 = 30,
    kVertexFormatFloat4 = 31,
};
enum VertexStepFunction : uint32_t { kVertexStepFunctionConstant = 0, kVertexStepFunctionPerVertex = 1 };

struct VertexAttributeDescriptor {
    uint32_t format = kVertexFormatInvalid;
    uint32_t offset = 0;
    int bufferIndex = 0;
};
struct VertexBufferLayoutDescriptor {
    uint32_t stride = 0;
    uint32_t stepFunction = kVertexStepFunctionPerVertex;
    uint32_t stepRate = 1;
};
constexpr int kMaxVertexAttributes = 31;
constexpr int kMaxBufferArguments = 31;

struct VertexDescriptor {
    std::array<VertexAttributeDescriptor, kMaxVertexAttributes> attributes{};
    std::array<VertexBufferLayoutDescriptor, kMaxBufferArguments> layouts{};
    // The buffer indices the attributes read (a layout is in use when one
    // does).
    std::vector<int> usedLayouts() const;
};
using VertexDescriptorPtr = std::shared_ptr<VertexDescriptor>;

enum BlendFactor : uint32_t {
    kBlendFactorZero = 0,
    kBlendFactorOne = 1,
    kBlendFactorSourceColor = 2,
    kBlendFactorOneMinusSourceColor = 3,
    kBlendFactorSourceAlpha = 4,
    kBlendFactorOneMinusSourceAlpha = 5,
    kBlendFactorDestinationColor = 6,
    kBlendFactorOneMinusDestinationColor = 7,
    kBlendFactorDestinationAlpha = 8,
    kBlendFactorOneMinusDestinationAlpha = 9,
    kBlendFactorSourceAlphaSaturated = 10,
};
enum BlendOperation : uint32_t {
    kBlendOperationAdd = 0,
    kBlendOperationSubtract = 1,
    kBlendOperationReverseSubtract = 2,
    kBlendOperationMin = 3,
    kBlendOperationMax = 4,
};
enum ColorWriteMask : uint32_t { kColorWriteMaskAlpha = 1, kColorWriteMaskBlue = 2, kColorWriteMaskGreen = 4, kColorWriteMaskRed = 8, kColorWriteMaskAll = 15 };

struct RenderPipelineColorAttachmentDescriptor {
    uint32_t pixelFormat = 0;
    bool blendingEnabled = false;
    uint32_t sourceRGBBlendFactor = kBlendFactorOne;
    uint32_t destinationRGBBlendFactor = kBlendFactorZero;
    uint32_t rgbBlendOperation = kBlendOperationAdd;
    uint32_t sourceAlphaBlendFactor = kBlendFactorOne;
    uint32_t destinationAlphaBlendFactor = kBlendFactorZero;
    uint32_t alphaBlendOperation = kBlendOperationAdd;
    uint32_t writeMask = kColorWriteMaskAll;
};

struct RenderPipelineDescriptor {
    std::array<RenderPipelineColorAttachmentDescriptor, 4> colorAttachments{};
    uint32_t depthAttachmentPixelFormat = 0;
    uint32_t stencilAttachmentPixelFormat = 0;
    int sampleCount = 1;
    FunctionPtr vertexFunction;
    FunctionPtr fragmentFunction;
    VertexDescriptorPtr vertexDescriptor;
    std::string label;
};

// A pipeline state as the device built it: the formats and sample count it
// was made for, its functions and the vertex layout they read.
struct RenderPipelineState {
    std::array<uint32_t, 4> colorFormats{};
    std::array<RenderPipelineColorAttachmentDescriptor, 4> colorAttachments{};
    uint32_t depthFormat = 0;
    uint32_t stencilFormat = 0;
    int sampleCount = 1;
    FunctionPtr vertexFunction;
    FunctionPtr fragmentFunction;
    VertexDescriptorPtr vertexDescriptor;
    std::string label;
};
using RenderPipelineStatePtr = std::shared_ptr<RenderPipelineState>;

enum CompareFunction : uint32_t {
    kCompareFunctionNever = 0,
    kCompareFunctionLess = 1,
    kCompareFunctionEqual = 2,
    kCompareFunctionLessEqual = 3,
    kCompareFunctionGreater = 4,
    kCompareFunctionNotEqual = 5,
    kCompareFunctionGreaterEqual = 6,
    kCompareFunctionAlways = 7,
};
enum StencilOperation : uint32_t {
    kStencilOperationKeep = 0,
    kStencilOperationZero = 1,
    kStencilOperationReplace = 2,
    kStencilOperationIncrementClamp = 3,
    kStencilOperationDecrementClamp = 4,
    kStencilOperationInvert = 5,
    kStencilOperationIncrementWrap = 6,
    kStencilOperationDecrementWrap = 7,
};

struct StencilDescriptor {
    uint32_t stencilCompareFunction = kCompareFunctionAlways;
    uint32_t stencilFailureOperation = kStencilOperationKeep;
    uint32_t depthFailureOperation = kStencilOperationKeep;
    uint32_t depthStencilPassOperation = kStencilOperationKeep;
    uint32_t readMask = 0xFFFFFFFF;
    uint32_t writeMask = 0xFFFFFFFF;
};

struct DepthStencilDescriptor {
    uint32_t depthCompareFunction = kCompareFunctionAlways;
    bool depthWriteEnabled = false;
    std::shared_ptr<StencilDescriptor> frontFaceStencil;
    std::shared_ptr<StencilDescriptor> backFaceStencil;
    std::string label;
};
struct DepthStencilState {
    DepthStencilDescriptor descriptor;
    const std::string& label() const { return descriptor.label; }
};
using DepthStencilStatePtr = std::shared_ptr<DepthStencilState>;

// A sampler's settings; the encoder's checks only need one to be bound.
struct SamplerState {
    int filter = 0;
    int wrap = 0;
    int maxAnisotropy = 1;
    std::string label;
};
using SamplerStatePtr = std::shared_ptr<SamplerState>;

enum CullMode : uint32_t { kCullModeNone = 0, kCullModeFront = 1, kCullModeBack = 2 };
enum Winding : uint32_t { kWindingClockwise = 0, kWindingCounterClockwise = 1 };
enum TriangleFillMode : uint32_t { kTriangleFillModeFill = 0, kTriangleFillModeLines = 1 };

}  // namespace metal
