#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Framework/GameConfig.h"
#include "Game/Popups/GiftMessageScreen.h"
#include "Game/Popups/PopupNames.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

// What the gift and promotion messages share: the text handling of their
// names and of their configured entries.
namespace Game::GiftMessageParts {

using StringRef = sr::Ref<System::String>;

inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

inline std::string Utf8Of(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The configured entries, split at each semicolon; null when the text is empty.
inline sr::Ref<GiftMessageScreen::TextArray> ReadEntries(const StringRef& section, std::string_view key) {
    const StringRef text = GameConfig::GetString(System::String::Empty(), section, sr::Str(key));
    if (System::String::IsNullOrEmpty(text)) return nullptr;
    std::string value = Replace(text->ToUtf8(), PopupNames::PromoTextEscapeA, PopupNames::PromoTextEscapeAReplacement);
    value = Replace(value, PopupNames::PromoTextEscapeB, PopupNames::PromoTextReplacementB);
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = value.find(PopupNames::EntryListSeparator);; at = value.find(PopupNames::EntryListSeparator, start)) {
        parts.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    auto entries = GiftMessageScreen::TextArray::New(int32_t(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) (*entries)[int32_t(i)] = sr::Str(parts[i]);
    return entries;
}

}  // namespace Game::GiftMessageParts
