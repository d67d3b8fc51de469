#include "Runtime/Core/Math/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

constexpr int kFormatSizes[4] = {4, 2, 4, 1};
constexpr size_t kBlockAlignment = 32;
constexpr size_t kBlockPadding = 16;
// The most bytes one vertex block holds, with its padding, within the
// largest block the allocators serve.
constexpr uint64_t kMaxDataSize = AllocationHeader::kMaxBlockSize - kBlockPadding;

// Exact IEEE 754 half to single conversion (signed zero, subnormals,
// infinities and NaN carried over).
float HalfToFloat(uint16_t half) {
    const uint32_t sign = uint32_t(half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else {
            int e = -1;
            do {
                ++e;
                mantissa <<= 1;
            } while ((mantissa & 0x400) == 0);
            bits = sign | (uint32_t(127 - 15 - e) << 23) | ((mantissa & 0x3FF) << 13);
        }
    } else if (exponent == 31) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else {
        bits = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
    }
    float out;
    std::memcpy(&out, &bits, 4);
    return out;
}

// Signed normalized byte, as the devices bind it.
float ByteToFloat(uint8_t byte) {
    const float v = float(int8_t(byte)) / 127.0f;
    return v < -1.0f ? -1.0f : v;
}

}  // namespace

int GetVertexFormatSize(int format) { return format >= 0 && format < 4 ? kFormatSizes[format] : 0; }

VertexData::~VertexData() { ReleaseBytes(); }

VertexData::VertexData(const VertexData& other) { *this = other; }

VertexData& VertexData::operator=(const VertexData& other) {
    if (this == &other) return *this;
    ReleaseBytes();
    std::copy(other.m_Channels, other.m_Channels + kMaxVertexChannels, m_Channels);
    std::copy(other.m_Streams, other.m_Streams + 4, m_Streams);
    m_VertexSize = other.m_VertexSize;
    m_CurrentChannels = other.m_CurrentChannels;
    m_VertexCount = other.m_VertexCount;
    m_DataSize = other.m_DataSize;
    m_ReadRejected = false;
    if (other.m_Data) {
        AllocateZeroed();
        std::memcpy(m_Data, other.m_Data, m_DataSize);
    }
    return *this;
}

void VertexData::AllocateZeroed() {
    m_Data = static_cast<uint8_t*>(ORVAN_MALLOC_ALIGNED(kMemVertexData, m_DataSize + kBlockPadding, kBlockAlignment));
    std::memset(m_Data, 0, m_DataSize + kBlockPadding);
}

void VertexData::AllocateUnset() {
    m_Data = static_cast<uint8_t*>(ORVAN_MALLOC_ALIGNED(kMemVertexData, m_DataSize + kBlockPadding, kBlockAlignment));
    std::memset(m_Data + m_DataSize, 0, kBlockPadding);
}

void VertexData::ReleaseBytes() {
    if (m_Data) ORVAN_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
}

void VertexData::Swap(VertexData& other) {
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_ReadRejected, other.m_ReadRejected);
}

uint8_t* VertexData::GetChannelEnd(int channel) const {
    uint32_t stride = 0;
    uint8_t* begin = GetChannelBegin<uint8_t>(channel, stride);
    return begin ? begin + size_t(m_VertexCount) * stride : nullptr;
}

void VertexData::ComputeLayout(uint32_t channels, uint32_t vertexCount, const VertexStreamsLayout streams,
                               const VertexChannelFormats formats) {
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    // In 64 bits: a count from a file can make the block larger than 4 GiB.
    uint64_t running = 0;
    for (int s = 0; s < 4; ++s) {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo{};
        stream.channelMask = channels & streams[s];
        if (stream.channelMask == 0) continue;
        m_CurrentChannels |= stream.channelMask;
        uint32_t stride = 0;
        for (int c = 0; c < kMaxVertexChannels; ++c) {
            if (!(stream.channelMask & (1u << c))) continue;
            m_Channels[c] = ChannelInfo{uint8_t(s), uint8_t(stride), formats[c].format, formats[c].dimension};
            stride += uint32_t(GetVertexFormatSize(formats[c].format)) * formats[c].dimension;
        }
        stream.stride = uint8_t(stride);
        running = (running + 15) & ~uint64_t(15);
        stream.offset = uint32_t(std::min(running, kMaxDataSize));
        m_VertexSize += stride;
        running += uint64_t(vertexCount) * stride;
    }
    if (running > kMaxDataSize) {
        // Too many vertices for one block: no vertices at all. Callers see
        // the count they asked for refused in GetVertexCount.
        m_CurrentChannels = 0;
        m_VertexCount = 0;
        m_VertexSize = 0;
        for (StreamInfo& stream : m_Streams) stream = StreamInfo{};
        running = 0;
    }
    for (int c = 0; c < kMaxVertexChannels; ++c)
        if (!(m_CurrentChannels & (1u << c))) m_Channels[c] = ChannelInfo{};
    m_DataSize = uint32_t(running);
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout streams,
                        const VertexChannelFormats formats, bool zeroNewBytes) {
    ChannelInfo oldChannels[kMaxVertexChannels];
    StreamInfo oldStreams[4];
    std::copy(m_Channels, m_Channels + kMaxVertexChannels, oldChannels);
    std::copy(m_Streams, m_Streams + 4, oldStreams);
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldSize = m_DataSize;
    uint8_t* oldData = m_Data;

    ComputeLayout(channels, vertexCount, streams, formats);

    const bool sameLayout = std::equal(oldChannels, oldChannels + kMaxVertexChannels, m_Channels) &&
                            std::equal(oldStreams, oldStreams + 4, m_Streams);
    // Only a pure count change of a single stream keeps its offsets; the
    // stream offsets are part of the comparison, so any other change copies.
    if (oldData && sameLayout) {
        m_Data = static_cast<uint8_t*>(
            ReallocWithLabel(oldData, m_DataSize + kBlockPadding, kBlockAlignment, kMemVertexData, 0, __FILE__, __LINE__));
        if (zeroNewBytes && m_DataSize + kBlockPadding > oldSize)
            std::memset(m_Data + oldSize, 0, m_DataSize + kBlockPadding - oldSize);
        else
            std::memset(m_Data + m_DataSize, 0, kBlockPadding);
        return;
    }
    m_Data = nullptr;
    if (zeroNewBytes)
        AllocateZeroed();
    else
        AllocateUnset();
    if (oldData) {
        ConvertChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldChannels, oldStreams, oldData,
                        m_Channels, m_Streams, m_Data);
        ORVAN_FREE(kMemVertexData, oldData);
    }
}

void VertexData::ConvertChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* oldChannels,
                                 const StreamInfo* oldStreams, const uint8_t* oldBytes, const ChannelInfo* newChannels,
                                 const StreamInfo* newStreams, uint8_t* newBytes) {
    for (int c = 0; c < kMaxVertexChannels; ++c) {
        if (!(channelMask & (1u << c))) continue;
        const ChannelInfo& from = oldChannels[c];
        const ChannelInfo& to = newChannels[c];
        const uint32_t fromStride = oldStreams[from.stream].stride;
        const uint32_t toStride = newStreams[to.stream].stride;
        const uint8_t* src = oldBytes + oldStreams[from.stream].offset + from.offset;
        uint8_t* dst = newBytes + newStreams[to.stream].offset + to.offset;
        const int dims = std::min(from.dimension, to.dimension);
        if (from.format == to.format) {
            const size_t bytes = size_t(GetVertexFormatSize(from.format)) * size_t(dims);
            for (uint32_t v = 0; v < vertexCount; ++v, src += fromStride, dst += toStride) std::memcpy(dst, src, bytes);
        } else if (to.format == kVertexChannelFormatFloat && from.format == kVertexChannelFormatFloat16) {
            for (uint32_t v = 0; v < vertexCount; ++v, src += fromStride, dst += toStride) {
                for (int i = 0; i < dims; ++i) {
                    uint16_t half;
                    std::memcpy(&half, src + 2 * i, 2);
                    const float value = HalfToFloat(half);
                    std::memcpy(dst + 4 * i, &value, 4);
                }
            }
        } else if (to.format == kVertexChannelFormatFloat && from.format == kVertexChannelFormatByte) {
            for (uint32_t v = 0; v < vertexCount; ++v, src += fromStride, dst += toStride) {
                for (int i = 0; i < dims; ++i) {
                    const float value = ByteToFloat(src[i]);
                    std::memcpy(dst + 4 * i, &value, 4);
                }
            }
        } else {
            ErrorString("Unsupported conversion of vertex formats");
        }
    }
}

template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer) {
    std::vector<ChannelInfo> channels(m_Channels, m_Channels + kMaxVertexChannels);
    std::vector<StreamInfo> streams(m_Streams, m_Streams + 4);
    uint32_t currentChannels = m_CurrentChannels;
    // A layout whose bytes were released is stored without vertices.
    uint32_t vertexCount = m_Data || TransferFunction::IsReading() ? m_VertexCount : 0;
    transfer.Transfer(currentChannels, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");

    if constexpr (TransferFunction::IsReading()) {
        m_ReadRejected = false;
        if (channels.size() == kMaxVertexChannels) std::copy(channels.begin(), channels.end(), m_Channels);
        if (streams.size() == 4) std::copy(streams.begin(), streams.end(), m_Streams);
        else std::fill(m_Streams, m_Streams + 4, StreamInfo{});
        m_CurrentChannels = currentChannels;
        uint32_t streamMasks[4];
        uint32_t all = 0;
        for (int s = 0; s < 4; ++s) all |= (streamMasks[s] = m_Streams[s].channelMask);
        VertexChannelFormats formats;
        if (all != 0) {
            for (int c = 0; c < kMaxVertexChannels; ++c)
                formats[c] = VertexChannelFormatEntry{m_Channels[c].format, m_Channels[c].dimension};
            ComputeLayout(all, vertexCount, streamMasks, formats);
        } else {
            const uint32_t single[4] = {kAllVertexChannelsMask, 0, 0, 0};
            for (int c = 0; c < kMaxVertexChannels; ++c)
                formats[c] = VertexChannelFormatEntry{uint8_t(GetDefaultVertexChannelFormat(c)),
                                                      uint8_t(GetDefaultVertexChannelDimension(c))};
            ComputeLayout(currentChannels, vertexCount, single, formats);
        }
        int32_t byteCount = 0;
        transfer.TransferTypeless(byteCount, "m_DataSize");
        ReleaseBytes();
        if (uint32_t(byteCount) != m_DataSize) {
            // The block does not fit the layout it came with: drop it all.
            transfer.TransferTypelessData(byteCount, nullptr);
            VertexData empty;
            Swap(empty);
            m_ReadRejected = true;
            return;
        }
        if (m_DataSize > 0) {
            AllocateZeroed();
            transfer.TransferTypelessData(byteCount, m_Data);
        }
    } else {
        int32_t byteCount = m_Data || TransferFunction::IsBuildingTypeTree() ? int32_t(m_DataSize) : 0;
        transfer.TransferTypeless(byteCount, "m_DataSize");
        transfer.TransferTypelessData(byteCount, m_Data);
    }
}

template void VertexData::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void VertexData::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void VertexData::Transfer<RemapTransfer>(RemapTransfer&);
template void VertexData::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
