#include "Game/Boosts/Loadout.h"

#include <algorithm>
#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Boosts/LoadoutDisplays.h"  // EquippedLoadout
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Characters/CharacterUnlocks.h"  // UpgradeRow

namespace Game {

sr::Ref<Loadout::Slots>& Loadout::Made(sr::Ref<Slots>& slots) {
    if (slots.get() == nullptr) {
        slots = sr::NewArray<int32_t>(kSlots);
        for (int32_t i = 0; i < kSlots; ++i) (*slots)[i] = kEmpty;
    }
    return slots;
}

sr::Ref<Loadout::Slots> Loadout::GetSlots() {
    if (Equipped.get() == nullptr) EquippedLoadout::set_Slots(Made(Equipped));  // the displays read the same slots
    return Equipped;
}

sr::Ref<Loadout::Slots> Loadout::GetSecondarySlots() { return Made(SecondarySlots); }

int32_t Loadout::CountFilled(const sr::Ref<Slots>& slots) {
    int32_t count = 0;
    for (int32_t row : *slots) count += row != kEmpty;
    return count;
}

int32_t Loadout::IndexIn(const sr::Ref<Slots>& slots, int32_t row) {
    for (int32_t i = 0; i < slots->Length(); ++i)
        if ((*slots)[i] == row) return i;
    return -1;
}

void Loadout::SetSecondary(int32_t index, int32_t row) {
    // An index below 0 would write before the slots.
    if (index < 0 || index >= kSlots) return;
    (*GetSecondarySlots())[index] = row;
}

int32_t Loadout::FirstFreeSlot() {
    const sr::Ref<Slots> slots = GetSlots();
    for (int32_t i = 0; i < slots->Length(); ++i)
        if ((*slots)[i] < 0) return i;
    return -1;
}

void Loadout::ClearEquipped() {
    for (int32_t& row : *GetSlots()) row = kEmpty;
}

int32_t Loadout::TryEquip(int32_t row) {
    // The consumables are the boost rows; their names carry no prefix of their own.
    if (!IsBoostRow(row)) return -1;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (PowerupGenerator::GetCount(row, character) <= 0) return -1;
    const int32_t slot = FirstFreeSlot();
    if (slot < 0) return -1;
    PowerupGenerator::ChangeCount(row, character, -1, false);
    (*GetSlots())[slot] = row;
    return slot;
}

bool Loadout::DrawRow15Chance() {
    const sr::Ref<Loadout> live = Instance;
    if (!IsEquipped(15) || live == nullptr || live->pattern == nullptr) return false;
    ++live->patternCounter;
    return (*live->pattern)[live->patternCounter % kPatternSize];
}

int32_t Loadout::GetLevel(int32_t row) {
    const sr::Ref<Loadout> live = Instance;
    if (!IsBoostRow(row) || live == nullptr || live->levels == nullptr || live->levels->Length() <= RowIndex(row))
        return 1;
    return (*live->levels)[RowIndex(row)];
}

int32_t Loadout::GetRow11Value() { return (Instance != nullptr ? Instance->Row11Base : 500) * GetLevel(11); }
float Loadout::GetRow12Value() { return (Instance != nullptr ? Instance->Row12Base : 2.f) * float(GetLevel(12)); }
int32_t Loadout::GetRow13Value() { return (Instance != nullptr ? Instance->Row13Base : 500) * GetLevel(13); }
float Loadout::GetRow14Value() { return (Instance != nullptr ? Instance->Row14Base : 2.f) * float(GetLevel(14)); }
float Loadout::GetRow15Value() { return (Instance != nullptr ? Instance->Row15Base : 2.f) * float(GetLevel(15)); }

int32_t Loadout::ConfiguredLevel(int32_t row) {
    const std::string key = std::string(BoostLevelKeyPrefix) + sr::EnumToString(UpgradeRow(row))->ToUtf8() +
                            std::string(BoostLevelKeySuffix);
    return GameConfig::GetInt(1, sr::Str(Names::TuningSection), sr::Str(key));
}

void Loadout::BuildPattern() {
    pattern = sr::NewArray<bool>(kPatternSize);
    patternCounter = 0;
    const int32_t n = std::min(kPatternSize, patternHits);
    int32_t j = 3;
    for (int32_t set = 1; set <= n; ++set) {
        (*pattern)[j] = true;
        // Once every entry asked for is set there is nothing to look for:
        // with all 100 set the search would never end.
        if (set == n) break;
        j += 29;
        while ((*pattern)[j % kPatternSize]) j = j % kPatternSize + 3;
        j %= kPatternSize;
    }
}

void Loadout::ReadLevels() {
    if (levels == nullptr || levels->Length() < 5) levels = sr::NewArray<int32_t>(5);
    for (int32_t row : {12, 15, 13, 14, 11}) (*levels)[RowIndex(row)] = ConfiguredLevel(row);
    for (int32_t& level : *levels) level = std::max(level, 1);
}

void Loadout::Start() {
    Instance = sr::Ref<Loadout>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::LevelReady>(self);
    BuildPattern();
}

void Loadout::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace Game
