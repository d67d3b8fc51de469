#pragma once
#include <cstdint>
#include <functional>

#include "Game/Texts/LanguageInfo.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The two tables of one name: the base texts and the texts that override them.
SR_ENUM_CLASS(StringTableLayer, int32_t, "", Base = 0, Override = 1);

// One string table, on its prefab: the keys and their texts, and the hash
// of the table's name. Texts are found by the hash of the key upper-cased
// once its trailing line breaks and spaces and its leading spaces are gone,
// so a key's case and trailing line break do not matter.
class StringTableAsset : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StringTableAsset, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryMap = System::Collections::Generic::Dictionary<uint32_t, StringRef>;

    SR_NONSERIALIZED_FIELD(sr::Ref<EntryMap>, entries);
    SR_FIELD(sr::Ref<sr::Array<StringRef>>, keys);
    SR_FIELD(sr::Ref<sr::Array<StringRef>>, texts);
    SR_FIELD(uint32_t, nameHash) = 0;

    // Builds the entries from the keys (again only when rebuild is set); a
    // later key of one hash replaces an earlier one. Texts shorter than the
    // keys pair only the indices both have, and say so once.
    void Build(bool rebuild);
    // The key's text; the missing-text format for a key it lacks.
    StringRef GetText(const StringRef& key) const;
    sr::Ref<EntryMap> get_Entries() const { return entries; }
    uint32_t get_NameHash() const { return nameHash; }
    void set_NameHash(uint32_t value) { nameHash = value; }
    static uint32_t HashName(const StringRef& name);
    static uint32_t HashKey(const StringRef& key);
    static StringRef NormalizeKey(const StringRef& key);
    // Whether a text is the missing-text format's (it begins with its marker).
    static bool IsMissing(const StringRef& text);
    // The build's hook: the name hash of the table's name, the part of its
    // object's name before the first "_" ("Game_English_Base": "Game").
    void PrepareForBuild();

private:
    SR_PRIVATE_FIELD(bool, shortTextsLogged) = false;
};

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
    SR_STATIC_FIELD(sr::Ref<LanguageInfo>, language);
    SR_STATIC_FIELD(sr::Ref<LocalizedStringTable>, stringTable);
};

}  // namespace Game
