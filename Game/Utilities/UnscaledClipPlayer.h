#pragma once
// Plays a legacy animation's clip on real time, so menu animations run
// while the game is paused; the screens start the task on a component.
#include "Game/Panels/AnimatedPanels.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"

namespace Game {

class UnscaledClipPlayer : public System::Object {
    SR_CLASS(UnscaledClipPlayer, System::Object);

public:
    using Callback = ClipPlayback::Callback;

    // An empty name plays the default clip; a looping clip never ends, so
    // never calls back. The callback may be null.
    static sr::Coro PlayClip(sr::Ref<OrvanEngine::Animation> animation, sr::Ref<System::String> clipName,
                             sr::Ref<Callback> callback, sr::Ref<System::String> callbackArgument, bool reverse) {
        return ClipPlayback::Play(std::move(animation), std::move(clipName), std::move(callback),
                                  std::move(callbackArgument), reverse ? ClipPlayback::kReverse : ClipPlayback::kForward);
    }
};

}  // namespace Game
