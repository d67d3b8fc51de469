#pragma once
// The tutorial on screen: the rewinder of a prompt's animation, and the step
// prompt label, which shows the zone's instruction and icon.
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class LocalizedLabel;

// Puts an Animation back on the first frame of its default clip.
class AnimationRewinder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnimationRewinder, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, targetAnimation);

    // The default clip's state enabled at time 0 and full weight, sampled,
    // and disabled again.
    static void Rewind(const sr::Ref<OrvanEngine::Animation>& animation);
    static void SetClipSpeed(const sr::Ref<OrvanEngine::Animation>& animation, float speed);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    void Awake() { targetAnimation = GetComponent<OrvanEngine::Animation>(); }
    void OnEnable() {
        if (targetAnimation != nullptr) Rewind(targetAnimation);
    }
};

// The instruction of the tutorial's step on screen: its text and icon by
// the zone (the first zone's pair or the second's), refreshed as the
// tutorial starts, at each step and when shown.
class StepPromptLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StepPromptLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view IconZone0 = "TutorialIconZone0";
    static constexpr std::string_view IconZone1 = "TutorialIconZone1";
    static constexpr std::string_view KeyZone0 = "TUTORIAL_PROMPT_ZONE0";
    static constexpr std::string_view KeyZone1 = "TUTORIAL_PROMPT_ZONE1";

    SR_FIELD(sr::Ref<LocalizedLabel>, label);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, icon);

    // The zone's icon and text; any zone but 0 and 1 changes nothing.
    void Refresh();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialStarted);
    SR_METHOD(OnTutorialStepStarted);
    void Awake();
    void OnEnable() { Refresh(); }
    void OnDestroy();
    void OnTutorialStarted() { Refresh(); }
    void OnTutorialStepStarted(int32_t) { Refresh(); }
};

}  // namespace Game
