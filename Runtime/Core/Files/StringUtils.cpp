#include "Runtime/Core/Files/StringUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool BeginsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

namespace {
inline unsigned char FoldAsciiUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int StrICmp(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char fa = FoldAsciiUpper(static_cast<unsigned char>(*a));
        const unsigned char fb = FoldAsciiUpper(static_cast<unsigned char>(*b));
        if (fa != fb || fa == 0) return int(static_cast<signed char>(fa)) - int(static_cast<signed char>(fb));
    }
}

int StrCmp(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (*a != *b || *a == 0) return int(static_cast<signed char>(*a)) - int(static_cast<signed char>(*b));
    }
}

int StringToInt(const char* text) { return int(std::atol(text)); }

bool ParseInt64(const EngineString& text, int64_t& out) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return false;
    out = int64_t(value);
    return true;
}

EngineString IntToString(int value) {
    char buffer[255];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

float StringToFloat(const char* text, int* length) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (IsDigit(*p)) value = value * 10.0 + double(*p++ - '0');
    if (*p == '.') {
        ++p;
        double weight = 0.1;
        while (IsDigit(*p)) {
            value += double(*p++ - '0') * weight;
            weight *= 0.1;
        }
    }
    if (length) *length = int(p - text);
    return float(negative ? -value : value);
}

int VFormatBuffer(char* buffer, size_t size, const char* format, va_list args) {
    return std::vsnprintf(buffer, size, format, args);
}

EngineString VFormat(const char* format, va_list args) {
    char buffer[kFormatBufferSize];
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0) return EngineString();
    return buffer;
}

EngineString Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    EngineString result = VFormat(format, args);
    va_end(args);
    return result;
}

EngineString AppendCStrings(const char* a, const char* b) {
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    EngineString result;
    result.reserve(la + lb);
    result.append(a, la);
    result.append(b, lb);
    return result;
}

EngineString AppendCString(std::string_view s, const char* c) {
    const size_t lc = std::strlen(c);
    EngineString result;
    result.reserve(s.size() + lc);
    result.append(s);
    result.append(c, lc);
    return result;
}

namespace {
inline uint8_t HexNibble(unsigned char c) {
    if (c <= '9') return uint8_t(c - 48);
    if (c <= 'Z') return uint8_t(c - 55);
    return uint8_t(c - 87);
}
}  // namespace

void HexStringToBytes(const char* text, size_t count, void* out) {
    uint8_t* bytes = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char hi = static_cast<unsigned char>(text[2 * i]);
        const unsigned char lo = static_cast<unsigned char>(text[2 * i + 1]);
        bytes[i] = uint8_t((HexNibble(hi) << 4) | (HexNibble(lo) & 0xF));
    }
}

EngineString BytesToHexString(const void* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    EngineString result(count * 2, '\0');
    for (size_t i = 0; i < count; ++i) {
        result[2 * i] = kDigits[in[i] >> 4];
        result[2 * i + 1] = kDigits[in[i] & 0xF];
    }
    return result;
}

uint32_t VersionStringToNumber(const char* text) {
    if (!text || !*text) return 0;
    // Digit values are taken unchecked, as unsigned, so odd text gives an odd
    // number rather than undefined arithmetic.
    auto digit = [](char c) { return uint32_t(static_cast<unsigned char>(c)) - uint32_t('0'); };
    const char* p = text;
    uint32_t major = digit(*p++);
    if (IsDigit(*p)) major = major * 10 + digit(*p++);
    uint32_t minor = 0, patch = 0, build = 0;
    char type = 'r';
    bool stopped = false;
    uint32_t* parts[2] = {&minor, &patch};
    for (uint32_t* part : parts) {
        if (*p == '.') {
            if (p[1] == '\0') {
                stopped = true;
                break;
            }
            *part = digit(p[1]);
            p += 2;
        }
    }
    if (!stopped && *p) {
        type = *p++;
        for (int i = 0; i < 3 && *p; ++i) build = build * 10 + digit(*p++);
    }
    uint32_t typeBits = 0;
    switch (type) {
        case 'd': case 'D': typeBits = 0x2000; break;
        case 'a': case 'A': typeBits = 0x4000; break;
        case 'b': case 'B': typeBits = 0x6000; break;
        case 'f': case 'F': case 'r': case 'R': typeBits = 0x8000; break;
        case 'p': case 'P': typeBits = 0xA000; break;
        default: break;
    }
    return (major % 10) << 24 | ((major / 10) % 10) << 28 | (minor % 10) << 20 | (patch % 10) << 16 | typeBits |
           ((build / 100) % 10) << 8 | ((build / 10) % 10) << 4 | (build % 10);
}

// --- UTF-8 / UTF-16 -------------------------------------------------------------

namespace {
constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kHighSurrogateFirst = 0xD800, kHighSurrogateLast = 0xDBFF;
constexpr uint32_t kLowSurrogateFirst = 0xDC00, kLowSurrogateLast = 0xDFFF;

// Continuation bytes a lead byte announces (leads of the old 5- and 6-byte
// forms included, so that they are recognised and refused).
int TrailingByteCount(uint8_t lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

// Well-formed UTF-8 only: no overlong forms, no encoded surrogates, nothing
// above U+10FFFF.
bool IsWellFormedUTF8(const uint8_t* s, int length) {
    if (length < 1 || length > 4) return false;
    const uint8_t lead = s[0];
    for (int i = 2; i < length; ++i)
        if (s[i] < 0x80 || s[i] > 0xBF) return false;
    if (length >= 2) {
        const uint8_t second = s[1];
        if (second > 0xBF) return false;
        switch (lead) {
            case 0xE0: if (second < 0xA0) return false; break;
            case 0xED: if (second > 0x9F) return false; break;
            case 0xF0: if (second < 0x90) return false; break;
            case 0xF4: if (second > 0x8F) return false; break;
            default: if (second < 0x80) return false; break;
        }
    }
    if (lead >= 0x80 && lead < 0xC2) return false;
    if (lead > 0xF4) return false;
    return true;
}
}  // namespace

bool UTF8ToUTF16(const char* text, size_t byteLength, uint16_t* out, size_t* outCount) {
    const uint8_t* s = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    size_t n = 0;
    while (i < byteLength) {
        const int trailing = TrailingByteCount(s[i]);
        if (size_t(trailing) >= byteLength - i) break;  // cut off at the end
        if (!IsWellFormedUTF8(s + i, trailing + 1)) {
            if (outCount) *outCount = 0;
            return false;
        }
        static const uint8_t kLeadMask[4] = {0x7F, 0x1F, 0x0F, 0x07};
        uint32_t ch = s[i] & kLeadMask[trailing];
        for (int k = 1; k <= trailing; ++k) ch = (ch << 6) | (s[i + k] & 0x3F);
        i += size_t(trailing) + 1;

        if (ch <= 0xFFFF) {
            out[n++] = uint16_t((ch >= kHighSurrogateFirst && ch <= kLowSurrogateLast) ? kReplacementCharacter : ch);
        } else if (ch > 0x10FFFF) {
            out[n++] = uint16_t(kReplacementCharacter);
        } else {
            ch -= 0x10000;
            out[n++] = uint16_t(kHighSurrogateFirst + (ch >> 10));
            out[n++] = uint16_t(kLowSurrogateFirst + (ch & 0x3FF));
        }
    }
    if (outCount) *outCount = n;
    return true;
}

bool UTF8ToUTF16Array(std::string_view text, DynamicArray<uint16_t>& out) {
    out.ResizeUninitialized(text.size());
    size_t count = 0;
    const bool ok = UTF8ToUTF16(text.data(), text.size(), out.data(), &count);
    out.ResizeUninitialized(count);
    return ok;
}

bool UTF16ToUTF8(const uint16_t* units, size_t count, char* out, size_t outCapacity, size_t* outBytes) {
    uint8_t* o = reinterpret_cast<uint8_t*>(out);
    size_t i = 0;
    size_t written = 0;
    bool complete = true;
    while (i < count) {
        uint32_t ch = units[i];
        size_t next = i + 1;
        if (ch >= kHighSurrogateFirst && ch <= kHighSurrogateLast) {
            // A high surrogate as the very last unit may be half of a pair
            // that has not arrived: the conversion ends before it.
            if (next >= count) break;
            const uint32_t low = units[next];
            if (low >= kLowSurrogateFirst && low <= kLowSurrogateLast) {
                ch = ((ch - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst) + 0x10000;
                ++next;
            }
        }
        size_t bytes;
        if (ch < 0x80) bytes = 1;
        else if (ch < 0x800) bytes = 2;
        else if (ch < 0x10000) bytes = 3;
        else if (ch < 0x110000) bytes = 4;
        else {
            ch = kReplacementCharacter;
            bytes = 3;
        }
        if (written + bytes > outCapacity) {
            complete = false;
            break;
        }
        static const uint8_t kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
        for (size_t k = bytes - 1; k > 0; --k) {
            o[written + k] = uint8_t((ch & 0x3F) | 0x80);
            ch >>= 6;
        }
        o[written] = uint8_t(ch | kFirstByteMark[bytes]);
        written += bytes;
        i = next;
    }
    if (outBytes) *outBytes = written;
    return complete;
}
