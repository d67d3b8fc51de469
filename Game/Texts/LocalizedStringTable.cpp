#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"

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

}  // namespace

// The table's texts.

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
