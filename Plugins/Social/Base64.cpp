#include "Plugins/Social/Base64.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupsPerLine = 16;  // 64 characters from 48 bytes

int SixBits(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

char* base64Encode(const uint8_t* bytes, size_t length, bool separateLines, size_t* outLength) {
    const size_t groups = (length + 2) / 3;
    const size_t breaks = separateLines ? groups / kGroupsPerLine : 0;
    char* out = static_cast<char*>(std::malloc(groups * 4 + breaks * 2 + 1));
    if (!out) return nullptr;
    size_t at = 0;
    for (size_t g = 0; g < groups; ++g) {
        if (separateLines && g > 0 && g % kGroupsPerLine == 0) {
            out[at++] = '\r';
            out[at++] = '\n';
        }
        const size_t i = g * 3;
        const size_t left = length - i;
        const uint32_t word = (uint32_t(bytes[i]) << 16) | (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) |
                              (left > 2 ? uint32_t(bytes[i + 2]) : 0);
        out[at++] = kAlphabet[(word >> 18) & 63];
        out[at++] = kAlphabet[(word >> 12) & 63];
        out[at++] = left > 1 ? kAlphabet[(word >> 6) & 63] : '=';
        out[at++] = left > 2 ? kAlphabet[word & 63] : '=';
    }
    out[at] = '\0';
    if (outLength) *outLength = at;
    return out;
}

uint8_t* base64Decode(const char* text, size_t length, size_t* outLength) {
    if (!text) length = 0;
    if (length == SIZE_MAX) length = std::strlen(text);
    auto* out = static_cast<uint8_t*>(std::malloc((length + 3) / 4 * 3 + 1));
    size_t written = 0;
    if (out) {
        uint32_t word = 0;
        int values = 0;
        for (size_t i = 0; i < length; ++i) {
            const int v = SixBits(static_cast<unsigned char>(text[i]));
            if (v < 0) continue;
            word = (word << 6) | uint32_t(v);
            if (++values == 4) {
                out[written++] = uint8_t(word >> 16);
                out[written++] = uint8_t(word >> 8);
                out[written++] = uint8_t(word);
                word = 0;
                values = 0;
            }
        }
        if (values == 3) {
            out[written++] = uint8_t(word >> 10);
            out[written++] = uint8_t(word >> 2);
        } else if (values == 2) {
            out[written++] = uint8_t(word >> 4);
        }
    }
    if (outLength) *outLength = written;
    return out;
}

std::string Base64EncodedString(const std::vector<uint8_t>& data, bool separateLines) {
    size_t length = 0;
    char* text = base64Encode(data.data(), data.size(), separateLines, &length);
    std::string result = text ? std::string(text, length) : std::string();
    std::free(text);
    return result;
}

std::vector<uint8_t> DataFromBase64String(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return {};
    size_t length = 0;
    uint8_t* bytes = base64Decode(text.data(), text.size(), &length);
    std::vector<uint8_t> result = bytes ? std::vector<uint8_t>(bytes, bytes + length) : std::vector<uint8_t>();
    std::free(bytes);
    return result;
}
