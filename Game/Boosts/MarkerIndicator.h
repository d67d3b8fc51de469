#pragma once
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Shows its children while the marker event is active (or the scripted
// step's value is positive), blinking them while the event blinks; drops
// with the hero's ball form.
class MarkerIndicator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerIndicator, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, Shown) = false;
    SR_NONSERIALIZED_FIELD(bool, BlinkPhase) = false;
    SR_NONSERIALIZED_FIELD(bool, Held) = false;
    SR_FIELD(float, BallDrop) = -1.f;
    SR_FIELD(float, BaseHeight) = 0;

    // Holds the children shown or hidden; the update leaves them alone.
    void SetHeld(bool value);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void Update();
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState state);
};

}  // namespace Game
