#include "Game/Texts/StringTableAsset.h"

#include <string>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"

namespace Game {

namespace {

sr::Ref<System::String> TableText(std::string_view text) { return sr::Str(text); }
bool StartsWith(std::u16string_view text, std::string_view prefix) {
    const sr::Ref<System::String> marker = sr::Str(prefix);
    return text.substr(0, marker->View().size()) == marker->View();
}

}  // namespace

sr::Ref<System::String> StringTableAsset::NormalizeKey(const StringRef& key) {
    if (key.get() == nullptr) return nullptr;
    std::u16string_view text = key->View();
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.remove_suffix(1);
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    return System::String::New(text);
}

uint32_t StringTableAsset::HashKey(const StringRef& key) {
    return Crc32::ComputeString(NormalizeKey(key), Crc32::CaseMode::Upper);
}

uint32_t StringTableAsset::HashName(const StringRef& name) { return Crc32::ComputeString(name, Crc32::CaseMode::Lower); }

bool StringTableAsset::IsMissing(const StringRef& text) {
    return text.get() != nullptr && StartsWith(text->View(), Names::MissingTextMarker);
}

void StringTableAsset::Build(bool rebuild) {
    if (keys.get() == nullptr || (entries.get() != nullptr && !rebuild)) return;
    entries = EntryMap::New();
    const int32_t textCount = texts.get() == nullptr ? 0 : texts->Length();
    if (textCount < keys->Length() && !shortTextsLogged) {
        shortTextsLogged = true;
        OrvanEngine::Debug::LogError(sr::Str("StringTableAsset.Build: " + get_name()->ToUtf8() + " has " +
                                             std::to_string(keys->Length()) + " keys but " + std::to_string(textCount) +
                                             " texts; the keys without a text are left out"));
    }
    for (int32_t i = 0; i < keys->Length() && i < textCount; ++i) entries->Set(HashKey((*keys)[i]), (*texts)[i]);
}

sr::Ref<System::String> StringTableAsset::GetText(const StringRef& key) const {
    if (entries.get() == nullptr) return TableText(Names::UnbuiltTableText);
    const uint32_t hash = HashKey(key);
    StringRef text;
    if (entries->TryGetValue(hash, text)) return text;
    return System::String::Format(TableText(Names::MissingTextFormat), key, sr::Box(static_cast<int64_t>(hash)));
}

}  // namespace Game
