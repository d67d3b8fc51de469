#pragma once
#include <cstdint>

// Mesh vertex channels as shaders see them.
enum ShaderChannel : int {
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6,
};

// Vertex inputs of a program.
enum VertexComponent : int {
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord = 4,
    kVertexCompTexCoord0 = 5,  // ... kVertexCompTexCoord7 = 12
    kVertexCompTexCoord1 = 6,
    kVertexCompTexCoord2 = 7,
    kVertexCompTexCoord7 = 12,
    kVertexCompCount = 29,
};

// The input each channel feeds in the standard layout.
int GetDefaultVertexComponent(int channel);

// Which mesh channel feeds each vertex input of a program. The identity
// flag says that every bound input is the default one of its channel, so a
// device can bind the standard layout without looking further.
class ChannelAssigns {
public:
    ChannelAssigns();

    void Bind(int sourceChannel, int targetInput);
    void Unbind(int targetInput);
    void Clear();
    void RecalculateIdentity();

    // The channel bound to an input, kShaderChannelNone when none.
    int GetSourceForTarget(int targetInput) const;
    uint32_t GetTargetMap() const { return m_TargetMap; }  // bit per bound input
    uint32_t GetSourceMap() const { return m_SourceMap; }  // bit per used channel
    bool IsDirectlyWired() const { return m_DirectlyWired; }
    bool IsEmpty() const { return m_TargetMap == 0; }

    friend bool operator==(const ChannelAssigns& a, const ChannelAssigns& b);

private:
    uint32_t m_TargetMap;
    uint32_t m_SourceMap;
    uint8_t m_Channels[kVertexCompCount];  // 255: none
    bool m_DirectlyWired;
};

// "VERTEX" 0, "NORMAL" 1, "COLOR" 2, "TEXCOORD" 3, "TEXCOORD1" 4,
// "TANGENT" 5 after ASCII upper-casing; -1 for anything else.
int GetShaderChannelFromName(const char* name);
