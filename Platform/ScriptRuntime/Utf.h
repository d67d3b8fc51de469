#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 conversions of script strings. Malformed input never
// fails: each maximal ill-formed sequence (and each lone surrogate) becomes
// U+FFFD.
namespace sr {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Into a buffer of at least 3 bytes per UTF-16 unit; returns the byte count.
size_t Utf16ToUtf8(const char16_t* utf16, size_t units, char* out);

}  // namespace sr
