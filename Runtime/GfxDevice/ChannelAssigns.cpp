#include "Runtime/GfxDevice/ChannelAssigns.h"

#include <cstring>

namespace {
constexpr uint8_t kNoChannel = 255;
constexpr int kDefaultInputs[kShaderChannelCount] = {kVertexCompVertex,    kVertexCompNormal,
                                                     kVertexCompColor,     kVertexCompTexCoord0,
                                                     kVertexCompTexCoord1, kVertexCompTexCoord2};
}  // namespace

int GetDefaultVertexComponent(int channel) {
    return channel >= 0 && channel < kShaderChannelCount ? kDefaultInputs[channel] : -1;
}

ChannelAssigns::ChannelAssigns() { Clear(); }

void ChannelAssigns::Clear() {
    m_TargetMap = 0;
    m_SourceMap = 0;
    std::memset(m_Channels, kNoChannel, sizeof(m_Channels));
    m_DirectlyWired = true;
}

void ChannelAssigns::Bind(int sourceChannel, int targetInput) {
    if (sourceChannel < 0 || targetInput < 0 || targetInput >= kVertexCompCount) return;
    if (targetInput != kVertexCompNone) {
        m_Channels[targetInput] = uint8_t(sourceChannel);
        m_TargetMap |= 1u << targetInput;
    }
    if (sourceChannel < 32) m_SourceMap |= 1u << sourceChannel;
    if (m_DirectlyWired) m_DirectlyWired = GetDefaultVertexComponent(sourceChannel) == targetInput;
}

void ChannelAssigns::Unbind(int targetInput) {
    if (targetInput < 0 || targetInput >= kVertexCompCount) return;
    m_TargetMap &= ~(1u << targetInput);
    m_Channels[targetInput] = kNoChannel;
    RecalculateIdentity();
}

void ChannelAssigns::RecalculateIdentity() {
    m_DirectlyWired = true;
    for (int input = 0; input < kVertexCompCount; ++input) {
        const uint8_t source = m_Channels[input];
        if (source == kNoChannel) continue;
        if (GetDefaultVertexComponent(source) != input) {
            m_DirectlyWired = false;
            return;
        }
    }
}

int ChannelAssigns::GetSourceForTarget(int targetInput) const {
    if (targetInput < 0 || targetInput >= kVertexCompCount || m_Channels[targetInput] == kNoChannel)
        return kShaderChannelNone;
    return m_Channels[targetInput];
}

bool operator==(const ChannelAssigns& a, const ChannelAssigns& b) {
    return a.m_TargetMap == b.m_TargetMap && a.m_SourceMap == b.m_SourceMap &&
           std::memcmp(a.m_Channels, b.m_Channels, sizeof(a.m_Channels)) == 0;
}

int GetShaderChannelFromName(const char* name) {
    static const char* const kNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                            "TEXCOORD", "TEXCOORD1", "TANGENT"};
    if (!name) return kShaderChannelNone;
    char upper[16];
    size_t length = std::strlen(name);
    if (length >= sizeof(upper)) return kShaderChannelNone;  // longer than every channel name
    for (size_t i = 0; i <= length; ++i) {
        const char c = name[i];
        upper[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (std::strcmp(upper, kNames[channel]) == 0) return channel;
    return kShaderChannelNone;
}
