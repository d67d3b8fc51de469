#pragma once
// The tutorial on screen. The gesture prompt is the drills' on-screen
// reticule: it follows the drill's target across the screen, plays its
// ping-pong animation once the drill's window opens (faster with the
// springs hit) and reports the player's next gesture once, with the
// animation's phase as the attempt's timing. The tutorial HUD keeps the
// tutorial's panels on the HUD and shows and hides them on the tutorial's
// events; the step prompt label shows the zone's instruction and icon.
#include <cstdint>
#include <string_view>

#include "Game/Tutorial/TutorialBossController.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/AudioSource.h"  // AudioClip
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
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

class GesturePrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GesturePrompt, OrvanEngine::ScriptBehaviour);

public:
    using PieceArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    // The gestures the player makes: a tap, a sideways swipe, an upward or
    // downward one.
    static constexpr int32_t kTap = 0, kSideSwipe = 1, kVerticalSwipe = 2;

    SR_FIELD(sr::Ref<OrvanEngine::Camera>, worldCamera);
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, uiCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, promptAnimation);
    SR_NONSERIALIZED_FIELD(bool, idle) = true;
    SR_NONSERIALIZED_FIELD(bool, followTarget) = true;
    SR_NONSERIALIZED_FIELD(bool, armed) = false;
    SR_NONSERIALIZED_FIELD(bool, mistakeShown) = false;
    SR_NONSERIALIZED_FIELD(float, mistakeTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, pieceOffset) = 0;
    SR_NONSERIALIZED_FIELD(float, pieceBaseY) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, pieceRest);
    SR_NONSERIALIZED_FIELD(sr::Ref<GestureDrill>, target);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, messageTarget);
    SR_FIELD(sr::Ref<System::String>, stateName);
    SR_FIELD(sr::Ref<PieceArray>, pieces);
    SR_FIELD(float, pieceLift) = 0;
    SR_FIELD(float, mistakeTime) = 1.f;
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
    // Stops the animation and hides the prompt's panel (once: a prompt
    // already hidden sends nothing).
    void StopPrompt();
    void StopSilently() {
        armed = false;
        StopPrompt();
    }
    void Toggle();
    // The animation rewound, the pieces back at rest and following again.
    void ResetPrompt();
    // One frame: the target followed on screen, the mistake's countdown.
    void Step(float dt);
    // The gesture the player made this frame, -1 for none.
    static int32_t PlayerGesture();
    // -1 unless the state's clip wraps in ping-pong; else its phase, 0 to 1
    // and back.
    static float PingPongPhase(const sr::Ref<OrvanEngine::AnimationState>& state);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnTutorialWindowOpened);
    SR_METHOD(OnTutorialWindowMissed);
    SR_METHOD(OnTutorialSequenceFinished);
    void Awake();
    void OnEnable();
    void OnDestroy();
    void Update();
    void LateUpdate();
    // The window opened: the animation starts afresh.
    void OnTutorialWindowOpened();
    void OnTutorialWindowMissed() { StopSilently(); }
    void OnTutorialSequenceFinished() { ClearTarget(); }
    void FindCameras();
};

// The tutorial's panels on the HUD, shown and hidden by the HUD's handlers:
// bit 2 of the flags is panel A shown, bit 4 panel B; a pause hides both
// and its end shows again those shown before it when bit 8 was set too.
class TutorialHudPanel : public System::Object {
    SR_CLASS(TutorialHudPanel, System::Object);
    SR_SERIALIZABLE();

public:
    static constexpr int32_t kShownA = 2, kShownB = 4, kRestore = 8;
    // The result's texts: without a mistake, after one, and the score's format.
    static constexpr std::string_view PassedKey = "TUTORIAL_RESULT_PASSED";
    static constexpr std::string_view FailedKey = "TUTORIAL_RESULT_FAILED";
    static constexpr std::string_view ScoreKey = "TUTORIAL_RESULT_SCORE";

    SR_FIELD(int32_t, flags) = 1;
    SR_FIELD(int32_t, savedFlags) = 1;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelB);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelC);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, panelD);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, promptPanel);
    SR_FIELD(sr::Ref<GesturePrompt>, prompt);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, resultLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, scoreLabel);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, showSound);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, hideSound);
    SR_FIELD(int32_t, score) = 0;

    void ShowA();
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
    // The drills' outcome and the score on panel B.
    void ShowResult();
    // The sequencer's distance unit times the run's score multiplier.
    static int32_t TutorialScore();

private:
    void Show(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit);
    void Hide(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit);
    static void Toggle(const sr::Ref<OrvanEngine::GameObject>& panel);
};

// The HUD's owner of the tutorial panel: it hands the panel the tutorial's
// events.
//
//   TutorialStarted                    the panels are marked to come back after a pause
//   TutorialStepStarted (index)        panel C for the second zone's one-arm step
//   TutorialDrillStarted (drill)       the prompt shown at the drill's target
//   TutorialBossShown                  panel A, with the score
//   TutorialWindowMissed               panel D
//   TutorialBossDefeated               the result on panel B
//   TutorialFailureStarted             the result on panel B
//   TutorialSequenceFinished           both panels hidden
//   HudFlagEvent (interrupted)         the pause and its end
class TutorialHud : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialHud, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<TutorialHudPanel>, panel);

    TutorialHud() : panel(sr::New<TutorialHudPanel>()) {}

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialStarted);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialDrillStarted);
    SR_METHOD(OnTutorialBossShown);
    SR_METHOD(OnTutorialWindowMissed);
    SR_METHOD(OnTutorialBossDefeated);
    SR_METHOD(OnTutorialFailureStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnHudFlagEvent);
    void Awake();
    void OnDestroy();
    void OnTutorialStarted() { panel->Reset(true); }
    void OnTutorialStepStarted(int32_t index) { panel->OnStepStarted(index); }
    void OnTutorialDrillStarted(sr::Ref<GestureDrill> drill) { panel->ShowPrompt(drill); }
    void OnTutorialBossShown() { panel->ShowA(); }
    void OnTutorialWindowMissed() { panel->ShowD(); }
    void OnTutorialBossDefeated() { panel->ShowResult(); }
    void OnTutorialFailureStarted() { panel->ShowResult(); }
    void OnTutorialSequenceFinished() { panel->HideBoth(); }
    void OnHudFlagEvent(bool interrupted) { panel->Pause(interrupted); }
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
