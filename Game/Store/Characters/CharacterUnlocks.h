#pragma once
// The characters' unlock table: each character's store item key and item
// id, and its unlock flag, saved as one digit a character.
#include <cstdint>

#include "Game/Framework/SaveDataSection.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The playable characters; 0 is the default one, always unlocked.
SR_ENUM_CLASS(CharacterId, int32_t, "", Runner = 0, Character01 = 1, Character02 = 2, Character03 = 3,
              Character04 = 4, Character05 = 5, Character06 = 6, Character07 = 7, Character08 = 8,
              Character09 = 9, Character10 = 10, Character11 = 11, Character12 = 12, Character13 = 13,
              Character14 = 14, Character15 = 15, Character16 = 16, Character17 = 17, Character18 = 18,
              Character19 = 19);

// The rows of the powerups' upgrades, named as the owned list keys them.
SR_ENUM_CLASS(UpgradeRow, int32_t, "", Row00 = 0, Row01 = 1, Row02 = 2, Row03 = 3, Row04 = 4, Row05 = 5,
              Row06 = 6, Row07 = 7, Row08 = 8, Row09 = 9, Row10 = 10, Row11 = 11, Row12 = 12, Row13 = 13,
              Row14 = 14, Row15 = 15);

class CharacterUnlocks : public System::Object {
    SR_CLASS(CharacterUnlocks, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;
    static constexpr int32_t kTableSize = 20;
    static constexpr int32_t kNeverLoadedUnlocked = 11;

    static int32_t get_Count() { return sr::EnumMemberCount<CharacterId>(); }
    static int32_t IndexOfItemId(const StringRef& id);
    static void Unlock(int32_t index);
    static bool IsUnlocked(int32_t index);
    static StringRef FlagsToString();
    // The flags from the save data's root section (its root when null).
    static void LoadFlags(const sr::Ref<SaveDataSection>& root = nullptr);
    static bool IsSpecialCharacter(int32_t character) { return character >= 12 && character <= 14; }
    static int32_t get_SavedFlagCount() { return savedFlagCount; }
    static StringArray& get_CharacterItemKeys();
    static StringArray& get_CharacterItemIds();

    SR_STATIC_FIELD(sr::Ref<StringArray>, characterItemKeys);  // made at first use
    SR_STATIC_FIELD(sr::Ref<StringArray>, characterItemIds);   // made at first use
    SR_STATIC_FIELD(sr::Ref<sr::Array<bool>>, unlocked);       // made at the first load
    SR_STATIC_FIELD(int32_t, savedFlagCount) = 0;

private:
    static sr::Array<bool>& Flags();
};

}  // namespace Game
