#include "Game/HUD/Panels/PanelServices.h"

#include <string>

#include "Game/Character/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Hud/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/Offers/SpecialOfferManager.h"
#include "Game/HUD/Panels/PanelNames.h"
#include "Game/HUD/Panels/ReviveOfferPanel.h"
#include "Game/HUD/Panels/ReviveTokenPrompt.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

sr::Array<int32_t>& Loadout::Slots(sr::Ref<sr::Array<int32_t>>& slots) {
    if (slots.get() == nullptr) {
        slots = sr::NewArray<int32_t>(kSlots);
        for (int32_t i = 0; i < kSlots; ++i) (*slots)[i] = kEmpty;
    }
    return *slots;
}

std::array<int32_t, Loadout::kSlots> Loadout::GetSelectedSlots() {
    const sr::Array<int32_t>& slots = Slots(selected);
    return {slots[0], slots[1], slots[2]};
}

void Loadout::SetSelected(int32_t slot, int32_t row) {
    if (slot < 0 || slot >= kSlots) return;
    Slots(selected)[slot] = row;
}

bool Loadout::IsSelected(int32_t row) {
    for (int32_t slot : GetSelectedSlots())
        if (slot == row) return true;
    return false;
}

int32_t Loadout::CountSelected() {
    int32_t count = 0;
    for (int32_t slot : GetSelectedSlots()) count += slot != kEmpty;
    return count;
}

bool Loadout::IsEquipped(int32_t row) {
    const sr::Array<int32_t>& run = Slots(active);
    for (int32_t i = 0; i < kSlots; ++i)
        if (run[i] == row) return true;
    return false;
}

void Loadout::ClearActive() {
    sr::Array<int32_t>& run = Slots(active);
    for (int32_t i = 0; i < kSlots; ++i) run[i] = kEmpty;
}

int32_t Loadout::ActivateForRun(int32_t row) {
    if (row < kFirstBoostRow || row > kLastBoostRow) return -1;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    const int32_t level = PowerupGenerator::GetUpgradeLevelRaw(row, character);
    if (level <= 0) return -1;
    sr::Array<int32_t>& run = Slots(active);
    for (int32_t i = 0; i < kSlots; ++i) {
        if (run[i] != kEmpty) continue;
        PowerupGenerator::SetUpgradeLevel(row, character, level - 1);
        run[i] = row;
        return i;
    }
    return -1;
}

int32_t Loadout::GetRowValue(int32_t row) {
    const int32_t index = row - kFirstBoostRow;
    if (rowValues.get() == nullptr || index < 0 || index >= rowValues->Length()) return 1;
    return (*rowValues)[index];
}

sr::Ref<MissionsCardPresenter> MissionsCardPresenter::Create(const sr::Ref<MissionsCard>& card) {
    auto presenter = sr::New<MissionsCardPresenter>();
    presenter->card = card;
    return presenter;
}

sr::Ref<ChallengesCardPresenter> ChallengesCardPresenter::Create(const sr::Ref<ChallengesCard>& card) {
    auto presenter = sr::New<ChallengesCardPresenter>();
    presenter->card = card;
    return presenter;
}

int32_t UpgradeGrant::get_IntroducedCount() {
    int32_t count = 0;
    for (int32_t bits = introduced; bits != 0; bits &= bits - 1) ++count;
    return count;
}

void UpgradeGrant::Introduce(int32_t row) {
    const int32_t index = row - Loadout::kFirstBoostRow;
    if (index >= 0 && index < 5) introduced |= 1 << index;
}

void MenuScreens::Open(std::string_view name) {
    if (MenuScreenManager::get_Exists()) MenuScreenManager::FindScreen(sr::Str(name));
}

void ReviveOptionButton::OnClick() {
    if (!IsActive()) return;
    state |= kChosen;
    if (!byVideo && !free && ReviveTokenPrompt::TokensHeld() < ReviveOfferPanel::GetReviveCost()) {
        EventBus::SendWithArgument(Names::ReviveTokensNeeded, sr::Box(false));
        return;
    }
    EventBus::SendWithArgument(PanelNames::ReviveOfferToggle, sr::Box(false));
    EventBus::SendWithArgument(Names::ReviveTaken, sr::Box(byVideo));
}

sr::Ref<OfferPopup::OfferList> OfferPopup::GetOffers() {
    if (SpecialOfferManager::Instance != nullptr) return SpecialOfferManager::Instance->offers;
    if (offers == nullptr) offers = sr::New<OfferList>();
    return offers;
}

}  // namespace Game
