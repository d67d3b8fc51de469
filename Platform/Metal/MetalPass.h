#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalTypes.h"

// Passes, encoders and buffers of the host's Metal. Load and store actions,
// blits and resolves really run on the CPU textures when the encoder is made
// or ended; draws are only recorded, with what the checks found wrong.
namespace metal {

enum LoadAction : uint32_t { kLoadActionDontCare = 0, kLoadActionLoad = 1, kLoadActionClear = 2 };
enum StoreAction : uint32_t {
    kStoreActionDontCare = 0,
    kStoreActionStore = 1,
    kStoreActionMultisampleResolve = 2,
};

// What a DontCare load leaves in a texture, so that a missing Load shows.
constexpr uint8_t kPoisonByte = 0xCD;

struct RenderPassAttachment {
    TexturePtr texture;
    TexturePtr resolveTexture;
    int level = 0;
    int slice = 0;
    uint32_t loadAction = kLoadActionDontCare;
    uint32_t storeAction = kStoreActionStore;
    double clearColor[4] = {0, 0, 0, 1};
    double clearDepth = 1.0;
    uint32_t clearStencil = 0;
};

struct RenderPassDescriptor {
    std::array<RenderPassAttachment, 4> colorAttachments;
    RenderPassAttachment depthAttachment;
    RenderPassAttachment stencilAttachment;
};

// A buffer whose contents are plain CPU memory. Draws note the ranges they
// read for their command buffer, so that a CPU write into a range a
// committed, not yet completed buffer still reads is caught.
class Buffer {
public:
    explicit Buffer(size_t length) : m_Bytes(length, 0) {}
    void* contents() { return m_Bytes.data(); }
    size_t length() const { return m_Bytes.size(); }
    const std::string& label() const { return m_Label; }
    void setLabel(std::string label) { m_Label = std::move(label); }

    void noteRead(const std::shared_ptr<CommandBuffer>& reader, size_t offset, size_t length);
    // Counts a write that overlaps an in-flight read (InFlightWriteCount).
    void noteWrite(size_t offset, size_t length);

private:
    struct Read {
        std::weak_ptr<CommandBuffer> reader;
        size_t offset, length;
    };
    std::vector<uint8_t> m_Bytes;
    std::string m_Label;
    std::vector<Read> m_Reads;
};
// Writes into ranges the GPU may still read, since start-up.
uint64_t InFlightWriteCount();
void ResetInFlightWriteCount();
using BufferPtr = std::shared_ptr<Buffer>;

struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct Viewport {
    double originX = 0, originY = 0, width = 0, height = 0, znear = 0, zfar = 1;
};


struct DrawRecord {
    uint32_t primitive = 0;
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    std::string label;
    // Empty when every check passed.
    std::vector<std::string> errors;
    RenderPipelineStatePtr pipeline;
    DepthStencilStatePtr depthStencil;
    // An indexed draw's index buffer and the byte offset it reads from.
    BufferPtr indexBuffer;
    size_t indexOffset = 0;
};

class RenderCommandEncoder {
public:
    // Runs the load actions.
    explicit RenderCommandEncoder(const RenderPassDescriptor& descriptor, std::shared_ptr<CommandBuffer> commandBuffer = {});
    void setViewport(const Viewport& viewport) { m_Viewport = viewport; }
    void setScissorRect(const ScissorRect& rect) { m_Scissor = rect; }
    void setRenderPipelineState(RenderPipelineStatePtr state);
    void setDepthStencilState(DepthStencilStatePtr state);
    void setStencilReferenceValue(uint32_t value) { m_StencilReference = value; }
    void setCullMode(uint32_t mode) { m_CullMode = mode; }
    void setFrontFacingWinding(uint32_t winding) { m_Winding = winding; }
    void setDepthBias(float bias, float slopeScale, float clamp) {
        m_DepthBias = bias, m_DepthSlopeScale = slopeScale, m_DepthBiasClamp = clamp;
    }
    void setTriangleFillMode(uint32_t mode) { m_FillMode = mode; }
    // A length of 0 reads to the end of the buffer (what the in-flight
    // check notes for the draws that follow).
    void setVertexBuffer(BufferPtr buffer, size_t offset, int index, size_t length = 0);
    void setFragmentBuffer(BufferPtr buffer, size_t offset, int index, size_t length = 0);
    void setFragmentTexture(TexturePtr texture, int index);
    void setFragmentSamplerState(SamplerStatePtr sampler, int index);
    void drawPrimitives(uint32_t primitive, uint32_t vertexStart, uint32_t vertexCount, const std::string& label = {});
    void drawIndexedPrimitives(uint32_t primitive, uint32_t indexCount, const BufferPtr& indexBuffer, size_t indexOffset,
                               const std::string& label = {});
    // Runs the store actions (the resolves).
    void endEncoding();

    bool isEncoding() const { return m_Encoding; }
    const RenderPassDescriptor& descriptor() const { return m_Descriptor; }
    const Viewport& viewport() const { return m_Viewport; }
    const ScissorRect& scissorRect() const { return m_Scissor; }
    const std::vector<DrawRecord>& draws() const { return m_Draws; }
    const RenderPipelineStatePtr& renderPipelineState() const { return m_Pipeline; }
    const DepthStencilStatePtr& depthStencilState() const { return m_DepthStencil; }
    uint32_t stencilReferenceValue() const { return m_StencilReference; }
    uint32_t cullMode() const { return m_CullMode; }
    uint32_t frontFacingWinding() const { return m_Winding; }
    float depthBias() const { return m_DepthBias; }
    float depthSlopeScale() const { return m_DepthSlopeScale; }
    uint32_t triangleFillMode() const { return m_FillMode; }
    const BufferPtr& vertexBuffer(int index) const { return m_VertexBuffers[size_t(index)].buffer; }
    size_t vertexBufferOffset(int index) const { return m_VertexBuffers[size_t(index)].offset; }
    const BufferPtr& fragmentBuffer(int index) const { return m_FragmentBuffers[size_t(index)].buffer; }
    size_t fragmentBufferOffset(int index) const { return m_FragmentBuffers[size_t(index)].offset; }
    const TexturePtr& fragmentTexture(int index) const { return m_FragmentTextures[size_t(index)]; }
    const SamplerStatePtr& fragmentSamplerState(int index) const { return m_FragmentSamplers[size_t(index)]; }
    int pipelineStateSets() const { return m_PipelineSets; }
    int depthStencilStateSets() const { return m_DepthStencilSets; }

private:
    struct BufferBinding {
        BufferPtr buffer;
        size_t offset = 0;
        size_t length = 0;
    };
    void check(DrawRecord& record) const;
    void noteReads();

    RenderPassDescriptor m_Descriptor;
    std::shared_ptr<CommandBuffer> m_CommandBuffer;
    Viewport m_Viewport;
    ScissorRect m_Scissor;
    RenderPipelineStatePtr m_Pipeline;
    DepthStencilStatePtr m_DepthStencil;
    uint32_t m_StencilReference = 0;
    uint32_t m_CullMode = kCullModeNone;
    uint32_t m_Winding = kWindingClockwise;
    float m_DepthBias = 0, m_DepthSlopeScale = 0, m_DepthBiasClamp = 0;
    uint32_t m_FillMode = kTriangleFillModeFill;
    std::array<BufferBinding, kMaxBufferArguments> m_VertexBuffers{};
    std::array<BufferBinding, kMaxBufferArguments> m_FragmentBuffers{};
    std::array<TexturePtr, 32> m_FragmentTextures{};
    std::array<SamplerStatePtr, 16> m_FragmentSamplers{};
    std::vector<DrawRecord> m_Draws;
    int m_PipelineSets = 0;
    int m_DepthStencilSets = 0;
    bool m_Encoding = true;
};
using RenderCommandEncoderPtr = std::shared_ptr<RenderCommandEncoder>;

class BlitCommandEncoder {
public:
    // Level 0 is the only level a host texture keeps; the count is what a
    // test sees.
    void generateMipmaps(const TexturePtr& texture);
    // Same-format copy of a rectangle of level 0.
    bool copyFromTexture(const Texture& source, int sx, int sy, int width, int height, Texture& destination, int dx,
                         int dy);
    void endEncoding() { m_Encoding = false; }
    bool isEncoding() const { return m_Encoding; }
    int mipmapGenerations() const { return m_MipGenerations; }

private:
    int m_MipGenerations = 0;
    bool m_Encoding = true;
};
using BlitCommandEncoderPtr = std::shared_ptr<BlitCommandEncoder>;

// Fills every sample of a level of a slice with one value: a colour for a
// colour format, the depth or stencil value for those.
void FillTexture(Texture& texture, const double color[4], double depth, uint32_t stencil, int level = 0,
                 int slice = 0);
// Averages the samples of a multisampled texture into a single-sample one of
// the same size and format.
bool ResolveTexture(const Texture& multisampled, Texture& resolved);

}  // namespace metal
