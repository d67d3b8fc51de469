#include "Runtime/GfxDevice/Metal/MetalStates.h"

#include <memory>

#include "Runtime/Core/Math/VertexChannels.h"

namespace {

uint32_t AttributeFormat(int format, int components) {
    switch (format) {
        case kVertexChannelFormatFloat:
            if (components >= 1 && components <= 4) return metal::kVertexFormatFloat + uint32_t(components - 1);
            break;
        case kVertexChannelFormatFloat16:
            if (components >= 2 && components <= 4) return metal::kVertexFormatHalf2 + uint32_t(components - 2);
            break;
        case kVertexChannelFormatColor: return metal::kVertexFormatUChar4Normalized;
        case kVertexChannelFormatByte:
            if (components >= 2 && components <= 4) return metal::kVertexFormatUChar2 + uint32_t(components - 2);
            break;
        default: break;
    }
    return metal::kVertexFormatInvalid;
}

const uint32_t kDefaultChannel = PackMetalChannel(4, 0, kVertexChannelFormatFloat, 4);

void AppendWord(std::string& key, uint32_t word) { key.append(reinterpret_cast<const char*>(&word), sizeof word); }

}  // namespace

uint32_t MetalBlendFactor(int f) {
    static const uint32_t kFactors[11] = {
        metal::kBlendFactorZero,
        metal::kBlendFactorOne,
        metal::kBlendFactorDestinationColor,
        metal::kBlendFactorSourceColor,
        metal::kBlendFactorOneMinusDestinationColor,
        metal::kBlendFactorSourceAlpha,
        metal::kBlendFactorOneMinusSourceColor,
        metal::kBlendFactorDestinationAlpha,
        metal::kBlendFactorOneMinusDestinationAlpha,
        metal::kBlendFactorSourceAlphaSaturated,
        metal::kBlendFactorOneMinusSourceAlpha,
    };
    return f >= 0 && f < 11 ? kFactors[f] : metal::kBlendFactorOne;
}

uint32_t MetalBlendOperation(int op) {
    static const uint32_t kOps[5] = {metal::kBlendOperationAdd, metal::kBlendOperationSubtract,
                                     metal::kBlendOperationReverseSubtract, metal::kBlendOperationMin,
                                     metal::kBlendOperationMax};
    return op >= 0 && op < 5 ? kOps[op] : metal::kBlendOperationAdd;
}

uint32_t MetalCompareFunction(int f) {
    static const uint32_t kFunctions[9] = {
        metal::kCompareFunctionAlways,    metal::kCompareFunctionNever,   metal::kCompareFunctionLess,
        metal::kCompareFunctionEqual,     metal::kCompareFunctionLessEqual, metal::kCompareFunctionGreater,
        metal::kCompareFunctionNotEqual,  metal::kCompareFunctionGreaterEqual, metal::kCompareFunctionAlways,
    };
    return f >= 0 && f < 9 ? kFunctions[f] : metal::kCompareFunctionAlways;
}

uint32_t MetalStencilOperation(int op) {
    return op >= 0 && op < 8 ? uint32_t(op) : metal::kStencilOperationKeep;
}

uint32_t MetalCullMode(int cull) {
    return cull == kCullFront ? metal::kCullModeFront : cull == kCullBack ? metal::kCullModeBack : metal::kCullModeNone;
}

bool IsOpaqueBlend(const GfxBlendState& s) {
    return s.srcBlend == kBlendOne && s.srcBlendAlpha == kBlendOne && s.dstBlend == kBlendZero &&
           s.dstBlendAlpha == kBlendZero && s.blendOp == kBlendOpAdd && s.blendOpAlpha == kBlendOpAdd &&
           s.renderTargetWriteMask == 15;
}

const MetalVertexDescriptorEntry* MetalVertexDescriptorCache::Get(const ChannelAssigns& channels,
                                                                  const uint32_t layout[6], uint32_t strides,
                                                                  uint32_t positionMask, uint32_t normalMask) {
    std::string key;
    AppendWord(key, strides);
    for (int t = 0; t < kVertexCompCount; ++t) key.push_back(char(channels.GetSourceForTarget(t)));
    for (int c = 0; c < 6; ++c) AppendWord(key, layout[c]);
    AppendWord(key, positionMask);
    AppendWord(key, normalMask);
    auto found = m_Entries.find(key);
    if (found != m_Entries.end()) return &found->second;

    auto descriptor = std::make_shared<metal::VertexDescriptor>();
    MetalVertexDescriptorEntry entry;
    bool fixed = false;
    for (int t = kVertexCompVertex; t <= kVertexCompTexCoord7; ++t) {
        const int source = channels.GetSourceForTarget(t);
        if (source >= 0 && source < 6) fixed = true;
    }
    const int first = fixed ? kVertexCompVertex : kVertexCompTexCoord7 + 1;
    const int last = fixed ? kVertexCompTexCoord7 : kVertexCompCount - 1;
    bool streamUsed[4] = {};
    int attribute = 0;
    for (int t = first; t <= last; ++t) {
        int source = channels.GetSourceForTarget(t);
        bool used = source != kShaderChannelNone;
        if (fixed && t >= kVertexCompTexCoord0) {
            const uint32_t bit = 1u << (t - kVertexCompTexCoord0);
            if (positionMask & bit) {
                source = kShaderChannelVertex;
                used = true;
            } else if (normalMask & bit) {
                source = kShaderChannelNormal;
                used = true;
            }
        }
        if (!used) continue;
        uint32_t word = source >= 0 && source < 6 ? layout[source] : 0;
        if (source < 0 || source >= 6 || (word >> 24) == 0) {
            word = kDefaultChannel;
            entry.needsDefaultBuffer = true;
        }
        const int stream = int(word & 0xFF);
        metal::VertexAttributeDescriptor& a = descriptor->attributes[size_t(fixed ? attribute++ : t - 13)];
        a.format = AttributeFormat(int((word >> 16) & 0xFF), int(word >> 24));
        a.offset = (word >> 8) & 0xFF;
        a.bufferIndex = stream + 1;
        if (stream < 4) streamUsed[stream] = true;
    }
    for (int s = 0; s < 4; ++s) {
        const uint32_t stride = (strides >> (8 * s)) & 0xFF;
        if (streamUsed[s] && stride) descriptor->layouts[size_t(s + 1)] = {stride, metal::kVertexStepFunctionPerVertex, 1};
    }
    if (entry.needsDefaultBuffer) descriptor->layouts[5] = {16, metal::kVertexStepFunctionConstant, 0};
    entry.descriptor = std::move(descriptor);
    return &(m_Entries[key] = std::move(entry));
}

const MetalVertexDescriptorEntry* MetalVertexDescriptorCache::GetForChannelMask(const ChannelAssigns& channels,
                                                                                uint32_t channelMask,
                                                                                uint32_t positionMask,
                                                                                uint32_t normalMask) {
    uint32_t layout[6] = {};
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (channelMask & (1u << c))
            layout[c] = PackMetalChannel(0, int(GetVertexChannelOffset(channelMask, c)), GetDefaultVertexChannelFormat(c),
                                         c == kVertexChannelColor ? 4 : GetDefaultVertexChannelDimension(c));
    return Get(channels, layout, GetVertexStrideForChannelMask(channelMask) & 0xFF, positionMask, normalMask);
}

const MetalVertexDescriptorEntry* MetalVertexDescriptorCache::GetImmediate(int texCoordCount, uint32_t sourceMask,
                                                                           uint32_t positionMask,
                                                                           uint32_t normalMask) {
    std::string key;
    for (uint32_t word : {uint32_t(texCoordCount), sourceMask, positionMask, normalMask}) AppendWord(key, word);
    auto found = m_Immediate.find(key);
    if (found != m_Immediate.end()) return &found->second;

    auto descriptor = std::make_shared<metal::VertexDescriptor>();
    MetalVertexDescriptorEntry entry;
    size_t attribute = 0;
    auto add = [&](uint32_t format, uint32_t offset, int buffer) {
        descriptor->attributes[attribute++] = {format, offset, buffer};
    };
    if (sourceMask & 1) add(metal::kVertexFormatFloat3, 0, 1);
    if (sourceMask & 2) add(metal::kVertexFormatFloat3, 12, 1);
    if (sourceMask & 4) add(metal::kVertexFormatUChar4Normalized, 24, 1);
    // The immediate vertex holds four units of coordinates.
    const int units = texCoordCount < 1 ? 2 : std::min(texCoordCount, 4);
    for (int unit = 0; unit < units; ++unit) {
        const uint32_t bit = 1u << unit;
        const bool generated = (positionMask | normalMask) & bit;
        if (texCoordCount < 1 && !(sourceMask & (8u << unit)) && !generated) continue;
        const uint32_t offset = (positionMask & bit) ? 0 : (normalMask & bit) ? 12 : 28 + 12 * uint32_t(unit);
        add(metal::kVertexFormatFloat3, offset, 1);
    }
    descriptor->layouts[1] = {76, metal::kVertexStepFunctionPerVertex, 1};
    if (sourceMask & 32) {
        add(metal::kVertexFormatFloat4, 0, 5);
        descriptor->layouts[5] = {16, metal::kVertexStepFunctionConstant, 0};
        entry.needsDefaultBuffer = true;
    }
    entry.descriptor = std::move(descriptor);
    return &(m_Immediate[key] = std::move(entry));
}
