#include "Game/Online/Tournaments/TournamentWidgets.h"

#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "Game/Store/StoreNames.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentNames.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

}  // namespace

// --- The rotating label ---------------------------------------------------------

// --- The status label ---------------------------------------------------------

void TournamentStatusLabel::Awake() { label = GetComponent<Panelkit::UILabel>(); }

void TournamentStatusLabel::Update() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    if (label == nullptr || manager == nullptr) return;
    const StringRef error = manager->get_ErrorText();
    if (manager->get_State() == TournamentState::Idle && error.get() == nullptr) {
        label->set_enabled(false);
        return;
    }
    label->set_enabled(true);
    label->set_text(error.get() != nullptr ? error : sr::EnumToString(manager->get_State()));
}

// --- The challenge badge --------------------------------------------------------

// --- The countdown ----------------------------------------------------------------

}  // namespace Game
