#include <cstring>
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Math/VertexChannels.h"

VBO::~VBO() = default;

void VBO::UpdateVertexData(const VertexUploadData&) {}

void VertexUploadData::AddDefaultChannel(int channel, uint32_t& offset) {
    ChannelInfo& info = m_Channels[channel];
    info.stream = 0;
    info.offset = uint8_t(offset);
    info.format = uint8_t(GetDefaultVertexChannelFormat(channel));
    info.dimension = uint8_t(GetDefaultVertexChannelDimension(channel));
    offset += uint32_t(GetDefaultVertexChannelSize(channel));
}

void VertexUploadData::CopyStream(void* destination, int stream) const {
    if (!m_Data) return;
    const StreamInfo& s = m_Streams[stream];
    std::memcpy(destination, m_Data + s.offset, size_t(m_VertexCount) * s.stride);
}
void VBO::UpdateIndexData(const IndexUploadData&) {}
void VBO::DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, int, uint32_t, uint32_t) {}
void VBO::DrawCustomIndexed(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) {}
void VBO::Recreate() {}
bool VBO::MapVertexStream(VertexStreamData&, unsigned) { return false; }
void VBO::UnmapVertexStream(unsigned stream) {
    if (stream < kMaxVertexStreams) m_StreamMapped[stream] = false;
}
bool VBO::IsVertexStreamMapped(unsigned stream) const { return stream < kMaxVertexStreams && m_StreamMapped[stream]; }
bool VBO::IsVertexBufferLost() const { return false; }
bool VBO::IsIndexBufferLost() const { return false; }
bool VBO::IsVertexBufferMissing() const { return false; }
bool VBO::IsIndexBufferMissing() const { return false; }
void VBO::UnloadSourceVertices() {}
void VBO::SetNoCPUCopy(bool) {}
void VBO::SetVertexStreamMode(unsigned stream, uint8_t mode) {
    if (stream < kMaxVertexStreams) m_StreamModes[stream] = mode;
}
void VBO::SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
int VBO::GetRuntimeMemorySize() const { return 0; }
void VBO::MarkBuffersLost() {}
void VBO::AfterBuffersLost() {}

bool VBO::HasStreamWithMode(uint8_t mode) const {
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_StreamModes[s] == mode && m_StreamChannelMasks[s] != 0) return true;
    return false;
}
