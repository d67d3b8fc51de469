#pragma once
// The menu's mission panel: the three active missions as rows whose bars
// fill to the missions' progress, a completed mission replaced by the next
// one with a slide, a skip bought through the store, and the mission level
// (a bar that gains a third per completion, the level numbers, the next
// multiplier and the next level's reward, granted when a level completes).
// The rows and the panel change missions only through the manager. Beside
// it, MissionTicks: the level bar and one tick per completed mission.
#include <cstdint>
#include <string_view>

#include "Game/Progress/MissionRow.h"
#include "Game/Progress/Missions.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AnimatedToggle;
class BlockableButton;
class MissionPanel;

namespace MissionPanelNames {
inline constexpr std::string_view SlotKeys[] = {"MissionSlot1", "MissionSlot2", "MissionSlot3"};
inline constexpr std::string_view SkipItemId = "mission_skip";
inline constexpr std::string_view NextMultiplierKey = "MissionNextMultiplier";  // "x{0} NEXT"
inline constexpr std::string_view MultiplierMaxedKey = "MissionMultiplierMaxed";
inline constexpr std::string_view AmountKey = "MissionRewardAmount";  // "x{0}"
inline constexpr std::string_view LargeLevelText = "9999+";
inline constexpr int32_t LargeLevel = 10000;
inline constexpr std::string_view RewardContext = "MissionLevelReward";
inline constexpr int32_t RewardReason = 22;
// The messages to the menu's actions: open a panel, leave the run's end.
inline constexpr std::string_view NavigationMessage = "OnFrontEndButton";
inline constexpr std::string_view ContinueMessage = "OnRunLeave";
// What the panel tells a headless run's summary.
inline constexpr std::string_view ReportKey = "mission panel";
// Each showing's rows with how far each mission has come, "name 40%".
inline constexpr std::string_view ProgressReportKey = "mission progress";
}  // namespace MissionPanelNames

// Exponential ease in and out from a to b, t from 0 to 1.
float MissionEase(float a, float b, float t);

class MissionPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MissionPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    using RowArray = sr::Array<sr::Ref<MissionRow>>;
    using ObjectArray = sr::Array<GameObjectRef>;
    using ButtonArray = sr::Array<sr::Ref<BlockableButton>>;

    SR_NONSERIALIZED_FIELD(float, levelUpDelay) = 0.f;
    SR_NONSERIALIZED_FIELD(float, currentLevelScale) = 1.f;
    SR_NONSERIALIZED_FIELD(float, nextLevelScale) = 1.f;
    SR_NONSERIALIZED_FIELD(int32_t, targetLevel) = 0;
    SR_NONSERIALIZED_FIELD(float, targetFraction) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, shownLevel) = 0;
    SR_NONSERIALIZED_FIELD(float, shownFraction) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, pendingLevelSteps) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, levelAnimationRunning) = 0;
    SR_FIELD(sr::Ref<RowArray>, rows);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, multiplierLabel);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, rewardIcon);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, rewardAmountLabel);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, rewardIcon2);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, rewardAmountLabel2);
    SR_FIELD(GameObjectRef, nextMultiplierWidget);
    SR_FIELD(sr::Ref<ObjectArray>, navigationTargets);
    SR_FIELD(GameObjectRef, closeTarget);
    SR_FIELD(GameObjectRef, extrasA);
    SR_FIELD(GameObjectRef, extrasB);
    SR_FIELD(float, levelFillDuration) = 0.5f;
    SR_FIELD(ClipRef, rewardSound);
    SR_FIELD(ClipRef, levelFillSound);
    SR_FIELD(ClipRef, levelUpSound);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, currentLevelLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, nextLevelLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, levelBar);
    SR_FIELD(GameObjectRef, pastMaxObject);
    SR_FIELD(GameObjectRef, upToMaxObject);
    SR_FIELD(sr::Ref<AnimatedToggle>, closeToggle);
    SR_FIELD(sr::Ref<ButtonArray>, buttons);
    SR_NONSERIALIZED_FIELD(bool, levelBusy) = true;
    SR_NONSERIALIZED_FIELD(bool, rowsBusy) = true;

    bool RefreshBusy();
    void SetLevelBusy(bool busy) {
        levelBusy = busy;
        RefreshBusy();
    }
    void SetRowsBusy(bool busy) {
        rowsBusy = busy;
        RefreshBusy();
    }
    void AddPendingLevelStep() { ++pendingLevelSteps; }
    static int32_t GetRewardAmount(const sr::Ref<StoreItem>& item);
    // True when nothing is left to animate.
    bool ComputeLevelState();
    void RefreshLevelTexts();
    // What the rows tell the summary: a slot showing its next mission.
    void ReportSlide(const sr::Ref<MissionRow>& row);
    // Button handlers: the close button and the four navigation buttons.
    void OnClosePressed();
    void OnNavigationPressed(int32_t index);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnClosePressed);
    SR_METHOD(OnNavigation0);
    SR_METHOD(OnNavigation1);
    SR_METHOD(OnNavigation2);
    SR_METHOD(OnNavigation3);
    void Awake();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    void Update();
    void OnMenuClosed();
    void OnNavigation0() { OnNavigationPressed(0); }
    void OnNavigation1() { OnNavigationPressed(1); }
    void OnNavigation2() { OnNavigationPressed(2); }
    void OnNavigation3() { OnNavigationPressed(3); }

    void SendToFlow(std::string_view message, const GameObjectRef& argument);
    void FinishRewardStep();
    void Report(const std::string& line);
    sr::Coro SetupRows(bool isReadOnly);
    sr::Coro LevelStep(float delay);
    sr::Coro LevelUpPulse();
    sr::Coro GrantLevelReward();
    sr::Coro CurrentLevelPulse();
};

// The level bar and one tick per completed mission (nothing shows before
// the missions are loaded).
class MissionTicks : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MissionTicks, OrvanEngine::ScriptBehaviour);

public:
    using WidgetArray = sr::Array<sr::Ref<Panelkit::UIWidget>>;
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, levelBar);
    SR_FIELD(sr::Ref<WidgetArray>, ticks);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, hiddenObject);

    void Refresh();

private:
    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    SR_METHOD(Refresh);
    sr::Coro Start();
    // The home panel shows and hides without switching its objects: the
    // ticks follow the missions every frame.
    void LateUpdate() { Refresh(); }
};

}  // namespace Game
