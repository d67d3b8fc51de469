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
namespace TN = TournamentNames;

}  // namespace

// --- The rotating label ---------------------------------------------------------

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

// --- The countdown ----------------------------------------------------------------

void TournamentCountdownLabel::Start() {
    if (const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable(); table.get() != nullptr)
        text = table->GetText(textKey);
    if (text.get() == nullptr) text = sr::Str("");
    if (refreshOnEvent) EventBus::Listen<Events::ProgressCheckpoint>(sr::Ref<System::Object>(this));
    StartCountdown();
}

void TournamentCountdownLabel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TournamentCountdownLabel::StartCountdown() {
    if (TournamentSchedule::Instance == nullptr || !TournamentSchedule::get_IsOpen()) return;
    StopAllCoroutines();
    StartCoroutine(CountdownRoutine());
}

void TournamentCountdownLabel::RestartIfPending() {
    if (!restartPending) return;
    restartPending = false;
    StartCountdown();
}

sr::Coro TournamentCountdownLabel::CountdownRoutine() {
    for (;;) {
        const sr::Ref<TournamentSchedule> schedule = TournamentSchedule::Instance;
        Show(schedule != nullptr ? schedule->get_Remaining() : System::TimeSpan());
        co_yield sr::New<OrvanEngine::WaitForSeconds>(1.f);
    }
}

StringRef TournamentCountdownLabel::TimeText(System::TimeSpan remaining) {
    const std::string separator(TN::TimeSeparator);
    const int32_t hours = remaining.get_Days() * 24 + remaining.get_Hours();
    return sr::Str(System::Int32::ToString(hours)->ToUtf8() + separator +
                   System::Int32::ToString(remaining.get_Minutes(), TN::CountdownTwoDigitFormat)->ToUtf8() + separator +
                   System::Int32::ToString(remaining.get_Seconds(), TN::CountdownTwoDigitFormat)->ToUtf8());
}

void TournamentCountdownLabel::Show(System::TimeSpan remaining) {
    const sr::Ref<Panelkit::UILabel> label = GetComponent<Panelkit::UILabel>();
    const bool running = remaining.get_TotalSeconds() > 0;
    if (label != nullptr) label->set_enabled(running);
    if (extraObject != nullptr) extraObject->SetActive(running);
    if (running && label != nullptr) label->set_text(System::String::Format(text, TimeText(remaining)));
}

}  // namespace Game
