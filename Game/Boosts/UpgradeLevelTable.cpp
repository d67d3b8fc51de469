#include "Game/Boosts/UpgradeLevelTable.h"

#include <algorithm>

#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Progress/RunStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "ScriptAPI/Debug.h"

namespace Game {

sr::Ref<sr::Array<int32_t>> UpgradeLevelTable::LevelCounts() {
    if (levelCounts.get() != nullptr) return levelCounts;
    const int32_t characters = PowerupGenerator::get_CharacterCount();
    auto counts = sr::Array<int32_t>::New(PowerupGenerator::kRows * characters);
    Store::ItemList* items = nullptr;
    try {
        items = &Store::get_Items();
    } catch (const sr::Error<System::InvalidOperationException>&) {
        // No catalogue has woken: nothing to count yet, and nothing is kept,
        // so the first look with a catalogue builds the table.
        return counts;
    }
    for (const Store::ItemRef& item : *items) {
        if (!IsUpgradeItem(item)) continue;
        const int32_t row = item->upgradeRow, character = item->character;
        if (row < 0 || row >= PowerupGenerator::kRows || character < 0 || character >= characters) continue;
        (*counts)[row * characters + character] = item->levels != nullptr ? item->levels->get_Count() : 0;
    }
    levelCounts = counts;
    return levelCounts;
}

int32_t UpgradeLevelTable::GetLevelCount(int32_t row, int32_t character) {
    return (*LevelCounts())[row * PowerupGenerator::get_CharacterCount() + character];
}

int32_t UpgradeLevelTable::MaxLevelCount() {
    int32_t most = 0;
    for (int32_t count : *LevelCounts()) most = std::max(most, count);
    return most;
}

bool UpgradeLevelTable::IsUpgradeItem(const sr::Ref<StoreItem>& item) {
    return item.get() != nullptr && item->kind == StoreItemKind::Upgrade;
}

int32_t UpgradeLevelTable::RingBonusForRate() { return RingBonusForRate(RingRateTracker::get_RingsPerMinute()); }

int32_t UpgradeLevelTable::RingBonusForRate(float ringsPerMinute) {
    if (ringsPerMinute < 50.f) return 100;
    if (ringsPerMinute < 100.f) return 50;
    if (ringsPerMinute < 130.f) return 20;
    return 10;
}

void UpgradeLevelTable::GrantRingBonus(int32_t amount) {
    PendingRingCounter::Add(amount);
    if (sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects(); effects != nullptr)
        effects->PlayRingBonus(amount);
}

}  // namespace Game
