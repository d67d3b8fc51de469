#include "Game/Store/ItemRetirementSwitch.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/RunStats.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettings.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void ItemRetirementSwitch::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SettingsLoaded>(self);
    EventBus::Listen<Events::StoreReady>(self);
    EventBus::Listen<Events::PrizeTableReady>(self);
    EventBus::Listen<Events::SessionSyncRequested>(self);
}

void ItemRetirementSwitch::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool ItemRetirementSwitch::SwitchedOn() { return GameSettings::GetInt(Setting::RowZeroItemRetired) != 0; }

void ItemRetirementSwitch::OnSettingsLoaded() {
    readyFlags |= kSettingsSeen;
    if (!SwitchedOn()) return;
    for (int32_t i = 0; dailySwaps.get() != nullptr && i + 1 < dailySwaps->Length(); i += 2)
        DailyRewardTable::ReplaceItemId((*dailySwaps)[i], (*dailySwaps)[i + 1]);
    ApplyPickerChange();
    ApplyStoreChange();
}

void ItemRetirementSwitch::OnStoreReady() {
    readyFlags |= kStoreReady;
    ApplyStoreChange();
}

void ItemRetirementSwitch::OnPrizeTableReady() {
    readyFlags |= kPrizesReady;
    ApplyPickerChange();
}

void ItemRetirementSwitch::ApplyStoreChange() {
    if (!Has(kSettingsSeen | kStoreReady) || !SwitchedOn() || retiredItemIds.get() == nullptr) return;
    for (const StringRef& id : *retiredItemIds) StoreHelper::SetUnavailable(id, true);
}

void ItemRetirementSwitch::ApplyPickerChange() {
    if (!Has(kPrizesReady) || !SwitchedOn() || prizeSwap.get() == nullptr || prizeSwap->Length() < 2) return;
    WheelPrizeTable::ReplaceId((*prizeSwap)[0], (*prizeSwap)[1]);
}

void ItemRetirementSwitch::OnSessionSyncRequested() {
    if (!Has(kSettingsSeen) || !SwitchedOn()) return;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    const int32_t units = PowerupGenerator::GetCount(kRow, character);
    if (units == 0) return;
    PowerupGenerator::ChangeCount(kRow, character, -units, false);
    EventBus::Send<Events::SecondCurrencyChanged>(units, kCurrencySource);
    ScreenShortcuts::ShowScreenPage(kPage);
}

}  // namespace Game
