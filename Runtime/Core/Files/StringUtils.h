#pragma once
#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/EngineString.h"

// Small string helpers on the engine's UTF-8 byte strings.

// True when the first strlen(prefix) bytes of s equal prefix.
bool BeginsWith(std::string_view s, std::string_view prefix);

// Byte-wise comparison folding only 'A'-'Z' onto 'a'-'z'; the result is the
// difference of the first unequal (folded) bytes taken as signed 8-bit values.
int StrICmp(const char* a, const char* b);
int StrCmp(const char* a, const char* b);

// Decimal parse as the platform's atol does it, low 32 bits kept.
int StringToInt(const char* text);
// Decimal, as wide as the text says (a time is not cut to 32 bits); false
// when no digit leads the text or the value does not fit.
[[nodiscard]] bool ParseInt64(const EngineString& text, int64_t& out);
EngineString IntToString(int value);
// Sign, digits, optional "." and digits; no exponent. `length` (optional)
// receives the number of characters used.
float StringToFloat(const char* text, int* length = nullptr);

// printf-style formatting through a 10,240-byte buffer: longer output is cut
// at 10,239 characters.
constexpr size_t kFormatBufferSize = 10240;
EngineString VFormat(const char* format, va_list args);
EngineString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Plain vsnprintf into a caller's buffer (no allocation).
int VFormatBuffer(char* buffer, size_t size, const char* format, va_list args);

EngineString AppendCStrings(const char* a, const char* b);
EngineString AppendCString(std::string_view s, const char* c);

// Two characters per byte, high nibble first; no validation.
void HexStringToBytes(const char* text, size_t count, void* out);
// Lower-case hexadecimal, high nibble first.
EngineString BytesToHexString(const void* bytes, size_t count);

// Packs "major.minor.patch<type><build>" into a number that orders versions:
// "1.6.0" is 0x01608000, "4.7.2f1" 0x04728001.
uint32_t VersionStringToNumber(const char* text);
template <class S>
    requires requires(const S& s) {
        { s.c_str() } -> std::convertible_to<const char*>;
    }
uint32_t VersionStringToNumber(const S& text) {
    return VersionStringToNumber(text.c_str());
}

// UTF-8 to UTF-16: `out` has room for one unit per input byte. Ill-formed
// input fails (false, count 0); a sequence cut off at the end ends the
// conversion there.
bool UTF8ToUTF16(const char* text, size_t byteLength, uint16_t* out, size_t* outCount);
bool UTF8ToUTF16Array(std::string_view text, DynamicArray<uint16_t>& out);
// UTF-16 to UTF-8, leniently: pairs are combined, unpaired surrogates encoded
// as they are. Stops when `outCapacity` bytes would be exceeded (4 bytes per
// unit always suffice). No terminating zero is written.
bool UTF16ToUTF8(const uint16_t* units, size_t count, char* out, size_t outCapacity, size_t* outBytes);
