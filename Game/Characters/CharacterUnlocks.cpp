#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Enum.h"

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

// The carousel shows the character unlocked at once (its lock off).
void CharacterUnlocks::Unlock(int32_t index) {
    if (index < 0 || index >= Flags().Length()) return;
    Flags()[index] = true;
    if (const sr::Ref<CharacterSelection> selection = CharacterSelection::get_Instance(); selection != nullptr)
        selection->Refresh();
}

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
    const StringRef key = sr::Str(SaveKeys::CharacterUnlockFlagsKey);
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

void CharacterUnlocks::Construct() {
    ScriptBehaviour::Construct();
    promotionOwnedIds = StringArray::New(3);
    for (int32_t i = 0; i < 3; ++i) (*promotionOwnedIds)[i] = sr::Str(StoreNames::PromotionOwnedIds[i]);
}

void CharacterUnlocks::Awake() {
    instance = sr::Ref<CharacterUnlocks>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::ProgressCheckpoint>(self, EventBusPriority::Early);
    EventBus::Listen<Events::StoreReady>(self);
    EventBus::Listen<Events::BundleStateChanged>(self);
    EventBus::Listen<Events::PackChanged>(self);
    // Order 7 and no further kinds; not a kind itself, it is served after them all.
    InteractionBlocker::Register(self, kLoadOrder, nullptr);
    LoadFlags();
}

void CharacterUnlocks::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void CharacterUnlocks::OnSaveRequested() {
    SaveData::SetString(sr::Str(SaveKeys::CharacterUnlockFlagsKey), FlagsToString());
}

void CharacterUnlocks::LoadFromSection(const sr::Ref<SaveDataSection>& section) {
    LoadFlags(section);
    if (section.get() == nullptr || section->get_Count() == 0) return;
    RefreshFromOwned();
    EventBus::Send<Events::CharacterFlagsLoaded>(savedFlagCount);
    EventBus::Send<Events::StoreOwnershipRefreshed>();
}

sr::Ref<StoreItem> CharacterUnlocks::ItemOf(int32_t character) {
    const StringRef key = get_CharacterItemKeys()[character];
    return key.get() != nullptr ? Store::GetItem(key) : nullptr;
}

void CharacterUnlocks::RefreshFromOwned() {
    sr::Array<bool>& flags = Flags();
    if (Store::get_IsReady()) {
        for (int32_t c = 1; c < flags.Length(); ++c) flags[c] = StoreHelper::RefreshOwned(ItemOf(c), nullptr);
        // The grant saves, which must wait until every saver has loaded.
        if (instance != nullptr && !IsUnlocked(kPromotionCharacter))
            instance->Invoke(sr::Str("GrantPromotionCharacter"), 0.f);
    }
    flags[kNeverLoadedUnlocked] = false;
}

void CharacterUnlocks::GrantPromotionCharacter() {
    if (IsUnlocked(kPromotionCharacter)) return;
    const StringRef owned = StoreHelper::GetOwnedList(nullptr);
    if (owned.get() == nullptr) return;
    const sr::Ref<StringArray> parts = owned->Split(u',');
    for (const StringRef& id : *promotionOwnedIds) {
        if (!StoreHelper::ListContains(id, parts)) continue;
        const sr::Ref<StoreItem> item = ItemOf(kPromotionCharacter);
        if (item.get() != nullptr)
            PurchaseFlow::Buy(item->id, 1, kPromotionReason, 0, sr::Str(StoreNames::FreeGrantSourceLabel), 0);
        return;
    }
}

void CharacterUnlocks::OnItemVisibility() {
    if (!Store::get_IsReady()) return;
    const auto hide = [](int32_t character, bool hidden) {
        if (const sr::Ref<StoreItem> item = ItemOf(character); item.get() != nullptr)
            item->Set(StoreItemFlags::Hidden, hidden);
    };
    for (int32_t character : {4, 5, 6, 7, 8, 9}) hide(character, false);
    hide(11, true);
    hide(10, true);
    // Character 15's item shows once its content is on the device (loaded
    // and ready); else it stays as it is.
    if (CharacterSelection::GetLoadedBundle(15).get() != nullptr) hide(15, false);
}

// Characters 15 to 18 are the runners of a content pack: each item shows
// while the current pack offers it (not owned yet), 16 to 18 also while
// character 19's content bundle is loaded, and hides otherwise. The
// carousel then shows them, or skips them, at once.
void CharacterUnlocks::ApplyBundleCharacters() {
    if (Store::get_IsReady()) {
        const bool loaded = CharacterSelection::GetLoadedBundle(19).get() != nullptr;
        for (int32_t character : {15, 16, 17, 18})
            if (const sr::Ref<StoreItem> item = ItemOf(character); item.get() != nullptr) {
                const bool offered = CharacterSelection::GetCharacterContent(character).get() != nullptr;
                const bool withBundle = character != 15 && loaded;
                item->Set(StoreItemFlags::Hidden, !offered && !withBundle);
            }
    }
    if (const sr::Ref<CharacterSelection> selection = CharacterSelection::get_Instance(); selection != nullptr)
        selection->Refresh();
}

void CharacterUnlocks::ApplyAvailability(int32_t character, const sr::Ref<StoreItem>& item, int32_t defaultMode) {
    if (item.get() == nullptr) return;
    if (IsUnlocked(character)) {
        item->Set(StoreItemFlags::Hidden, false);
        return;
    }
    const StringRef key = sr::EnumToString(static_cast<CharacterId>(character));
    const int32_t mode = GameConfig::GetInt(defaultMode, sr::Str(StoreNames::CharacterAvailabilitySection), key);
    item->Set(StoreItemFlags::Hidden, mode != kShownMode);
}

}  // namespace Game
