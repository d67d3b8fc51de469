#include "Game/Store/StoreSeenMarker.h"

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

StoreSeenMarker::StringRef StoreSeenMarker::GetKeyFor(StoreItemKind kind, int32_t character) {
    return sr::EnumToString(kind) + sr::Str(StoreNames::SeenKeySeparator) +
           sr::EnumToString(static_cast<CharacterId>(character)) + sr::Str(StoreNames::SeenKeySuffix);
}

StoreSeenMarker::StringRef StoreSeenMarker::GetKey(StoreItemKind kind) {
    if (kind == StoreItemKind::Upgrade) return GetKeyFor(kind, CharacterSelection::get_CurrentCharacter());
    return sr::EnumToString(kind) + sr::Str(StoreNames::SeenKeySuffix);
}

bool StoreSeenMarker::IsSeen(StoreItemKind kind) {
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const StringRef key = GetKey(kind);
    return root != nullptr && root->HasKey(key) && root->GetBool(key);
}

void StoreSeenMarker::MarkSeen(StoreItemKind kind) {
    SaveData::SetBool(GetKey(kind), true);
    SaveSoon();
}

void StoreSeenMarker::ResetAll() {
    ++resets;
    if (instance == nullptr) return;
    for (StoreItemKind each : *sr::EnumGetValues<StoreItemKind>()) {
        if (each != StoreItemKind::Upgrade) {
            SaveData::SetBool(GetKey(each), false);
            continue;
        }
        for (int32_t character = 0; character < CharacterUnlocks::get_Count(); ++character)
            SaveData::SetBool(GetKeyFor(each, character), false);
    }
    SaveSoon();
}

void StoreSeenMarker::SaveSoon() {
    if (instance != nullptr) instance->StartCoroutine(SaveData::StartSaveWhenIdle());
}

void StoreSeenMarker::Awake() {
    if (instance == nullptr) instance = sr::Ref<StoreSeenMarker>(this);
}

void StoreSeenMarker::OnEnable() {
    if (instance.get() != this) MarkSeen(kind);
}

}  // namespace Game
