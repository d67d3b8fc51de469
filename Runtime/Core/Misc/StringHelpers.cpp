#include "Runtime/Core/Misc/StringHelpers.h"

namespace {
inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }
}  // namespace

void ToLowerInPlace(EngineString& text) {
    for (char& c : text) c = LowerAscii(c);
}

void ToLowerInPlace(std::string& text) {
    for (char& c : text) c = LowerAscii(c);
}

EngineString ToLower(std::string_view text) {
    EngineString result(text.data(), text.size());
    ToLowerInPlace(result);
    return result;
}
