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

// The tutorial's panels on the HUD, shown and hidden by the HUD's handlers:
// bit 2 of the flags is panel A shown, bit 4 panel B; a pause hides both
// and its end shows again those shown before it when bit 8 was set too.
class TutorialHudPanel : public System::Object {
    SR_CLASS(TutorialHudPanel, System::Object);
    SR_SERIALIZABLE();

public:
    static constexpr int32_t kShownA = 2, kShownB = 4, kRestore = 8;

    SR_FIELD(int32_t, flags) = 1;
    SR_FIELD(int32_t, savedFlags) = 1;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelB);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelC);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelD);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, promptPanel);
    SR_FIELD(sr::Ref<GesturePrompt>, prompt);
    SR_FIELD(int32_t, score) = 0;

    void ShowA() { Show(panelA, kShownA); }
    void HideA() { Hide(panelA, kShownA); }
    void ShowB() { Show(panelB, kShownB); }
    void HideB() { Hide(panelB, kShownB); }
    void HideBoth() {
        HideA();
        HideB();
    }
    void Pause(bool paused);
    void Reset(bool reset) {
        if (reset) flags = (flags & ~(1 | kRestore)) | kRestore;
    }
    void ShowC() { Toggle(panelC); }
    void ShowD() { Toggle(panelD); }
    void ShowPrompt(const sr::Ref<GestureDrill>& drill) {
        Toggle(promptPanel);
        if (prompt != nullptr) prompt->SetTarget(drill);
    }
    void AddScore(int32_t n) { score += n; }
    // The one-arm step of the second zone shows panel C.
    void OnStepStarted(int32_t index);

private:
    void Show(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
        Toggle(panel);
        flags |= bit;
    }
    void Hide(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
        if ((flags & bit) == 0) return;
        Toggle(panel);
        flags &= ~bit;
    }
    static void Toggle(const sr::Ref<OrvanEngine::GameObject>& panel);
};

}  // namespace Game
