#pragma once
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AdKeywordReporter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AdKeywordReporter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, Pending) = true;
    void Report();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void OnDestroy();
    // The first menu of the run.
    void OnGameFlowStateSettled(GameFlowState state);
};

}  // namespace Game
