#include "Game/Online/Tournaments/RotatingTextLabel.h"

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

namespace {

using StringRef = sr::Ref<System::String>;
namespace TN = TournamentNames;

}  // namespace

void RotatingTextLabel::Awake() { label = GetComponent<Panelkit::UILabel>(); }

int32_t RotatingTextLabel::IndexAt(float realtime) const {
    return int32_t(std::fmod(realtime / interval, 4.f));
}

StringRef RotatingTextLabel::TextOf(int32_t index) {
    switch (index) {
        case 0: return GameSettings::get_Text1();
        case 1: return GameSettings::get_Text2();
        case 2: return GameSettings::get_Text4();
        default: return GameSettings::get_Text3();
    }
}

void RotatingTextLabel::Update() {
    const int32_t index = IndexAt(OrvanEngine::Time::get_realtimeSinceStartup());
    if (index == lastIndex) return;
    SetText(TextOf(index));
    lastIndex = index;
}

void RotatingTextLabel::SetText(const StringRef& value) {
    if (label == nullptr) return;
    label->set_text(value);
    if (System::String::IsNullOrEmpty(label->get_text())) label->set_text(sr::Str(TN::RotatingTextFallback));
}

}  // namespace Game
