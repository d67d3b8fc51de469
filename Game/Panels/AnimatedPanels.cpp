#include "Game/Panels/AnimatedPanels.h"

#include <algorithm>

#include "Game/Panels/PanelClips.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using PanelClips::NameOf;

using OrvanEngine::Animation;
using OrvanEngine::AnimationState;

sr::Coro ClipPlayback::Play(sr::Ref<Animation> animation, sr::Ref<System::String> clipName, sr::Ref<Callback> done,
                            sr::Ref<System::String> doneText, int32_t direction) {
    if (animation == nullptr) co_return;
    if (System::String::IsNullOrEmpty(clipName)) clipName = NameOf(animation->get_clip());
    const sr::Ref<AnimationState> state = animation->get_Item(clipName);
    if (state == nullptr) co_return;
    const bool reverse = direction == kReverse;
    const bool loops = state->get_wrapMode() == OrvanEngine::WrapMode::Loop;
    const float length = state->get_length();
    animation->Play(clipName);
    state->set_speed(0.f);
    for (float played = 0.f;;) {
        const float t = length > 0.f ? std::min(played / length, 1.f) : 1.f;
        state->set_normalizedTime(reverse ? 1.f - t : t);
        animation->Sample();
        if (t >= 1.f && !loops) break;
        if (t >= 1.f) played = 0.f;
        co_yield nullptr;
        played += UnscaledTime::get_DeltaTime();
    }
    state->set_speed(1.f);
    if (done != nullptr) done->Invoke(doneText);
}

}  // namespace Game
