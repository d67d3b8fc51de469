#include "Plugins/Telemetry/TelemetryCodecs.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <limits>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t v = i;
            for (int k = 0; k < 8; ++k) v = (v & 1) ? (v >> 1) ^ 0xEDB88320u : v >> 1;
            t[i] = v;
        }
        return t;
    }();
    return table;
}

const std::array<int8_t, 128>& DecodeTable() {
    static const std::array<int8_t, 128> table = [] {
        std::array<int8_t, 128> t{};
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    return table;
}

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 32) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

bool AppendJsonNumber(std::string& out, const host::Value& v) {
    if (v.isBool()) {
        out += v.boolValue() ? "true" : "false";
    } else if (v.isIntegerNumber()) {
        out += std::to_string(v.int64Value());
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", v.doubleValue());
        out += buf;
    }
    return true;
}

bool AppendJson(std::string& out, const host::Value& v, int depth) {
    using T = host::Value::Type;
    switch (v.type()) {
        case T::Null: out += "null"; return true;
        case T::Bool:
        case T::Number: return AppendJsonNumber(out, v);
        case T::String: AppendJsonString(out, v.stringValue()); return true;
        case T::Array: {
            if (depth + 1 > 512) return false;
            out += '[';
            bool first = true;
            for (const host::Value& item : v.arrayValue()) {
                if (!first) out += ',';
                first = false;
                if (!AppendJson(out, item, depth + 1)) return false;
            }
            out += ']';
            return true;
        }
        case T::Dictionary: {
            if (depth + 1 > 512) return false;
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.dictionaryValue()) {
                if (!first) out += ',';
                first = false;
                AppendJsonString(out, key);
                out += ':';
                if (!AppendJson(out, item, depth + 1)) return false;
            }
            out += '}';
            return true;
        }
        default: return false;  // dates and data have no JSON form
    }
}

}  // namespace

std::optional<TelemetryBytes> TelemetryGzip::compressGZip(const TelemetryBytes& data) {
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    if (deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    TelemetryBytes out;
    out.reserve(data.size() / 4);
    int result;
    do {
        uint8_t chunk[1024];
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = deflate(&stream, Z_FINISH);
        if (result != Z_OK && result != Z_STREAM_END) {
            deflateEnd(&stream);
            return std::nullopt;
        }
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    } while (result != Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

std::string TelemetryGzip::hexval(const TelemetryBytes& data) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : data) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

uint64_t TelemetryCrc::generateFromData(const uint8_t* bytes, size_t length) {
    if (!bytes || length == 0) return 0;
    const auto& table = CrcTable();
    uint32_t value = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) value = table[(value ^ bytes[i]) & 0xFF] ^ (value >> 8);
    return value;
}

uint64_t TelemetryCrc::generateFromString(const std::string& text) {
    return generateFromData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string TelemetryBase64::encode(const uint8_t* bytes, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        size_t n = length - i < 3 ? length - i : 3;
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (n > 1) v |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += n > 1 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kBase64Alphabet[v & 63] : '=';
    }
    return out;
}

std::optional<TelemetryBytes> TelemetryBase64::decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    for (unsigned char c : text)
        if (c >= 128) return std::nullopt;
    size_t length = text.size();
    while (length > 0 && text[length - 1] == '=') --length;
    size_t stripped = text.size() - length;
    size_t outLength = (3 * text.size() - 3 * stripped) / 4;
    const auto& table = DecodeTable();
    auto at = [&](size_t i) -> uint32_t { return i < length ? uint32_t(table[static_cast<unsigned char>(text[i])]) : 0; };
    TelemetryBytes out;
    out.reserve(outLength);
    for (size_t i = 0; i < length && out.size() < outLength; i += 4) {
        uint32_t c1 = at(i), c2 = at(i + 1), c3 = at(i + 2), c4 = at(i + 3);
        out.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        if (out.size() < outLength) out.push_back(static_cast<uint8_t>((c2 << 4) | (c3 >> 2)));
        if (out.size() < outLength) out.push_back(static_cast<uint8_t>((c3 << 6) | c4));
    }
    return out;
}

std::optional<std::string> TelemetryJson::convertToJSONRepresentation(const host::Value& value) {
    if (!value.isDictionary() && !value.isArray()) return std::nullopt;
    std::string out;
    if (!AppendJson(out, value, 0)) return std::nullopt;
    return out;
}
