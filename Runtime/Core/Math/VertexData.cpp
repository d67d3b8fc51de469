#include "Runtime/Core/Math/VertexData.h"

#include <cstring>

void VertexData::CopyStream(void* destination, int stream) const {
    if (!m_Data) return;
    const Stream& s = m_Streams[stream];
    std::memcpy(destination, m_Data + s.offset, size_t(m_VertexCount) * s.stride);
}
