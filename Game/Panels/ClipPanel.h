#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

}  // namespace Game
