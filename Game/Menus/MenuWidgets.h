#pragma once
// Small menu components: the menu camera's focus driver, the wobble, shift
// and spin of decorations, and the revive prompt with its timeout.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/MenuCameraServices.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Moves the menu camera between the "From" and "To" focus targets of a
// stage; in state 1 it points the camera at its own stage.
class MenuCameraFocus : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuCameraFocus, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view FocusNameFrom = "From";
    static constexpr std::string_view FocusNameTo = "To";

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Stage);
    SR_FIELD(float, BlendTime) = 1.f;

    // The stage's first focus target whose object's name holds "From"
    // (which 0) or "To" (which 1), or null.
    static sr::Ref<CameraFocusTarget> FindFocusTarget(const sr::Ref<OrvanEngine::GameObject>& stage, int32_t which);
    static bool CameraIsBusy() { return MenuCamera::IsBusy(); }
    void set_BlendTime(float value) { BlendTime = value; }
    void StartFocus(const sr::Ref<OrvanEngine::GameObject>& stage, int32_t first, int32_t second, int32_t direction);

    SR_METHOD(OnGameFlowStateSettled);
    void OnGameFlowStateSettled(GameFlowState state);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
    sr::Coro FocusTask(sr::Ref<OrvanEngine::GameObject> stage, int32_t first, int32_t second, int32_t direction);
};

// Marks an object of the menus' scenes.
class MenuMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuMarker, OrvanEngine::ScriptBehaviour);
};

// Swings about its local axes on sines of its phase, from the rotation it
// captured; Stop puts that rotation back.
class RotationWobble : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RotationWobble, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Quaternion, baseRotation);
    SR_FIELD(bool, Active) = false;
    SR_FIELD(OrvanEngine::Vector3, Phase);
    SR_FIELD(OrvanEngine::Vector3, Speed);      // radians of phase a second
    SR_FIELD(OrvanEngine::Vector3, Amplitude);  // degrees
    SR_FIELD(bool, UseUnscaledTime) = true;

    SR_METHOD(Capture);
    SR_METHOD(Resume);
    SR_METHOD(Stop);
    void Capture();
    void Resume() { Active = true; }
    void Stop();

private:
    SR_METHOD(Update);
    void Update();
};

// Shifts its object by Offset from a base position and back.
class PositionOffset : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PositionOffset, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, basePosition);
    SR_FIELD(bool, KeepBase) = false;
    SR_FIELD(OrvanEngine::Vector3, Offset);

    SR_METHOD(Apply);
    SR_METHOD(Restore);
    void Apply();
    void Restore();
};

// Turns about its local z axis, on real time unless told otherwise.
class Spinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Spinner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, Speed) = 60.f;  // degrees a second
    SR_FIELD(bool, Reverse) = false;
    SR_FIELD(bool, UseUnscaledTime) = true;

    // The frame's time: real or scaled.
    static float FrameTime(bool unscaled);

private:
    SR_METHOD(Update);
    void Update();
};

// Turns backwards at 60 degrees a second.
class FixedSpinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FixedSpinner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, UseUnscaledTime) = true;

private:
    SR_METHOD(Update);
    void Update();
};

// The current revive offer's clock as the revive widgets read it: whether
// an offer is open, the time left of its length, its acceptance and the
// revives used in this run. The revive offer sets it.
class ReviveOfferClock : public System::Object {
    SR_CLASS(ReviveOfferClock, System::Object);

public:
    SR_STATIC_FIELD(bool, open) = false;
    SR_STATIC_FIELD(float, remaining) = 0.f;
    SR_STATIC_FIELD(float, total) = 0.f;
    SR_STATIC_FIELD(bool, accepted) = false;
    SR_STATIC_FIELD(int32_t, revivesUsed) = 0;
    // The mission kinds the offer speaks of (none until it lists them).
    SR_STATIC_FIELD(sr::Ref<sr::Array<int32_t>>, missionIds);

    static bool HasOffer() { return open; }
    // A copy of the offer's mission kinds (empty without any).
    static sr::Ref<sr::Array<int32_t>> GetMissionIds();
    static float RemainingFraction() { return total > 0.f ? remaining / total : 0.f; }
    static void MarkAccepted() { accepted = true; }
};

// Counts Duration seconds of game time from each Restart and reports
// ReviveTimedOut then, unless an advert accepted the offer meanwhile.
class ReviveTimeout : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveTimeout, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, Elapsed) = 0.f;
    SR_FIELD(float, Duration) = 5.f;
    SR_FIELD(bool, Accepted) = false;

    SR_METHOD(Restart);
    SR_METHOD(OnTimeFreezeOn);
    void Restart();
    void OnTimeFreezeOn();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
    sr::Coro TimerTask();
};

// Bits of the revive prompt's state.
struct RevivePromptBits {
    static constexpr int32_t Shown = 0x1;
    static constexpr int32_t AwaitingPurchase = 0x2;
    static constexpr int32_t ChoiceOutstanding = 0x8;
};

// The revive prompt: its countdown bar, and the choice between a video and
// paying for the revive item.
class RevivePrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RevivePrompt, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view ItemIdText = "revive";
    static constexpr std::string_view RewardedPlacement = "rewardedRevive";
    static constexpr std::string_view DelayedMethod = "ShowForCoins";

    SR_FIELD(sr::Ref<AnimatedToggle>, Toggle);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, CountdownBar);
    SR_FIELD(sr::Ref<System::String>, ItemId);
    SR_FIELD(int32_t, Flags) = 0;
    SR_FIELD(sr::Ref<ReviveTimeout>, Timeout);
    SR_STATIC_FIELD(bool, VideoChosen) = false;

    SR_METHOD(ShowPrompt);
    SR_METHOD(DeclineVideo);
    SR_METHOD(ChooseVideo);
    SR_METHOD(Dismiss);
    SR_METHOD(ShowForVideo);
    SR_METHOD(ShowForCoins);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnRevivePromptToggle);
    SR_METHOD(OnRunStarted);
    void ShowPrompt(bool show, bool reset);
    void DeclineVideo();
    void ChooseVideo();
    void Dismiss();
    void ShowForVideo();
    void ShowForCoins();
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result);
    void OnRevivePromptToggle(bool show) { ShowPrompt(show, !show); }
    void OnRunStarted() { ShowPrompt(false, true); }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
};

}  // namespace Game
