#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Menus/MenuWidgets.h"
#include "Game/Panels/PanelServices.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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
    // The offer's hiding keeps a purchase awaited; a new run forgets it.
    void OnRevivePromptToggle(bool show) { ShowPrompt(show, false); }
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
