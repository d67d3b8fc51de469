#pragma once
#include "Game/Framework/GameFlowState.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the run's screen buttons call by name: the pause button halts the
// run, then says so; the spawner switch goes off or on. The button it sits
// on belongs to the run: it shows and takes touches only while a run is
// played (not on the home screen, behind a halted run's panels or on the
// results), and a press outside a run does nothing.
class RunControlRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunControlRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(PauseRun);
    SR_METHOD(ToggleOff);
    SR_METHOD(ToggleOn);
    void PauseRun();
    void ToggleOff() { SendSpawnerFlag(false); }
    void ToggleOn() { SendSpawnerFlag(true); }

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateChanged);
    void Start();
    void OnDestroy();
    void OnGameFlowStateChanged(GameFlowState state) { ShowFor(state); }
    // The button's widgets and collider on in a played run, off otherwise.
    void ShowFor(GameFlowState state);
    static void SendSpawnerFlag(bool value);
};

}  // namespace Game
