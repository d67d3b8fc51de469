#include "Kits/Panelkit/Tools/UIAnimationPlayback.h"

#include <cmath>

#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

namespace Panelkit {

using namespace OrvanEngine;

void UIAnimationPlayback::Play(const sr::Ref<Animation>& animation, bool forward, bool reverseDisables) {
    // A play that is still running holds its state at speed 0: its own
    // rate is the one kept here.
    if (playing)
        if (sr::Ref<AnimationState> held = State(); held != nullptr) held->set_speed(rate);
    playing = false;
    target = animation;
    direction = forward ? 1 : -1;
    disableAfterReverse = reverseDisables;
    sr::Ref<AnimationClip> clip = animation == nullptr ? nullptr : animation->get_clip();
    if (clip == nullptr) return;
    stateName = clip->get_name();
    animation->Stop();
    sr::Ref<AnimationState> state = State();
    if (state == nullptr) return;
    animation->Play(stateName);
    rate = state->get_speed();
    state->set_speed(0.0f);
    state->set_time(forward ? 0.0f : state->get_length());
    animation->Sample();
    playing = true;
    startFrame = Time::get_frameCount();
    set_enabled(true);
}

sr::Ref<AnimationState> UIAnimationPlayback::State() {
    if (target == nullptr || stateName.get() == nullptr) return nullptr;
    sr::Ref<AnimationState> state = target->get_Item(stateName);
    return state.get() != nullptr && *state ? state : nullptr;
}

void UIAnimationPlayback::Update() {
    if (!playing) return;
    sr::Ref<AnimationState> state = State();
    if (state == nullptr) {
        playing = false;
        return;
    }
    const float seconds = Time::get_frameCount() == startFrame ? 0.0f : PanelkitTime::get_DeltaTime();
    const float length = state->get_length();
    float time = state->get_time() + direction * std::fabs(rate) * seconds;
    const WrapMode wrap = state->get_wrapMode();
    const bool repeats = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
    const bool ended = !repeats && (direction > 0 ? time >= length : time <= 0.0f);
    if (ended) time = direction > 0 ? length : 0.0f;
    state->set_time(time);
    target->Sample();
    if (ended) Finish(state);
}

void UIAnimationPlayback::Finish(const sr::Ref<AnimationState>& state) {
    playing = false;
    state->set_speed(rate);
    // Resting at the start after a reverse play, the state would start
    // over by itself once it has its speed back.
    if (direction < 0) target->Stop(stateName);
    if (direction < 0 && disableAfterReverse) PanelkitTools::SetActive(target->get_gameObject(), false);
}

}  // namespace Panelkit
