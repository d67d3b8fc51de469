#pragma once
#include <string>
#include <utility>

namespace host {

// Stores the text as the error, when the caller asked for one; false.
inline bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// The text in double quotes, as error texts show what they name.
inline std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace host
