#include "Runtime/GfxDevice/Threaded/GfxCommandStream.h"

#include <algorithm>

bool IsGfxCommandCode(uint32_t value) {
    switch (value) {
#define ORVAN_GFX_COMMAND_CODE_CASE(name, number) case number:
        ORVAN_GFX_COMMAND_CODES(ORVAN_GFX_COMMAND_CODE_CASE)
#undef ORVAN_GFX_COMMAND_CODE_CASE
        return true;
        default: return false;
    }
}

namespace gfxstream {

void WriteBulk(CommandStreamBuffer& stream, const void* data, size_t length, bool listStream) {
    if (StreamsBulk(length, stream.GetCurrentSize(), listStream)) {
        // Each chunk is published on its own, so a run of any length passes
        // through a ring of any size.
        stream.WriteStreamingData(data, int(length), 4, kStreamChunkSize);
        return;
    }
    stream.WriteValueType<uint32_t>(uint32_t(length), 4);
    if (length == 0) return;
    stream.WriteSubmitData();
    if (void* run = stream.GetWriteDataPointer(AlignUp(int(length), 4), 4)) std::memcpy(run, data, length);
    stream.WriteSubmitData();
}

GfxBulkArg ReadBulk(CommandStreamBuffer& stream, std::vector<uint8_t>& scratch, bool listStream) {
    const uint32_t length = stream.ReadValueType<uint32_t>(4);
    if (StreamsBulk(length, stream.GetCurrentSize(), listStream)) {
        if (scratch.size() < length) scratch.resize(length);
        for (uint32_t offset = 0; offset < length; offset += kStreamChunkSize) {
            const int n = int(std::min<uint32_t>(kStreamChunkSize, length - offset));
            if (const void* chunk = stream.GetReadDataPointer(AlignUp(n, 4), 4))
                std::memcpy(scratch.data() + offset, chunk, size_t(n));
            stream.GetReadDataPointer(4, 4);  // the chunk marker
            stream.ReadReleaseData();
        }
        return GfxBulkArg(scratch.data(), length);
    }
    if (length == 0) return GfxBulkArg(nullptr, 0);
    return GfxBulkArg(stream.GetReadDataPointer(AlignUp(int(length), 4), 4), length);
}

void WriteString(CommandStreamBuffer& stream, const char* text) {
    const int length = text ? int(std::strlen(text)) + 1 : 0;
    stream.WriteValueType<int32_t>(length, 4);
    if (length == 0) return;
    if (void* bytes = stream.GetWriteDataPointer(length, 1)) std::memcpy(bytes, text, size_t(length));
}

const char* ReadString(CommandStreamBuffer& stream) {
    const int length = stream.ReadValueType<int32_t>(4);
    if (length <= 0) return nullptr;
    return static_cast<const char*>(stream.GetReadDataPointer(length, 1));
}

}  // namespace gfxstream
