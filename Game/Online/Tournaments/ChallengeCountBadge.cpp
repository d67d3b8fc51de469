#include "Game/Online/Tournaments/ChallengeCountBadge.h"

#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentNames.h"
#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/StoreNames.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

void ChallengeCountBadge::Awake() {
    const auto labels = GetComponentsInChildren<Panelkit::UILabel>(true);
    if (labels->Length() > 0) label = (*labels)[0];
    Show(false);
}

void ChallengeCountBadge::Update() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    if (label == nullptr || manager == nullptr) return;
    const int32_t count = manager->get_ChallengeCount();
    if (count == lastCount) return;
    if (count <= 0) {
        Show(false);
    } else {
        Show(true);
        label->set_text(System::Int32::ToString(count));
    }
    lastCount = count;
}

void ChallengeCountBadge::Show(bool value) {
    const auto widgets = GetComponentsInChildren<Panelkit::UIWidget>(true);
    if (widgets.get() == nullptr || value == shown) return;
    shown = value;
    for (const sr::Ref<Panelkit::UIWidget>& widget : *widgets) widget->get_gameObject()->SetActive(value);
}

}  // namespace Game
