#pragma once
// The boosts the player equips for the coming run: the consumable upgrade
// rows 11 to 15, each spending one unit of the current character's. The
// component keeps the level of each boost (from the game's configuration),
// the values the rest of the game derives from them, and a fixed pattern
// of 100 draws that gives the row 15 boost its chance. The equipped slots
// and the store screen's second set of slots are class-wide and outlive
// the component.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class Loadout : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Loadout, OrvanEngine::ScriptBehaviour);

public:
    using Slots = sr::Array<int32_t>;
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kFirstBoostRow = 11;
    static constexpr int32_t kLastBoostRow = 15;
    static constexpr int32_t kEmpty = -1;
    static constexpr int32_t kPatternSize = 100;
    // The configuration key of a boost's level: prefix, the row's name, suffix.
    static constexpr std::string_view BoostLevelKeyPrefix = "BoostLevel";
    static constexpr std::string_view BoostLevelKeySuffix = "";

    // The level of each boost row 11 to 15, by row - 11.
    SR_FIELD(sr::Ref<Slots>, levels);
    // What one level of each row is worth.
    SR_FIELD(int32_t, Row11Base) = 500;
    SR_FIELD(float, Row12Base) = 2.f;
    SR_FIELD(int32_t, Row13Base) = 500;
    SR_FIELD(float, Row14Base) = 2.f;
    SR_FIELD(float, Row15Base) = 2.f;
    // How many of the pattern's 100 entries are true.
    SR_FIELD(int32_t, patternHits) = 20;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, pattern);
    SR_NONSERIALIZED_FIELD(int32_t, patternCounter) = 0;

    SR_STATIC_FIELD(sr::Ref<Loadout>, Instance);
    SR_STATIC_FIELD(sr::Ref<Slots>, Equipped);        // the run's boosts; -1 an empty slot
    SR_STATIC_FIELD(sr::Ref<Slots>, SecondarySlots);  // the store screen's own three

    static bool IsBoostRow(int32_t row) { return row >= kFirstBoostRow && row <= kLastBoostRow; }
    static int32_t RowIndex(int32_t row) { return row - kFirstBoostRow; }
    // The row's level: 1 without a live loadout or for a row that is no boost.
    static int32_t GetLevel(int32_t row);
    // Base value times level, per row.
    static int32_t GetRow11Value();
    static float GetRow12Value();
    static int32_t GetRow13Value();
    static float GetRow14Value();
    static float GetRow15Value();

    static sr::Ref<Slots> GetSlots();
    static sr::Ref<Slots> GetSecondarySlots();
    static int32_t EquippedCount() { return CountFilled(GetSlots()); }
    static int32_t SecondaryCount() { return CountFilled(GetSecondarySlots()); }
    // Only for an index 0 to 2.
    static void SetSecondary(int32_t index, int32_t row);
    static void ClearSecondary(int32_t index) { SetSecondary(index, kEmpty); }
    static bool IsEquipped(int32_t row) { return IndexIn(GetSlots(), row) >= 0; }
    static bool IsSecondary(int32_t row) { return SecondaryIndexOf(row) >= 0; }
    static int32_t SecondaryIndexOf(int32_t row) { return IndexIn(GetSecondarySlots(), row); }
    static int32_t FirstFreeSlot();
    static void ClearEquipped();
    // Spends one unit of the current character's and takes the first free
    // slot, whose index it returns; -1, nothing spent, for a row that is no
    // boost, one the character has none of, or with every slot taken.
    static int32_t TryEquip(int32_t row);
    // With row 15 equipped, the pattern's next draw; else false.
    static bool DrawRow15Chance();
    // The configuration's level of the row (1 when it gives none).
    static int32_t ConfiguredLevel(int32_t row);

    void BuildPattern();
    void ReadLevels();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnLevelReady);
    void Start();
    void OnDestroy();
    // Every announced flow state starts with an empty loadout and a fresh pattern.
    void OnGameFlowStateSettled(GameFlowState) {
        BuildPattern();
        ClearEquipped();
    }
    void OnLevelReady() { ReadLevels(); }

    static int32_t CountFilled(const sr::Ref<Slots>& slots);
    static int32_t IndexIn(const sr::Ref<Slots>& slots, int32_t row);
    static sr::Ref<Slots>& Made(sr::Ref<Slots>& slots);
};

}  // namespace Game
