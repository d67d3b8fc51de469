#pragma once
#include <cstdint>
#include <functional>

#include "Game/Texts/LanguageInfo.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

}  // namespace Game
