#pragma once
// How the social layer reads the plug-ins' reply texts: split into fields,
// compared lower-cased (the texts' words are ASCII).
#include <cctype>
#include <string>
#include <vector>

#include "Game/Online/Social/SocialNames.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game::SocialText {

inline std::string Utf8(const sr::Ref<System::String>& text) {
    return text.get() != nullptr ? text->ToUtf8() : std::string();
}

// The fields between the separators (at least one); empty ones kept unless
// dropEmpty.
inline std::vector<std::string> Split(const std::string& text, char separator, bool dropEmpty = false) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end = text.find(separator);; end = text.find(separator, start)) {
        std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dropEmpty || !field.empty()) fields.push_back(std::move(field));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (fields.empty() && !dropEmpty) fields.emplace_back();
    return fields;
}

inline std::vector<std::string> Lines(const sr::Ref<System::String>& text) { return Split(Utf8(text), '\n'); }

inline std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

inline bool IsSuccessWord(const std::string& word) { return Lower(word) == SocialNames::SuccessWord; }

}  // namespace Game::SocialText
