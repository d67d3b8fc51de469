#pragma once
#include <cstdint>

#include "Game/Characters/CharacterUnlocks.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class UpgradeLevelTable : public System::Object {
    SR_CLASS(UpgradeLevelTable, System::Object);

public:
    // The catalogue's level count of the cell, 0 where it defines none.
    static int32_t GetLevelCount(int32_t row, int32_t character);
    static int32_t MaxLevelCount();
    static bool IsSharedRow(int32_t row) { return row == 0 || row == 2 || row == 7 || row == 8 || row >= 10; }
    static bool IsRowInUse(int32_t row) { return row < 3 || row > 6; }
    static bool IsUpgradableRow(int32_t row) { return (row >= 1 && row <= 6) || row == 9 || row >= 16; }
    static bool IsPowerupRow(int32_t row) {
        return row == 1 || row == 2 || row == 5 || row == 6 || row == 9 || row >= 16;
    }
    static bool IsUpgradeItem(const sr::Ref<StoreItem>& item);
    // 100, 50, 20 or 10 rings as the run's ring rate is lower.
    static int32_t RingBonusForRate();
    static int32_t RingBonusForRate(float ringsPerMinute);
    // The bonus rings go to the pending count; the hero shows the bonus.
    static void GrantRingBonus(int32_t amount);

    // [row * characters + character], built from the catalogue at first use.
    SR_STATIC_FIELD(sr::Ref<sr::Array<int32_t>>, levelCounts);

private:
    static sr::Ref<sr::Array<int32_t>> LevelCounts();
};

}  // namespace Game
