#include "Game/Menus/MenuPanelServices.h"

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Popups/PopupCondition.h"

namespace Game {

using System::DateTime;

sr::Ref<System::String> CooldownGate::Key() const {
    return saveKey.get() != nullptr && saveKey->get_Length() > 0 ? saveKey : sr::Str(DefaultKey);
}

// The kept time is written as the pop-up conditions write theirs.
bool CooldownGate::IsIntervalOver() const {
    const auto root = SaveData::get_Root();
    DateTime then;
    if (root == nullptr || !root->HasKey(Key()) || !PopupCondition::TryReadDate(root->GetString(Key()), then)) return true;
    return (DateTime::get_UtcNow() - then).get_TotalSeconds() >= intervalSeconds;
}

void CooldownGate::Arm() {
    SaveData::SetString(Key(), PopupCondition::DateText(DateTime::get_UtcNow()));
    armed = true;
    EventBus::Send<Events::CooldownGateChanged>();
}

}  // namespace Game
