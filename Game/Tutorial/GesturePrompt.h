#pragma once
#include <cstdint>

#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The drills' on-screen reticule: it follows the drill's target across the
// screen, plays its ping-pong animation once the drill's window opens
// (faster with the springs hit) and reports the player's next gesture once,
// with the animation's phase as the attempt's timing.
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

}  // namespace Game
