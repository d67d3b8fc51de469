#pragma once
// The player's powerups and consumables: for each of 16 upgrade rows and
// each playable character an owned count and an upgrade level. The
// generator keeps the table, saves it a row a key and loads it back,
// growing it for characters added since the save; the level table knows
// how many levels the store catalogue gives each cell, sorts the rows into
// their groups and sizes the ring bonus by the run's ring rate.
#include <cstdint>

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItem;

namespace PowerupNames {
}  // namespace PowerupNames

// One cell: the owned count and the upgrade level.
struct UpgradeCell {
    SR_STRUCT(UpgradeCell);

public:
    SR_FIELD(int32_t, count) = 0;
    SR_FIELD(int32_t, level) = 0;

    void AddCount(int32_t delta) { count = count + delta > 0 ? count + delta : 0; }
    void SetCount(int32_t value) { count = value > 0 ? value : 0; }
};

class PowerupGenerator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PowerupGenerator, OrvanEngine::ScriptBehaviour);

public:
    using Row = sr::Array<UpgradeCell>;
    using Table = sr::Array<sr::Ref<Row>>;
    using RowList = System::Collections::Generic::List<int32_t>;
    static constexpr int32_t kRows = 16;

    static int32_t get_CharacterCount() { return CharacterUnlocks::get_Count(); }
    static UpgradeCell& Cell(int32_t row, int32_t character) { return (*(*get_Table())[row])[character]; }

    static int32_t GetCount(UpgradeRow row, int32_t character) { return GetCount(int32_t(row), character); }
    static int32_t GetCount(int32_t row, int32_t character) { return Cell(row, character).count; }
    // The level, at most the catalogue's last one; -1 where it defines none.
    static int32_t GetUpgradeLevel(int32_t row, int32_t character);
    // The stored level as it is.
    static int32_t GetUpgradeLevelRaw(int32_t row, int32_t character) { return Cell(row, character).level; }
    static void SetUpgradeLevel(int32_t row, int32_t character, int32_t level) { Cell(row, character).level = level; }
    // A shared row's count changes for every character; rows 3 to 6 refuse.
    static void ChangeCount(int32_t row, int32_t character, int32_t amount, bool set);
    // The units a counted store item of the row holds: the owned count, or
    // the level on rows 3 to 6, which keep no count. AddOwned changes the
    // same cell.
    static int32_t GetOwned(int32_t row, int32_t character);
    static void AddOwned(int32_t row, int32_t character, int32_t amount);
    // Raises the level by delta up to the catalogue's last; an event only
    // when it rose.
    static void TryUpgrade(int32_t row, int32_t character, int32_t delta);
    // "count,level" a character, character 0 first.
    static sr::Ref<System::String> RowText(int32_t row);
    static int32_t MaxPowerupLevel();
    static sr::Ref<RowList> LowestPowerupRows(int32_t& lowest);
    static bool AllPowerupsMaxed();
    static int32_t CountUpgradesAvailable();
    static void ResetAll();
    static void SetMergedFlag();
    // The row texts of the section for the first savedCharacters; rows it
    // lacks keep their cells. The number of new characters.
    static int32_t LoadRows(const sr::Ref<SaveDataSection>& section, int32_t savedCharacters);
    static void MergeSharedRows(const sr::Ref<SaveDataSection>& section, int32_t newCharacters);
    static void FoldStoredUnits();

    SR_NONSERIALIZED_FIELD(int32_t, newCharacterCount) = 0;
    SR_STATIC_FIELD(sr::Ref<Table>, table);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnDestroy();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

    static const sr::Ref<Table>& get_Table();
    static bool Upgrade(int32_t row, int32_t character, int32_t delta);
    static void LoadRow(int32_t row, const sr::Ref<System::String>& text, int32_t savedCharacters);
};

}  // namespace Game

// The level table, which most of the game reads through this header.
#include "Game/Boosts/UpgradeLevelTable.h"
