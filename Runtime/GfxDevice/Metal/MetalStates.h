#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "Platform/Metal/MetalPipeline.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The engine's render-state values in Metal's terms.
uint32_t MetalBlendFactor(int engineFactor);
uint32_t MetalBlendOperation(int engineOperation);  // 5 and above (logical operations) add
uint32_t MetalCompareFunction(int engineFunction);  // 0 (test off) compares Always
uint32_t MetalStencilOperation(int engineOperation);
uint32_t MetalCullMode(int engineCull);
// A blend state that writes the source unchanged: One, Zero, Add and all
// four channels.
bool IsOpaqueBlend(const GfxBlendState& state);

// The vertex layout of a draw and whether it reads the default vertex
// buffer (four floats of 1.0 at index 5).
struct MetalVertexDescriptorEntry {
    metal::VertexDescriptorPtr descriptor;
    bool needsDefaultBuffer = false;
};

// A mesh channel as the layout packs it: stream, byte offset, format and
// component count (0: absent).
inline uint32_t PackMetalChannel(int stream, int offset, int format, int components) {
    return uint32_t(stream & 0xFF) | uint32_t(offset & 0xFF) << 8 | uint32_t(format & 0xFF) << 16 |
           uint32_t(components & 0xFF) << 24;
}

// The device's vertex layouts, made once per distinct input and never
// freed, so an entry's address is a stable part of a pipeline key. The two
// masks (units that generate their coordinates from the position, from the
// normal) take part in every key.
class MetalVertexDescriptorCache {
public:
    const MetalVertexDescriptorEntry* Get(const ChannelAssigns& channels, const uint32_t layout[6], uint32_t strides,
                                          uint32_t positionMask, uint32_t normalMask);
    // The dynamic buffer's interleaved layout of the channels in the mask.
    const MetalVertexDescriptorEntry* GetForChannelMask(const ChannelAssigns& channels, uint32_t channelMask,
                                                        uint32_t positionMask, uint32_t normalMask);
    // The immediate-mode vertex (76 bytes on buffer index 1).
    const MetalVertexDescriptorEntry* GetImmediate(int texCoordCount, uint32_t sourceMask, uint32_t positionMask,
                                                   uint32_t normalMask);
    size_t Count() const { return m_Entries.size() + m_Immediate.size(); }

private:
    std::map<std::string, MetalVertexDescriptorEntry> m_Entries;
    std::map<std::string, MetalVertexDescriptorEntry> m_Immediate;
};

// What a pipeline state is made for, compared byte for byte. Programs are
// keyed by serial, not address: a program freed at shader unload may have
// its address reused by the next one.
struct MetalPipelineStateKey {
    uint64_t vertexProgram = 0;
    uint64_t fragmentProgram = 0;
    const void* vertexEntry = nullptr;
    const void* blendState = nullptr;
    uint64_t colorFormats[4] = {};
    uint64_t depthFormat = 0;
    uint64_t stencilFormat = 0;
    int32_t fogMode = 0;
    int32_t sampleCount = 0;
    uint8_t depthWrite = 0;
    uint8_t hasStencil = 0;
    uint8_t unused[6] = {};
    bool operator<(const MetalPipelineStateKey& o) const { return std::memcmp(this, &o, sizeof *this) < 0; }
};
static_assert(sizeof(MetalPipelineStateKey) == 96);

struct MetalDepthStencilKey {
    const void* depthState = nullptr;
    const void* stencilState = nullptr;
    uint8_t invertProjection = 0;
    uint8_t unused[7] = {};
    bool operator<(const MetalDepthStencilKey& o) const { return std::memcmp(this, &o, sizeof *this) < 0; }
};
static_assert(sizeof(MetalDepthStencilKey) == 24);
