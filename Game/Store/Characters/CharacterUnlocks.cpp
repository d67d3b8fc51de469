#include "Game/Store/Characters/CharacterUnlocks.h"

#include <string>

#include "Game/Character/CharacterServices.h"
#include "Game/Framework/SaveData.h"
#include "Game/Store/StoreNames.h"

namespace Game {

namespace {

// Character n's store item is "character_nn" (the default character has none).
sr::Ref<CharacterUnlocks::StringArray> MakeTable(const char* prefix, bool withDefault) {
    auto table = CharacterUnlocks::StringArray::New(CharacterUnlocks::kTableSize);
    for (int32_t i = withDefault ? 0 : 1; i < CharacterUnlocks::kTableSize; ++i)
        (*table)[i] = sr::Str(std::string(prefix) + (i < 10 ? "0" : "") + std::to_string(i));
    return table;
}

}  // namespace

CharacterUnlocks::StringArray& CharacterUnlocks::get_CharacterItemKeys() {
    if (characterItemKeys.get() == nullptr) characterItemKeys = MakeTable("Character ", false);
    return *characterItemKeys;
}

CharacterUnlocks::StringArray& CharacterUnlocks::get_CharacterItemIds() {
    if (characterItemIds.get() == nullptr) characterItemIds = MakeTable("character_", true);
    return *characterItemIds;
}

sr::Array<bool>& CharacterUnlocks::Flags() {
    if (unlocked.get() == nullptr) {
        unlocked = sr::Array<bool>::New(get_Count());
        (*unlocked)[0] = true;
        // The selection reads the same flags.
        CharacterSelection::unlocked = unlocked;
    }
    return *unlocked;
}

int32_t CharacterUnlocks::IndexOfItemId(const StringRef& id) {
    StringArray& ids = get_CharacterItemIds();
    for (int32_t i = 0; i < ids.Length(); ++i)
        if (ids[i].get() != nullptr && id.get() != nullptr && ids[i] == id) return i;
    return -1;
}

void CharacterUnlocks::Unlock(int32_t index) { Flags()[index] = true; }

bool CharacterUnlocks::IsUnlocked(int32_t index) { return index >= 0 && index < Flags().Length() && Flags()[index]; }

CharacterUnlocks::StringRef CharacterUnlocks::FlagsToString() {
    sr::Array<bool>& flags = Flags();
    std::u16string text;
    for (int32_t i = 0; i < flags.Length(); ++i) text += flags[i] ? u'1' : u'0';
    return System::String::New(text);
}

void CharacterUnlocks::LoadFlags(const sr::Ref<SaveDataSection>& root) {
    sr::Array<bool>& flags = Flags();
    for (int32_t i = 0; i < flags.Length(); ++i) flags[i] = false;
    const sr::Ref<SaveDataSection> section = root != nullptr ? root : SaveData::get_Root();
    const StringRef key = sr::Str(StoreNames::CharacterUnlockFlagsKey);
    if (section != nullptr && section->HasKey(key)) {
        const StringRef text = section->GetString(key);
        const int32_t length = text != nullptr ? text->Length() : 0;
        savedFlagCount = length;
        for (int32_t i = 0; i < length && i < flags.Length(); ++i) flags[i] = (*text)[i] == u'1';
    }
    flags[0] = true;
    // Character 11 is only ever unlocked in play, never by a load.
    if (flags.Length() > kNeverLoadedUnlocked) flags[kNeverLoadedUnlocked] = false;
}

}  // namespace Game
