#include "Game/Online/Tournaments/TournamentCountdownLabel.h"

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

void TournamentCountdownLabel::Start() {
    text = Localization::ShownText(textKey, text);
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
