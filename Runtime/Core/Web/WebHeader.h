#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

// The parsed header of a web stream ("OrvanWeb" compressed, "OrvanRaw" stored).
struct WebHeader {
    struct Level {
        uint32_t unused = 0;
        uint32_t end = 0;  // offset in the uncompressed body at which the level is complete
    };

    uint32_t streamVersion = 0;
    EngineString firstVersion;
    EngineString secondVersion;
    uint32_t unusedSize = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t readyLevelCount = 0;
    std::vector<Level> levels;
    bool valid = false;
    bool compressed = false;
};

enum WebHeaderParseResult : int { kWebHeaderValid = 0, kWebHeaderIncomplete = 1, kWebHeaderNotAStream = 2 };

// Over the bytes received so far: valid, incomplete (more bytes may make it
// valid) or not a web stream.
WebHeaderParseResult ParseWebHeader(WebHeader& header, const uint8_t* bytes, const uint8_t* end);
