#pragma once
// The daily challenge screen: the four day rewards of the five-day cycle
// with their icons and quantities, a marker on today's place (a second one
// for the bonus day), ticks on the days done, one light per challenge, the
// title, the time left and a status line. Opened with today's four
// challenges done and the reward not yet granted, it grants it after a
// second of real time: the day reward, or on the fifth day a bonus drawn
// by weight.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItem;

class DailyChallengePanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyChallengePanel, OrvanEngine::ScriptBehaviour);

public:
    using WidgetArray = sr::Array<sr::Ref<Panelkit::UIWidget>>;
    using TextureArray = sr::Array<sr::Ref<Panelkit::UITexture>>;
    using LabelArray = sr::Array<sr::Ref<Panelkit::UILabel>>;
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kBonusDay = 4;
    static constexpr float kOpenAlpha = 0.3f;
    static constexpr float kOfflineScale = 0.8f;
    static constexpr float kClaimDelay = 1.f;
    static constexpr int32_t kBonusRevealFrames = 15;

    SR_NONSERIALIZED_FIELD(int32_t, dayIndex) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<bool>>, flags);
    SR_FIELD(sr::Ref<WidgetArray>, challengeWidgets);
    SR_FIELD(sr::Ref<TextureArray>, rewardIcons);
    SR_FIELD(sr::Ref<LabelArray>, rewardLabels);
    SR_FIELD(sr::Ref<ObjectArray>, daySlots);
    SR_FIELD(sr::Ref<ObjectArray>, markers);
    SR_FIELD(sr::Ref<ObjectArray>, dayTicks);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, claimPrompt);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, bonusImageSource);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, todayRewardIcon);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, statusLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, todayRewardLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, timeLeftLabel);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, claimSound);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, navigationTargetB);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, navigationTargetA);
    SR_NONSERIALIZED_FIELD(bool, navigationBlocked) = false;

    SR_STATIC_FIELD(sr::Ref<DailyChallengePanel>, instance);
    static sr::Ref<DailyChallengePanel> get_Instance() { return instance; }
    static void set_Instance(const sr::Ref<DailyChallengePanel>& value) { instance = value; }

    void UnblockNavigation() { navigationBlocked = false; }
    void NavigateSelf() { Navigate(get_gameObject()); }
    void NavigateA() { Navigate(navigationTargetA); }
    void NavigateB() { Navigate(navigationTargetB); }
    // Announces the bonus, then grants it 15 frames later.
    void StartBonusReveal();

    // The view's parts, each on its own.
    void FillRewardRow(int32_t row, const sr::Ref<StoreItem>& item, int32_t quantity);
    void ShowChallengeFlags();
    void ShowTodayReward();
    void MoveMarker();
    void ShowDayTicks();
    void ShowStatus();
    void UpdateTexts();
    void Rebuild();
    void ShowClaimPrompt() { SetActive(claimPrompt, true); }
    void HideClaimPrompt() { SetActive(claimPrompt, false); }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
    SR_METHOD(UnblockNavigation);
    SR_METHOD(NavigateSelf);
    SR_METHOD(NavigateA);
    SR_METHOD(NavigateB);
    void Awake() { set_Instance(sr::Ref<DailyChallengePanel>(this)); }
    void OnEnable();
    void Update();
    sr::Coro FillRows();
    sr::Coro ClaimDayReward();
    sr::Coro ClaimBonus();
    void FillRewardRows();
    void ShowViewParts();
    void Navigate(const sr::Ref<OrvanEngine::GameObject>& target);
    static void SetActive(const sr::Ref<OrvanEngine::GameObject>& object, bool active) {
        if (object != nullptr) object->SetActive(active);
    }
};

}  // namespace Game
