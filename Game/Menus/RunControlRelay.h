#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the run's screen buttons call by name: the pause button halts the
// run, then says so; the spawner switch goes off or on.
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
    static void SendSpawnerFlag(bool value);
};

}  // namespace Game
