#pragma once
#include <cstdint>
#include <functional>

#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/StringTableAsset.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The two tables of one name: the base texts and the texts that override them.
SR_ENUM_CLASS(StringTableLayer, int32_t, "", Base = 0, Override = 1);

// The string tables of the current language: for each name its base and
// its override table, from the prefabs "StringTables/<name>_<language>_<layer>".
// The one-key lookup asks the second table loaded and falls back on the
// first; the two-key lookup asks the table of a name.
class LocalizedStringTable : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalizedStringTable, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TableList = System::Collections::Generic::List<sr::Ref<StringTableAsset>>;
    using PrefabLoader = std::function<sr::Ref<OrvanEngine::GameObject>(const StringRef&)>;

    SR_FIELD(sr::Ref<sr::Array<StringRef>>, tableNames);
    SR_NONSERIALIZED_FIELD(sr::Ref<TableList>, tables);

    void Build();
    void Reload();
    void Clear() { tables = nullptr; }
    void AddTable(const StringRef& name);
    StringRef GetText(const StringRef& key) const;
    StringRef GetText(const StringRef& tableName, const StringRef& key) const;
    sr::Ref<sr::Array<StringRef>> get_TableNames() const { return tableNames; }
    sr::Ref<TableList> get_Tables() const { return tables; }
    // The resource path of a table's prefab.
    static StringRef PrefabPath(const StringRef& name, Language language, StringTableLayer layer);

    // Loads a prefab by its resource path (the resources, in the game).
    static sr::Ref<OrvanEngine::GameObject> LoadFromResources(const StringRef& path);
    static inline PrefabLoader loadPrefab = &LocalizedStringTable::LoadFromResources;

    // The keys without a text logged so far (normalised): each is logged once.
    using KeySet = System::Collections::Generic::HashSet<StringRef>;
    SR_STATIC_FIELD(sr::Ref<KeySet>, missingLogged);

protected:
    SR_METHOD(Start);
    void Start();

private:
    void LoadTable(const StringRef& name);
    // The text, and the key logged the first time it has none.
    static StringRef NoteMissing(const StringRef& key, const StringRef& text);
};

// The current language and the loaded string table (null before the
// LanguageInfo and the LocalizedStringTable have started).
class Localization : public System::Object {
    SR_CLASS(Localization, System::Object);

public:
    static sr::Ref<LanguageInfo> get_Language() { return language; }
    static void set_Language(const sr::Ref<LanguageInfo>& value) { language = value; }
    static sr::Ref<LocalizedStringTable> get_StringTable() { return stringTable; }
    static void set_StringTable(const sr::Ref<LocalizedStringTable>& value) { stringTable = value; }
    // The loaded table's text of a key; the key itself while no table is
    // loaded (or for no key).
    static sr::Ref<System::String> TextOf(const sr::Ref<System::String>& key) {
        return stringTable != nullptr && key.get() != nullptr ? stringTable->GetText(key) : key;
    }
    // The text a screen shows for a key: the loaded table's text, or the
    // fallback when the tables lack the key (the table logs it once) or no
    // table is loaded. The missing-text marker never reaches a screen.
    static sr::Ref<System::String> ShownText(const sr::Ref<System::String>& key,
                                             const sr::Ref<System::String>& fallback) {
        if (stringTable == nullptr || key.get() == nullptr) return fallback;
        const sr::Ref<System::String> text = stringTable->GetText(key);
        return text.get() == nullptr || StringTableAsset::IsMissing(text) ? fallback : text;
    }
    SR_STATIC_FIELD(sr::Ref<LanguageInfo>, language);
    SR_STATIC_FIELD(sr::Ref<LocalizedStringTable>, stringTable);
};

}  // namespace Game
