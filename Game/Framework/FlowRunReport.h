#pragma once
#include <cstdint>
#include <string>

#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Reports the flow in the run summary and the log (each line with its
// frame): "flow states" lists each change of the flow's state ("0 → 1"),
// "flow events" the flow's events with their state argument, "flow config"
// what the configuration gave the flow once it loaded. For the whole run,
// with frames: "states" pairs of frame and state (each change once),
// "events" "frame name" for every event the bus sends; "saveFile" is the
// save store's path once it is written. "section starts": what each
// listener did as a zone began ("frame=N what").
class FlowRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FlowRunReport, OrvanEngine::ScriptBehaviour);

public:
    static void NoteSectionStart(const std::string& what);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnAnyEvent);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnConfigLoaded);
    void OnAnyEvent(sr::Ref<System::String> name) { Note(name->ToUtf8()); }
    void OnGameFlowStateAnnounced(GameFlowState state) { Note(With("GameFlowStateAnnounced", state)); }
    void OnGameFlowStateSettled(GameFlowState state) { Note(With("GameFlowStateSettled", state)); }
    void OnGameFlowStateChanged(GameFlowState state) { Note(With("GameFlowStateChanged", state)); }
    void OnConfigLoaded();
    void OnSaveRequested();
    static std::string With(const char* name, GameFlowState state);
    static void Note(const std::string& event);

    SR_PRIVATE_FIELD(GameFlowState, lastState) = GameFlowState::None;
};

}  // namespace Game
