#include "Platform/Metal/MetalPass.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace metal {

namespace {

uint8_t UnitToByte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

void Poison(std::vector<uint8_t>& bytes) { std::fill(bytes.begin(), bytes.end(), kPoisonByte); }

// On the level and slice (a cube's face) the attachment draws into.
void RunLoad(const RenderPassAttachment& a) {
    if (!a.texture) return;
    if (a.loadAction == kLoadActionClear)
        FillTexture(*a.texture, a.clearColor, a.clearDepth, a.clearStencil, a.level, a.slice);
    else if (a.loadAction == kLoadActionDontCare)
        Poison(a.texture->levelBytes(a.level, a.slice));
}

std::atomic<uint64_t> s_InFlightWrites{0};

}  // namespace

uint64_t InFlightWriteCount() { return s_InFlightWrites.load(); }
void ResetInFlightWriteCount() { s_InFlightWrites.store(0); }

void Buffer::noteRead(const std::shared_ptr<CommandBuffer>& reader, size_t offset, size_t length) {
    if (!reader) return;
    // One command buffer's reads of a buffer merge into one range, so a
    // frame of draws keeps one record per buffer.
    if (!m_Reads.empty() && m_Reads.back().reader.lock() == reader) {
        Read& last = m_Reads.back();
        const size_t end = std::max(last.offset + last.length, offset + length);
        last.offset = std::min(last.offset, offset);
        last.length = end - last.offset;
        return;
    }
    // Reads of completed buffers are over: a buffer only read (never
    // written again) keeps just the reads still in flight.
    std::erase_if(m_Reads, [](const Read& read) {
        std::shared_ptr<CommandBuffer> r = read.reader.lock();
        return !r || r->status() == CommandBuffer::Status::Completed;
    });
    m_Reads.push_back(Read{reader, offset, length});
}

void Buffer::noteWrite(size_t offset, size_t length) {
    std::vector<Read> kept;
    for (const Read& read : m_Reads) {
        std::shared_ptr<CommandBuffer> reader = read.reader.lock();
        if (!reader || reader->status() == CommandBuffer::Status::Completed) continue;
        if (reader->status() == CommandBuffer::Status::Committed && offset < read.offset + read.length &&
            read.offset < offset + length)
            ++s_InFlightWrites;
        kept.push_back(read);
    }
    m_Reads = std::move(kept);
}

void FillTexture(Texture& texture, const double color[4], double depth, uint32_t stencil, int level, int slice) {
    uint8_t texel[4] = {0, 0, 0, 0};
    int size = BytesPerPixel(texture.pixelFormat());
    switch (texture.pixelFormat()) {
        case kPixelFormatBGRA8Unorm:
            texel[0] = UnitToByte(color[2]);
            texel[1] = UnitToByte(color[1]);
            texel[2] = UnitToByte(color[0]);
            texel[3] = UnitToByte(color[3]);
            break;
        case kPixelFormatDepth32Float: {
            const float d = float(depth);
            std::memcpy(texel, &d, 4);
            break;
        }
        case kPixelFormatStencil8: texel[0] = uint8_t(stencil); break;
        default: return;
    }
    std::vector<uint8_t>& bytes = texture.levelBytes(level, slice);
    for (size_t i = 0; i + size_t(size) <= bytes.size(); i += size_t(size)) std::memcpy(&bytes[i], texel, size_t(size));
}

bool ResolveTexture(const Texture& multisampled, Texture& resolved) {
    const int pixel = BytesPerPixel(multisampled.pixelFormat());
    const int samples = multisampled.sampleCount();
    if (pixel == 0 || resolved.pixelFormat() != multisampled.pixelFormat() || resolved.sampleCount() != 1 ||
        resolved.width() != multisampled.width() || resolved.height() != multisampled.height())
        return false;
    // Bytes are averaged channel by channel, which is exact for the 8-bit
    // formats resolves are asked of.
    const size_t texels = size_t(resolved.width()) * size_t(resolved.height());
    for (size_t t = 0; t < texels; ++t)
        for (int c = 0; c < pixel; ++c) {
            unsigned sum = 0;
            for (int s = 0; s < samples; ++s) sum += multisampled.bytes()[(t * samples + s) * pixel + c];
            resolved.bytes()[t * pixel + c] = uint8_t((sum + unsigned(samples) / 2) / unsigned(samples));
        }
    return true;
}

RenderCommandEncoder::RenderCommandEncoder(const RenderPassDescriptor& descriptor,
                                           std::shared_ptr<CommandBuffer> commandBuffer)
    : m_Descriptor(descriptor), m_CommandBuffer(std::move(commandBuffer)) {
    for (const RenderPassAttachment& a : m_Descriptor.colorAttachments) RunLoad(a);
    RunLoad(m_Descriptor.depthAttachment);
    RunLoad(m_Descriptor.stencilAttachment);
    if (const TexturePtr& t = m_Descriptor.colorAttachments[0].texture) {
        m_Viewport.width = t->width();
        m_Viewport.height = t->height();
        m_Scissor = ScissorRect{0, 0, t->width(), t->height()};
    }
}

void RenderCommandEncoder::setRenderPipelineState(RenderPipelineStatePtr state) {
    m_Pipeline = std::move(state);
    ++m_PipelineSets;
}

void RenderCommandEncoder::setDepthStencilState(DepthStencilStatePtr state) {
    m_DepthStencil = std::move(state);
    ++m_DepthStencilSets;
}

void RenderCommandEncoder::setVertexBuffer(BufferPtr buffer, size_t offset, int index, size_t length) {
    if (index >= 0 && index < kMaxBufferArguments) m_VertexBuffers[size_t(index)] = {std::move(buffer), offset, length};
}

void RenderCommandEncoder::setFragmentBuffer(BufferPtr buffer, size_t offset, int index, size_t length) {
    if (index >= 0 && index < kMaxBufferArguments)
        m_FragmentBuffers[size_t(index)] = {std::move(buffer), offset, length};
}

void RenderCommandEncoder::setFragmentTexture(TexturePtr texture, int index) {
    if (index >= 0 && index < int(m_FragmentTextures.size())) m_FragmentTextures[size_t(index)] = std::move(texture);
}

void RenderCommandEncoder::setFragmentSamplerState(SamplerStatePtr sampler, int index) {
    if (index >= 0 && index < int(m_FragmentSamplers.size())) m_FragmentSamplers[size_t(index)] = std::move(sampler);
}

void RenderCommandEncoder::check(DrawRecord& record) const {
    record.pipeline = m_Pipeline;
    record.depthStencil = m_DepthStencil;
    if (!m_Encoding) record.errors.push_back("encoder not open");
    if (!m_Pipeline) {
        record.errors.push_back("no pipeline state");
    } else {
        for (size_t i = 0; i < m_Descriptor.colorAttachments.size(); ++i) {
            const TexturePtr& t = m_Descriptor.colorAttachments[i].texture;
            if ((t ? t->pixelFormat() : 0u) != m_Pipeline->colorFormats[i])
                record.errors.push_back("colour format of attachment " + std::to_string(i));
            if (t && t->sampleCount() != m_Pipeline->sampleCount) record.errors.push_back("sample count");
        }
        const TexturePtr& d = m_Descriptor.depthAttachment.texture;
        if ((d ? d->pixelFormat() : 0u) != m_Pipeline->depthFormat) record.errors.push_back("depth format");
        const TexturePtr& st = m_Descriptor.stencilAttachment.texture;
        if ((st ? st->pixelFormat() : 0u) != m_Pipeline->stencilFormat) record.errors.push_back("stencil format");
        if (m_Pipeline->vertexDescriptor)
            for (int index : m_Pipeline->vertexDescriptor->usedLayouts())
                if (index < 0 || index >= kMaxBufferArguments || !m_VertexBuffers[size_t(index)].buffer)
                    record.errors.push_back("vertex buffer " + std::to_string(index) + " not bound");
        if (const FunctionPtr& f = m_Pipeline->fragmentFunction) {
            for (int slot : f->textureSlots())
                if (slot < 0 || slot >= int(m_FragmentTextures.size()) || !m_FragmentTextures[size_t(slot)])
                    record.errors.push_back("fragment texture " + std::to_string(slot) + " not bound");
            for (int slot : f->samplerSlots())
                if (slot < 0 || slot >= int(m_FragmentSamplers.size()) || !m_FragmentSamplers[size_t(slot)])
                    record.errors.push_back("fragment sampler " + std::to_string(slot) + " not bound");
        }
    }
    int width = 0, height = 0;
    for (const RenderPassAttachment& a : m_Descriptor.colorAttachments)
        if (a.texture) {
            width = std::max(1, a.texture->width() >> a.level);
            height = std::max(1, a.texture->height() >> a.level);
            break;
        }
    if (width == 0 && m_Descriptor.depthAttachment.texture) {
        width = m_Descriptor.depthAttachment.texture->width();
        height = m_Descriptor.depthAttachment.texture->height();
    }
    if (m_Scissor.x < 0 || m_Scissor.y < 0 || m_Scissor.x + m_Scissor.width > width ||
        m_Scissor.y + m_Scissor.height > height)
        record.errors.push_back("scissor outside the attachment");
}

void RenderCommandEncoder::noteReads() {
    for (auto* bindings : {&m_VertexBuffers, &m_FragmentBuffers})
        for (const BufferBinding& b : *bindings)
            if (b.buffer && b.offset < b.buffer->length())
                b.buffer->noteRead(m_CommandBuffer, b.offset,
                                   b.length ? b.length : b.buffer->length() - b.offset);
}

void RenderCommandEncoder::drawPrimitives(uint32_t primitive, uint32_t vertexStart, uint32_t vertexCount,
                                          const std::string& label) {
    DrawRecord record{primitive, vertexStart, vertexCount, 0, label, {}, {}, {}, {}, 0};
    check(record);
    noteReads();
    m_Draws.push_back(std::move(record));
}

void RenderCommandEncoder::drawIndexedPrimitives(uint32_t primitive, uint32_t indexCount, const BufferPtr& indexBuffer,
                                                 size_t indexOffset, const std::string& label) {
    DrawRecord record{primitive, 0, 0, indexCount, label, {}, {}, {}, indexBuffer, indexOffset};
    check(record);
    if (!indexBuffer || indexOffset + size_t(indexCount) * 2 > indexBuffer->length())
        record.errors.push_back("indices outside their buffer");
    else
        indexBuffer->noteRead(m_CommandBuffer, indexOffset, size_t(indexCount) * 2);
    noteReads();
    m_Draws.push_back(std::move(record));
}

void RenderCommandEncoder::endEncoding() {
    if (!m_Encoding) return;
    m_Encoding = false;
    for (const RenderPassAttachment& a : m_Descriptor.colorAttachments)
        if (a.texture && a.resolveTexture && a.storeAction == kStoreActionMultisampleResolve)
            ResolveTexture(*a.texture, *a.resolveTexture);
}

void BlitCommandEncoder::generateMipmaps(const TexturePtr& texture) {
    if (texture && texture->mipmapLevelCount() > 1) ++m_MipGenerations;
}

bool BlitCommandEncoder::copyFromTexture(const Texture& source, int sx, int sy, int width, int height,
                                         Texture& destination, int dx, int dy) {
    const int pixel = BytesPerPixel(source.pixelFormat());
    if (pixel == 0 || source.pixelFormat() != destination.pixelFormat() || source.sampleCount() != 1 ||
        destination.sampleCount() != 1)
        return false;
    if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || width < 0 || height < 0 || sx + width > source.width() ||
        sy + height > source.height() || dx + width > destination.width() || dy + height > destination.height())
        return false;
    for (int row = 0; row < height; ++row)
        std::memcpy(&destination.bytes()[size_t(dy + row) * destination.bytesPerRow() + size_t(dx) * pixel],
                    &source.bytes()[size_t(sy + row) * source.bytesPerRow() + size_t(sx) * pixel],
                    size_t(width) * pixel);
    return true;
}

}  // namespace metal
