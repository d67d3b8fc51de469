#pragma once

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

// How the tournament service's texts are read: as UTF-8 (none is empty),
// and cut at a separator into their parts.
namespace Game::TournamentText {

inline std::string Utf8(const sr::Ref<System::String>& text) {
    return text.get() != nullptr ? text->ToUtf8() : std::string();
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace Game::TournamentText
