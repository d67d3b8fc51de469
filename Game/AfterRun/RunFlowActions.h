#pragma once
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The post-run and pause panels' actions between runs, reached by their
// buttons: open the map in the post-run panel (the boosts chosen before
// the run are put back on the loadout panel, the map's buttons released
// and its picture shown in mapTexture), leave the map, and leave the run
// through the menu actions (from a halted run, the paused leave).
class RunFlowActions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunFlowActions, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UITexture>, mapTexture);

    SR_METHOD(ShowMap);
    SR_METHOD(LeaveMap);
    SR_METHOD(LeaveRun);
    void ShowMap();
    void LeaveMap();
    void LeaveRun();
};

}  // namespace Game
