#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Plays an animation's clip once on real time by sampling its normalised
// time (a time scale of 0 does not hold it), forward or in reverse, then
// calls back with the text it was given; a looping clip plays for ever.
class ClipPlayback : public System::Object {
    SR_CLASS(ClipPlayback, System::Object);

public:
    using Callback = sr::Delegate<void(sr::Ref<System::String>)>;
    static constexpr int32_t kForward = 0;
    static constexpr int32_t kReverse = 1;

    // An empty name plays the default clip.
    static sr::Coro Play(sr::Ref<OrvanEngine::Animation> animation, sr::Ref<System::String> clipName,
                         sr::Ref<Callback> done, sr::Ref<System::String> doneText, int32_t direction);
};

// Values the scene keeps on a panel; nothing reads them.
class PanelData : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelData, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, valueA) = 0;
    SR_FIELD(int32_t, valueB) = 0;
    SR_FIELD(int32_t, valueC) = 0;
    SR_FIELD(int32_t, valueD) = 0;
    SR_FIELD(float, valueE) = 0.f;
    SR_FIELD(float, valueF) = 0.f;
    SR_FIELD(sr::Ref<System::String>, valueG);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, valueH);

    SR_METHOD(Apply);
    void Apply() {}
};

}  // namespace Game
