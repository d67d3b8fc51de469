#include "Runtime/Core/Math/VertexChannels.h"

namespace {

constexpr int kSizes[kVertexChannelCount] = {12, 12, 4, 8, 8, 16};
constexpr int kDimensions[kVertexChannelCount] = {3, 3, 1, 2, 2, 4};

bool IsChannel(int channel) { return channel >= 0 && channel < kVertexChannelCount; }

}  // namespace

int GetDefaultVertexChannelSize(int channel) { return IsChannel(channel) ? kSizes[channel] : 0; }

int GetDefaultVertexChannelDimension(int channel) { return IsChannel(channel) ? kDimensions[channel] : 0; }

int GetDefaultVertexChannelFormat(int channel) {
    return channel == kVertexChannelColor ? kVertexChannelFormatColor : kVertexChannelFormatFloat;
}

uint32_t GetVertexStrideForChannelMask(uint32_t channelMask) {
    return GetVertexChannelOffset(channelMask, kVertexChannelCount);
}

uint32_t GetVertexChannelOffset(uint32_t channelMask, int channel) {
    uint32_t offset = 0;
    for (int i = 0; i < channel && i < kVertexChannelCount; ++i)
        if (channelMask & (1u << i)) offset += uint32_t(kSizes[i]);
    return offset;
}
