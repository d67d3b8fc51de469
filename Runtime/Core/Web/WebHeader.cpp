#include "Runtime/Core/Web/WebHeader.h"

#include <cstring>

namespace {

struct Cursor {
    const uint8_t* p;
    const uint8_t* end;

    bool ReadU32(uint32_t& out) {
        if (end - p < 4) return false;
        out = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        p += 4;
        return true;
    }
    bool ReadCString(EngineString& out) {
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(p, 0, size_t(end - p)));
        if (!nul) return false;
        out.assign(reinterpret_cast<const char*>(p), size_t(nul - p));
        p = nul + 1;
        return true;
    }
};

}  // namespace

WebHeaderParseResult ParseWebHeader(WebHeader& header, const uint8_t* bytes, const uint8_t* end) {
    header = WebHeader();
    if (!bytes || end < bytes) return kWebHeaderIncomplete;
    Cursor c{bytes, end};
    EngineString signature;
    if (!c.ReadCString(signature)) return kWebHeaderIncomplete;
    if (signature == "OrvanWeb")
        header.compressed = true;
    else if (signature != "OrvanRaw")
        return kWebHeaderNotAStream;

    if (!c.ReadU32(header.streamVersion)) return kWebHeaderIncomplete;
    if (!c.ReadCString(header.firstVersion)) return kWebHeaderIncomplete;
    if (!c.ReadCString(header.secondVersion)) return kWebHeaderIncomplete;
    if (!c.ReadU32(header.unusedSize)) return kWebHeaderIncomplete;
    if (!c.ReadU32(header.headerSize)) return kWebHeaderIncomplete;
    if (header.headerSize > uint64_t(end - bytes)) return kWebHeaderIncomplete;
    if (!c.ReadU32(header.readyLevelCount)) return kWebHeaderIncomplete;
    uint32_t levelCount = 0;
    if (!c.ReadU32(levelCount)) return kWebHeaderIncomplete;
    if (levelCount < header.readyLevelCount) return kWebHeaderNotAStream;
    // Eight bytes a level: a count the bytes cannot hold is only incomplete,
    // and nothing is allocated for it.
    if (uint64_t(levelCount) * 8 > uint64_t(c.end - c.p)) return kWebHeaderIncomplete;
    header.levels.resize(levelCount);
    for (WebHeader::Level& level : header.levels) {
        c.ReadU32(level.unused);
        c.ReadU32(level.end);
    }
    if (header.streamVersion >= 2 && !c.ReadU32(header.completeFileSize)) return kWebHeaderIncomplete;
    if (header.streamVersion >= 3) {
        uint32_t extra = 0;
        if (!c.ReadU32(extra)) return kWebHeaderIncomplete;
    }
    header.valid = true;
    return kWebHeaderValid;
}
