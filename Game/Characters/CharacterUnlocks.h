#pragma once
// The characters' unlock table: each character's store item key and item
// id, and its unlock flag, saved as one digit a character. The component
// (one in the front end) keeps the flags in the save data, rebuilds them
// from the owned list when asked, shows and hides the characters' store
// items, and grants character 4 once the owned list holds a promotion id.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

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

class StoreItem;

class CharacterUnlocks : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterUnlocks, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;
    static constexpr int32_t kTableSize = 20;
    static constexpr int32_t kNeverLoadedUnlocked = 11;
    static constexpr int32_t kPromotionCharacter = 4;
    static constexpr int32_t kLoadOrder = 7;
    static constexpr int32_t kPromotionReason = 2;
    // The availability mode that lists a locked character's item.
    static constexpr int32_t kShownMode = 2;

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

    // Shows an unlocked character's item; a locked one's by its configured
    // mode (the default mode when none is configured).
    static void ApplyAvailability(int32_t character, const sr::Ref<StoreItem>& item, int32_t defaultMode);
    // The flags from the owned list, once the catalogue is ready; flag 11 off.
    static void RefreshFromOwned();

    SR_STATIC_FIELD(sr::Ref<CharacterUnlocks>, instance);
    SR_STATIC_FIELD(sr::Ref<StringArray>, characterItemKeys);  // made at first use
    SR_STATIC_FIELD(sr::Ref<StringArray>, characterItemIds);   // made at first use
    SR_STATIC_FIELD(sr::Ref<sr::Array<bool>>, unlocked);       // made at the first load
    SR_STATIC_FIELD(int32_t, savedFlagCount) = 0;

    SR_NONSERIALIZED_FIELD(sr::Ref<StringArray>, promotionOwnedIds);

    void Construct() override;
    void OnItemVisibility();
    void OnOwnershipCheck() { RefreshFromOwned(); }
    void ApplyBundleCharacters();
    void LoadFromSection(const sr::Ref<SaveDataSection>& section);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnProgressCheckpoint);
    SR_METHOD(OnBundleStateChanged);
    SR_METHOD(OnPackChanged);
    SR_METHOD(GrantPromotionCharacter);
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFromSection(root); }
    void OnStoreReady() { OnItemVisibility(); }
    void OnProgressCheckpoint() { OnOwnershipCheck(); }
    void OnBundleStateChanged() { ApplyBundleCharacters(); }
    // The current pack dropped: the runners it offered go with it.
    void OnPackChanged() { ApplyBundleCharacters(); }
    // Grants character 4 when the owned list holds a promotion id (runs a
    // frame after the refresh that asks for it).
    void GrantPromotionCharacter();

    static sr::Array<bool>& Flags();
    static sr::Ref<StoreItem> ItemOf(int32_t character);
};

}  // namespace Game
