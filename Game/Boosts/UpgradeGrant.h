#pragma once
// The one-off gift of the five loadout item rows (upgrade rows 11 to 15):
// the post-run screens show each row's item once (Grant), then add three
// units of every row (ApplyGrantedRows). Both are kept in the save data,
// so each happens once per player.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace UpgradeGrantNames {
}  // namespace UpgradeGrantNames

class UpgradeGrant : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpgradeGrant, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kFirstRow = 11;
    static constexpr int32_t kUnits = 3;

    UpgradeGrant();

    SR_FIELD(sr::Ref<sr::Array<int32_t>>, rows);  // upgrade rows, 11 to 15
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, granted);
    SR_NONSERIALIZED_FIELD(int32_t, grantedCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, applied) = false;
    SR_STATIC_FIELD(sr::Ref<UpgradeGrant>, Instance);

    static sr::Ref<UpgradeGrant> get_Instance() { return Instance; }
    static void set_Instance(const sr::Ref<UpgradeGrant>& value) { Instance = value; }
    static int32_t get_GrantedCount() { return Instance == nullptr ? 0 : Instance->grantedCount; }
    // Shows the row's item on the item-granted screen, once per row.
    static void Grant(int32_t row);
    // Adds three units of every row once, and saves.
    static void ApplyGrantedRows();
    static bool IsGranted(int32_t position) { return (*Instance->granted)[position]; }
    void Load(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnDestroy();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
};

}  // namespace Game
