#include "Game/Framework/FlowRunReport.h"

#include <string_view>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Events.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

namespace {

// The flow's events the report lists, with and without a state.
constexpr EventId kReportedEvents[] = {
    Events::GameFlowStateAnnounced, Events::ContentReady,        Events::LevelReady,
    Events::GameFlowStateSettled,   Events::TransitionReleased,  Events::GameFlowStateChanged,
    Events::TransitionFinished,     Events::RunStarted,          Events::GamePaused,
    Events::SettingsLoaded,         Events::SaveRequested,
};

void LogLine(const std::string& text) {
    OrvanEngine::Debug::Log(
        sr::Str(text + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

int32_t StateNumber(GameFlowState state) { return static_cast<int32_t>(state); }

}  // namespace

void FlowRunReport::NoteSectionStart(const std::string& what) {
    RunSummary::Append(sr::Str("section starts"),
                       sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " + what));
}

void FlowRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kReportedEvents) EventBus::Listen(name, self);
    // After the flow manager has applied the configuration.
    EventBus::Listen<Events::ConfigLoaded>(self, EventBusPriority::Last);
    EventBus::sentObserver = [](const EventBus::StringRef& name) {
        RunSummary::Append(sr::Str("events"),
                           sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " " + name->ToUtf8()));
    };
}

void FlowRunReport::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    EventBus::sentObserver = nullptr;
}

void FlowRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const GameFlowState state = GameFlowManager::get_CurrentState();
    if (state == lastState) return;
    const std::string change = std::to_string(StateNumber(lastState)) + " → " + std::to_string(StateNumber(state));
    lastState = state;
    RunSummary::Append(sr::Str("flow states"), sr::Str(change));
    RunSummary::Append(sr::Str("states"), OrvanEngine::Time::get_frameCount());
    RunSummary::Append(sr::Str("states"), StateNumber(state));
    LogLine("FlowRunReport state " + change);
}

std::string FlowRunReport::With(const char* name, GameFlowState state) {
    return std::string(name) + "(" + std::to_string(StateNumber(state)) + ")";
}

void FlowRunReport::Note(const std::string& event) {
    RunSummary::Append(sr::Str("flow events"), sr::Str(event));
    LogLine("FlowRunReport " + event);
}

void FlowRunReport::OnSaveRequested() {
    Note(std::string(EventName(Events::SaveRequested)));
    RunSummary::Set(sr::Str("saveFile"), SaveData::GetPath(sr::Str(SaveData::FileName)));
}

void FlowRunReport::OnConfigLoaded() {
    const auto flag = [](std::string_view section, std::string_view key) {
        return sr::Str(std::string(section) + "/" + std::string(key) + "=" +
                       (GameConfig::GetBool(false, sr::Str(section), sr::Str(key)) ? "true" : "false"));
    };
    RunSummary::Set(sr::Str("flow config loaded"), GameConfig::get_IsLoaded() ? 1.0 : 0.0);
    RunSummary::Append(sr::Str("flow config"), flag(Names::TuningSection, Names::FlowConfigFlagKey));
    RunSummary::Append(sr::Str("flow config"), flag(Names::SceneSection, Names::SceneSettingKeyA));
    RunSummary::Append(sr::Str("flow config"), flag(Names::SceneSection, Names::SceneSettingKeyB));
    RunSummary::Set(sr::Str("flow config switch"), sr::Str(GameFlowManager::get_ConfigSwitch() ? "on" : "off"));
    LogLine(std::string("FlowRunReport config switch ") + (GameFlowManager::get_ConfigSwitch() ? "on" : "off"));
}

}  // namespace Game
