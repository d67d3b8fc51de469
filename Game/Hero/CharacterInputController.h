#pragma once
// The hero's input: once a frame it reads the swipe tracker (and, in the
// desktop editor, the arrow keys and three tap keys) and turns at most one
// swipe and the taps into engine messages to the hero's own components,
// with a copy to a relay object when one is set. Four gates drop swipes of
// a direction; in tap mode every passed-on swipe also taps the screen's
// centre. It moves nothing itself.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Gestures/TouchSwipeTracker.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(SwipeSide, int32_t, "", Left = 0, Right = 1);

class CharacterInputController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterInputController, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<TouchSwipeTracker>, gestureTracker);
    SR_NONSERIALIZED_FIELD(bool, swipeUp) = false;
    SR_NONSERIALIZED_FIELD(bool, swipeDown) = false;
    SR_NONSERIALIZED_FIELD(bool, swipeLeft) = false;
    SR_NONSERIALIZED_FIELD(bool, swipeRight) = false;
    SR_NONSERIALIZED_FIELD(bool, tapped) = false;
    SR_NONSERIALIZED_FIELD(bool, keyTapped) = false;
    SR_NONSERIALIZED_FIELD(bool, upEnabled) = true;
    SR_NONSERIALIZED_FIELD(bool, downEnabled) = true;
    SR_NONSERIALIZED_FIELD(bool, rightEnabled) = true;
    SR_NONSERIALIZED_FIELD(bool, leftEnabled) = true;
    SR_NONSERIALIZED_FIELD(bool, transitionLatch) = false;
    SR_NONSERIALIZED_FIELD(bool, tapMode) = false;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, relayTarget);
    // Where the last gesture tap was (screen pixels, origin bottom left).
    SR_NONSERIALIZED_FIELD(float, tapX) = 0;
    SR_NONSERIALIZED_FIELD(float, tapY) = 0;
    // The target-lock request of the hero's states.
    SR_NONSERIALIZED_FIELD(bool, targetTapped) = false;
    SR_NONSERIALIZED_FIELD(bool, lockRequest) = false;

    sr::Ref<TouchSwipeTracker> get_GestureTracker();
    void EnableSwipeUp() { upEnabled = true; }
    void DisableSwipeUp() { upEnabled = false; }
    void EnableSwipeDown() { downEnabled = true; }
    void DisableSwipeDown() { downEnabled = false; }
    void EnableLaneLeft() { leftEnabled = true; }
    void DisableLaneLeft() { leftEnabled = false; }
    void EnableLaneRight() { rightEnabled = true; }
    void DisableLaneRight() { rightEnabled = false; }
    static void SetLaneSwipesEnabled(bool left, bool right);
    static void SetSwipeUpEnabled(bool on);
    static void SetSwipeDownEnabled(bool on);
    // All four gates of the hero's input at once.
    static void SetInputEnabled(bool on);
    void SetTransitionLatch() { transitionLatch = true; }
    void ClearTransitionLatch() { transitionLatch = false; }
    bool get_TransitionLatch() const { return transitionLatch; }
    void SetTapMode(bool on) { tapMode = on; }
    void ResetGestures();
    void EnableVerticalSwipes();
    void ClearInput();
    void SendCentreTap();
    void Enable() { set_enabled(true); }
    void Disable() { set_enabled(false); }
    // Sends this frame's swipe and taps from the flags.
    void Dispatch();

    void MarkTargetTap() { targetTapped = true; }
    bool get_HasLockRequest() const { return lockRequest; }
    void ClearLockRequest() { lockRequest = false; }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnGamePaused);
    SR_METHOD(OnGameResumed);
    SR_METHOD(OnTapModeChanged);
    void Awake();
    void OnDestroy();
    void Update();
    void OnGameFlowStateSettled(GameFlowState) { EnableVerticalSwipes(); }
    void OnGameFlowStateChanged(GameFlowState) { ResetGestures(); }
    void OnGamePaused() { Disable(); }
    void OnGameResumed() { Enable(); }
    void OnTapModeChanged(bool on) { SetTapMode(on); }
    void ReadEditorKeys();
    // Own object first, then the relay copy when the relay lives.
    void SendOwn(std::string_view message, const sr::Ref<System::Object>& value);
    void SendRelay(std::string_view message, const sr::Ref<System::Object>& value);
    void SendTap(float x, float y);
    static sr::Ref<System::Object> CentrePoint();
};

}  // namespace Game
