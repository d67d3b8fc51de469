#pragma once
#include <cstdint>

// The channels of an interleaved vertex. A channel mask has bit i set for
// channel i; present channels follow each other in channel order, each at the
// sum of the default sizes of the present channels before it.
enum VertexChannel {
    kVertexChannelPosition = 0,
    kVertexChannelNormal = 1,
    kVertexChannelColor = 2,
    kVertexChannelTexCoord0 = 3,
    kVertexChannelTexCoord1 = 4,
    kVertexChannelTangent = 5,
    kVertexChannelCount = 6
};

// The bit of each channel in a channel mask.
constexpr uint32_t kVertexPositionBit = 1u << kVertexChannelPosition;
constexpr uint32_t kVertexNormalBit = 1u << kVertexChannelNormal;
constexpr uint32_t kVertexColorBit = 1u << kVertexChannelColor;
constexpr uint32_t kVertexUV0Bit = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kVertexUV1Bit = 1u << kVertexChannelTexCoord1;
constexpr uint32_t kVertexTangentBit = 1u << kVertexChannelTangent;

// Component formats of the channels.
enum VertexChannelFormat {
    kVertexChannelFormatFloat = 0,    // 32-bit float components
    kVertexChannelFormatFloat16 = 1,  // IEEE 754 half-precision components
    kVertexChannelFormatColor = 2,    // four unsigned bytes, bound as four components
    kVertexChannelFormatByte = 3,     // signed normalized bytes (b / 127, at least -1)
};

// Bytes of the channel in an interleaved vertex (12, 12, 4, 8, 8, 16).
int GetDefaultVertexChannelSize(int channel);
// Components of the channel (3, 3, 1, 2, 2, 4; the colour counts as one value).
int GetDefaultVertexChannelDimension(int channel);
// kVertexChannelFormatColor for the colour, kVertexChannelFormatFloat otherwise.
int GetDefaultVertexChannelFormat(int channel);

// Bytes per vertex of the channels in mask.
uint32_t GetVertexStrideForChannelMask(uint32_t channelMask);
// Byte offset of channel inside a vertex of the channels in mask.
uint32_t GetVertexChannelOffset(uint32_t channelMask, int channel);
