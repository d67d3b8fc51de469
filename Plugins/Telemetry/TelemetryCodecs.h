#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

// The SDK's stateless codecs. Results that can fail are optional.
using TelemetryBytes = std::vector<uint8_t>;

class TelemetryGzip {
public:
    // One gzip member (level 9, default header); none for an empty block.
    static std::optional<TelemetryBytes> compressGZip(const TelemetryBytes& data);
    // Two lower-case hexadecimal digits per byte.
    static std::string hexval(const TelemetryBytes& data);
};

// The reflected CRC-32 (0xEDB88320, start 0xFFFFFFFF) without the final
// inversion: cache file names carry this value. 0 for an empty input.
class TelemetryCrc {
public:
    static uint64_t generateFromString(const std::string& text);
    static uint64_t generateFromData(const uint8_t* bytes, size_t length);
};

// Standard Base64 with padding, no line breaks.
class TelemetryBase64 {
public:
    static std::string encode(const uint8_t* bytes, size_t length);
    static std::string encode(const TelemetryBytes& data) { return encode(data.data(), data.size()); }
    // None when the length is not a multiple of 4 or a byte is not ASCII;
    // characters outside the alphabet read as 0.
    static std::optional<TelemetryBytes> decode(const std::string& text);
};

// The compact JSON writer: a dictionary or array at the top; members in the
// dictionary's order; no whitespace; "/" and non-ASCII unchanged. None for
// a date or data value, or more than 512 nested containers.
class TelemetryJson {
public:
    static std::optional<std::string> convertToJSONRepresentation(const host::Value& value);
};

inline TelemetryBytes TelemetryBytesOf(const std::string& text) { return TelemetryBytes(text.begin(), text.end()); }
