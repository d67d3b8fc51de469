#include "Game/Panels/PanelRunReport.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Map/MapNames.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Store/StoreItem.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void PanelRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::ResumeRequested, Events::CountdownFinished,
                         Events::ReviveOfferToggle, Events::ReviveDeclined, Events::MapGoalReached,
                         Events::MapRewardGranted})
        EventBus::Listen(name, self);
}

void PanelRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PanelRunReport::OnResumeRequested() { Note(EventName(Events::ResumeRequested)); }
void PanelRunReport::OnCountdownFinished() { Note(EventName(Events::CountdownFinished)); }
void PanelRunReport::OnReviveDeclined() { Note(EventName(Events::ReviveDeclined)); }
void PanelRunReport::OnReviveOfferToggle(bool show) {
    Note(std::string(EventName(Events::ReviveOfferToggle)) + (show ? "(true)" : "(false)"));
}

void PanelRunReport::OnMapGoalReached() { Note(EventName(Events::MapGoalReached)); }
void PanelRunReport::OnMapRewardGranted(sr::Ref<System::Object> item) {
    const auto* granted = dynamic_cast<StoreItem*>(item.get());
    Note(std::string(EventName(Events::MapRewardGranted)) + "(" + (granted != nullptr ? sr::ToUtf8(granted->id.get()) : "") + ")");
}

void PanelRunReport::Note(std::string_view event) {
    OrvanEngine::RunSummary::Append(sr::Str("panel events"), sr::Str(event));
    OrvanEngine::Debug::Log(sr::Str("PanelRunReport " + std::string(event) + " frame=" +
                                    std::to_string(OrvanEngine::Time::get_frameCount()) + " realtime=" +
                                    std::to_string(OrvanEngine::Time::get_realtimeSinceStartup())));
}

void RunResumeRelay::ResumeRun() {
    if (GameFlowManager::get_CurrentState() == GameFlowState::Paused) EventBus::Send<Events::ResumeRequested>();
}

}  // namespace Game
