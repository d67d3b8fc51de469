#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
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

// Opens and closes a panel with two clips (or, without them, by showing and
// hiding its objects), slides an object far aside while it opens and plays
// a sound a while after opening or closing. Once its open clip has played,
// the panel goes on to close with its close clip; while the first run's
// tutorial is in play the close clip plays again at each end until it is
// not.
class ClipPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ClipPanel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kNoSound = -0.1f;
    static constexpr float kSliderAside = -3000.f;
    // What the clips hand back to Close at their ends: after the open clip
    // the panel closes with its close clip; after that it closes for good.
    static constexpr std::string_view AfterOpenText = "True";
    static constexpr std::string_view AfterCloseText = "False";

    SR_NONSERIALIZED_FIELD(float, soundTimer) = kNoSound;
    SR_NONSERIALIZED_FIELD(bool, isOpen) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, panelAnimation);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationClip>, openClip);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationClip>, closeClip);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, sound);
    SR_FIELD(float, soundDelay) = 0.f;
    SR_FIELD(bool, useAnimation) = true;
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>, panelObjects);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, slider);
    SR_NONSERIALIZED_FIELD(bool, hasClips) = true;
    SR_NONSERIALIZED_FIELD(float, pendingSliderX) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, sliderFrames) = 0;

    SR_METHOD(Open);
    SR_METHOD(Close);
    void Open();
    // The text reads true only as "true" (any case): the open clip stops and
    // the close clip plays, and the slider comes back a frame later.
    void Close(sr::Ref<System::String> text);
    void CloseNow();
    void MoveSliderLater(float x);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();

private:
    void PlayClip(const sr::Ref<OrvanEngine::AnimationClip>& clip, std::string_view doneText);
    void ShowObjects(bool shown);
    void SetSliderX(float x);
    void ArmSound();
};

// Grows a banner vertically, holds it and shrinks it away on the three
// times (scaled seconds), then hides it; with no times at all it plays the
// banner's animations from their start on each enable instead.
class PopBanner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopBanner, OrvanEngine::ScriptBehaviour);

public:
    enum Phase : int32_t { Idle = 0, Growing = 1, Holding = 2, Shrinking = 3, Done = 4 };

    SR_NONSERIALIZED_FIELD(int32_t, phase) = Idle;
    SR_NONSERIALIZED_FIELD(float, phaseTime) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::Animation>>>, animations);
    SR_NONSERIALIZED_FIELD(float, soundTimer) = 0.f;
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, sound);
    SR_FIELD(float, soundDelay) = 0.f;
    SR_FIELD(float, growTime) = 0.f;
    SR_FIELD(float, holdTime) = 0.f;
    SR_FIELD(float, shrinkTime) = 0.f;

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
    void OnEnable();
    void Update();

private:
    float TotalTime() const { return growTime + holdTime + shrinkTime; }
    void SetHeight(float y);
    void StepPhase(float dt);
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
