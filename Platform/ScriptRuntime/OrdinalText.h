#pragma once
#include <string_view>

// Ordinal tests on text views, unit by unit: the forms String's operations
// use, for C++ code that holds UTF-16 views or UTF-8 text (a UTF-8 prefix,
// suffix or part of valid text is one of its characters as well).
namespace sr {

inline bool StartsWithOrdinal(std::u16string_view text, std::u16string_view value) noexcept {
    return text.substr(0, value.size()) == value;
}
inline bool StartsWithOrdinal(std::string_view text, std::string_view value) noexcept {
    return text.substr(0, value.size()) == value;
}
inline bool EndsWithOrdinal(std::u16string_view text, std::u16string_view value) noexcept {
    return text.size() >= value.size() && text.substr(text.size() - value.size()) == value;
}
inline bool EndsWithOrdinal(std::string_view text, std::string_view value) noexcept {
    return text.size() >= value.size() && text.substr(text.size() - value.size()) == value;
}
inline bool ContainsOrdinal(std::u16string_view text, std::u16string_view value) noexcept {
    return text.find(value) != std::u16string_view::npos;
}
inline bool ContainsOrdinal(std::string_view text, std::string_view value) noexcept {
    return text.find(value) != std::string_view::npos;
}

// The text without its leading and trailing units that are among
// characters (String.Trim with those characters).
inline std::u16string_view TrimStart(std::u16string_view text, std::u16string_view characters) noexcept {
    while (!text.empty() && characters.find(text.front()) != std::u16string_view::npos) text.remove_prefix(1);
    return text;
}
inline std::u16string_view TrimEnd(std::u16string_view text, std::u16string_view characters) noexcept {
    while (!text.empty() && characters.find(text.back()) != std::u16string_view::npos) text.remove_suffix(1);
    return text;
}
inline std::u16string_view Trim(std::u16string_view text, std::u16string_view characters) noexcept {
    return TrimEnd(TrimStart(text, characters), characters);
}

}  // namespace sr
