#include "Game/Texts/LocalizedStringTable.h"

#include <string>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"

namespace Game {

namespace {

sr::Ref<System::String> Text(std::string_view text) { return sr::Str(text); }

bool StartsWith(std::u16string_view text, std::string_view prefix) {
    const sr::Ref<System::String> marker = sr::Str(prefix);
    return text.substr(0, marker->View().size()) == marker->View();
}

}  // namespace

// The table's texts.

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
    if (entries.get() == nullptr) return Text(Names::UnbuiltTableText);
    const uint32_t hash = HashKey(key);
    StringRef text;
    if (entries->TryGetValue(hash, text)) return text;
    return System::String::Format(Text(Names::MissingTextFormat), key, sr::Box(static_cast<int64_t>(hash)));
}

// The tables of the current language.

sr::Ref<OrvanEngine::GameObject> LocalizedStringTable::LoadFromResources(const StringRef& path) {
    const sr::Ref<OrvanEngine::Object> loaded =
        OrvanEngine::Resources::Load(path, sr::GetSystemType<OrvanEngine::GameObject>());
    return sr::Ref<OrvanEngine::GameObject>(dynamic_cast<OrvanEngine::GameObject*>(loaded.get()));
}

sr::Ref<System::String> LocalizedStringTable::PrefabPath(const StringRef& name, Language language,
                                                         StringTableLayer layer) {
    auto args = sr::Array<sr::Ref<System::Object>>::New(4);
    (*args)[0] = Text(Names::StringTableFolder);
    (*args)[1] = name;
    (*args)[2] = sr::EnumToString(language);
    (*args)[3] = sr::EnumToString(layer);
    return System::String::Format(Text(Names::StringTablePathFormat), args);
}

void LocalizedStringTable::Start() {
    Localization::set_StringTable(sr::Ref<LocalizedStringTable>(this));
    Build();
}

void LocalizedStringTable::Build() {
    tables = TableList::New();
    if (tableNames.get() == nullptr) return;
    for (const StringRef& name : *tableNames) LoadTable(name);
}

void LocalizedStringTable::Reload() {
    tables = nullptr;
    Build();
}

void LocalizedStringTable::LoadTable(const StringRef& name) {
    if (name.get() == nullptr || !loadPrefab) return;
    const sr::Ref<LanguageInfo> info = Localization::get_Language();
    const Language language = info != nullptr ? info->language : Language::English;
    if (tables.get() == nullptr) tables = TableList::New();
    for (StringTableLayer layer : {StringTableLayer::Base, StringTableLayer::Override}) {
        const sr::Ref<OrvanEngine::GameObject> prefab = loadPrefab(PrefabPath(name, language, layer));
        if (prefab == nullptr) continue;
        const sr::Ref<StringTableAsset> table = prefab->GetComponent<StringTableAsset>();
        if (table == nullptr) continue;
        table->Build(false);
        tables->Add(table);
    }
}

void LocalizedStringTable::AddTable(const StringRef& name) {
    if (name.get() == nullptr) return;
    const uint32_t hash = StringTableAsset::HashName(name);
    if (tables.get() != nullptr)
        for (const sr::Ref<StringTableAsset>& table : *tables)
            if (table->nameHash == hash) return;
    const int32_t count = tableNames.get() == nullptr ? 0 : tableNames->Length();
    auto names = sr::Array<StringRef>::New(count + 1);
    for (int32_t i = 0; i < count; ++i) (*names)[i] = (*tableNames)[i];
    (*names)[count] = name;
    tableNames = names;
    LoadTable(name);
}

sr::Ref<System::String> LocalizedStringTable::GetText(const StringRef& key) const {
    if (tables.get() == nullptr || tables->get_Count() == 0) return nullptr;
    if (key.get() == nullptr || key->Length() == 0) return sr::Str("");
    if (tables->get_Count() > 1) {
        const StringRef text = (*tables)[1]->GetText(key);
        if (!StringTableAsset::IsMissing(text)) return text;
    }
    return NoteMissing(key, (*tables)[0]->GetText(key));
}

sr::Ref<System::String> LocalizedStringTable::NoteMissing(const StringRef& key, const StringRef& text) {
    if (!StringTableAsset::IsMissing(text)) return text;
    if (missingLogged.get() == nullptr) missingLogged = KeySet::New();
    if (missingLogged->Add(StringTableAsset::NormalizeKey(key)))
        OrvanEngine::Debug::LogWarning(sr::Str("LocalizedStringTable: no text for the key \"" + key->ToUtf8() + "\""));
    return text;
}

sr::Ref<System::String> LocalizedStringTable::GetText(const StringRef& tableName, const StringRef& key) const {
    if (tableName.get() == nullptr || tableName->Length() == 0) return GetText(key);
    if (tables.get() == nullptr) return nullptr;
    const uint32_t hash = StringTableAsset::HashName(tableName);
    for (const sr::Ref<StringTableAsset>& table : *tables)
        if (table->nameHash == hash) return NoteMissing(key, table->GetText(key));
    return nullptr;
}

}  // namespace Game
