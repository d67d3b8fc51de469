#include "Platform/Net/StringCodec.h"

#include <algorithm>

namespace OrvanNet {

void WriteEncodedString(BitStream& stream, const std::string& text) {
    stream.WriteU32(uint32_t(text.size()));
    stream.WriteBytes(text.data(), text.size());
}

bool ReadEncodedString(BitStream& stream, size_t maxBytes, std::string& out) {
    const size_t start = stream.GetReadOffset();
    uint32_t count = 0;
    if (!stream.ReadU32(count) || uint64_t(count) * 8 > stream.GetNumberOfUnreadBits()) {
        stream.SetReadOffset(start);
        return false;
    }
    const size_t kept = std::min<size_t>(count, maxBytes);
    out.assign(kept, '\0');
    stream.ReadBytes(out.data(), kept);
    stream.IgnoreBits((size_t(count) - kept) * 8);
    return true;
}

}  // namespace OrvanNet
