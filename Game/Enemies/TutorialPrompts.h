#pragma once
// The drills' on-screen reticule: armed when a drill's target is set, it
// reports the player's next gesture once, with the phase of its ping-pong
// animation as the attempt's timing, and stops; toggling starts its
// animation at a speed that grows with the springs hit, or resets it.
#include <cstdint>

#include "Game/Enemies/TutorialBossController.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class GesturePrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GesturePrompt, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, promptAnimation);
    SR_NONSERIALIZED_FIELD(bool, idle) = true;
    SR_NONSERIALIZED_FIELD(bool, armed) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<GestureDrill>, target);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, messageTarget);
    SR_FIELD(sr::Ref<System::String>, stateName);
    SR_FIELD(int32_t, springsForFullSpeed) = 50;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, speedBySprings);

    sr::Ref<GestureDrill> get_Target() const { return target; }
    void SetTarget(const sr::Ref<GestureDrill>& drill) {
        target = drill;
        armed = true;
    }
    void ClearTarget() {
        target = nullptr;
        armed = true;
    }
    // Reports the gesture once per arming, with the prompt's phase.
    void ReportGesture(int32_t gesture);
    void StopPrompt();
    void StopSilently() {
        armed = false;
        StopPrompt();
    }
    void Toggle();
    // -1 unless the state's clip wraps in ping-pong; else its phase, 0 to 1
    // and back.
    static float PingPongPhase(const sr::Ref<OrvanEngine::AnimationState>& state);

private:
    SR_METHOD(Awake);
    void Awake() { promptAnimation = GetComponentInChildren<OrvanEngine::Animation>(); }
};

}  // namespace Game
