#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// Plays an animation's default clip in real time, forwards or in reverse:
// the kit adds it to the animation's object (PanelkitTools::PlayAnimation).
// While it plays, the clip's state is held at speed 0 and its time moved on
// here, so a time scale of 0 does not stop it; at the end the state gets
// its speed back.
class UIAnimationPlayback : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIAnimationPlayback, OrvanEngine::ScriptBehaviour);

public:
    // From the clip's start (forward) or end; a play already running is
    // started again.
    void Play(const sr::Ref<OrvanEngine::Animation>& animation, bool forward, bool disableAfterReverse);
    bool get_isPlaying() const { return playing; }

private:
    SR_METHOD(Update);
    void Update();
    // The clip's state, held still by this playback; null when it is gone.
    sr::Ref<OrvanEngine::AnimationState> State();
    void Finish(const sr::Ref<OrvanEngine::AnimationState>& state);

    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Animation>, target);
    SR_PRIVATE_FIELD(sr::Ref<System::String>, stateName);
    SR_PRIVATE_FIELD(float, rate) = 1.0f;
    SR_PRIVATE_FIELD(int32_t, direction) = 1;
    SR_PRIVATE_FIELD(bool, disableAfterReverse) = false;
    SR_PRIVATE_FIELD(bool, playing) = false;
    SR_PRIVATE_FIELD(int32_t, startFrame) = -1;
};

}  // namespace Panelkit
