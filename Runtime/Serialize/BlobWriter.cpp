#include "Runtime/Serialize/BlobWriter.h"

#include <algorithm>

namespace {

size_t AlignUp(size_t value, size_t alignment) {
    return alignment > 1 ? (value + alignment - 1) & ~(alignment - 1) : value;
}

bool UsesWideOffsets(int target) {
    return target == BlobWriter::kNativeTarget || target == 19 || target == 22 || target == 24 || target == 25;
}

}  // namespace

BlobWriter::BlobWriter(DynamicArray<uint8_t>& output, int options, int target)
    : m_Output(output),
      m_Target(target),
      m_WideOffsets(UsesWideOffsets(target) ? 1 : 0),
      m_Swap((options & kOptionSwapBytes) ? 1 : 0) {}

void BlobWriter::PushBlock(size_t size, const void* source, size_t alignment) {
    const size_t start = AlignUp(size_t(m_Output.size()), alignment);
    m_Blocks.push_back(Block{start, 0, source, size});
    const size_t end = start + size;
    const size_t old = size_t(m_Output.size());
    if (end > old) {
        m_Output.ResizeUninitialized(end);
        std::memset(m_Output.data() + old, 0, end - old);
    }
    m_NewBlock = 0;
}

void BlobWriter::WriteOffset(size_t position, int64_t value) {
    uint8_t bytes[8];
    const size_t width = m_WideOffsets ? 8 : 4;
    if (m_WideOffsets) {
        std::memcpy(bytes, &value, 8);
    } else {
        const int32_t narrow = int32_t(value);
        std::memcpy(bytes, &narrow, 4);
    }
    if (m_Swap) std::reverse(bytes, bytes + width);
    if (position + width > size_t(m_Output.size())) return;
    std::memcpy(m_Output.data() + position, bytes, width);
}

void BlobWriter::WriteOffsetPointer(bool hasTarget, size_t alignment) {
    m_NewBlock = hasTarget ? 1 : 0;
    if (m_Blocks.empty()) return;
    Block& top = m_Blocks.back();
    const size_t target = AlignUp(size_t(m_Output.size()), alignment);
    const size_t field = top.start + top.written;
    WriteOffset(field, hasTarget ? int64_t(target) - int64_t(field) : 0);
    top.written += m_WideOffsets ? 8 : 4;
    // On the running platform a pointer field is followed by 8 zero bytes.
    if (IsNativeTarget()) top.written += 8;
}

void BlobWriter::WriteBytes(const void* data, size_t size, bool swapAsValue) {
    if (m_Blocks.empty()) return;
    Block& top = m_Blocks.back();
    const size_t at = top.start + top.written;
    if (at + size <= size_t(m_Output.size())) {
        uint8_t* destination = m_Output.data() + at;
        std::memcpy(destination, data, size);
        if (m_Swap && swapAsValue) std::reverse(destination, destination + size);
    }
    top.written += size;
}
