#pragma once
#include <cstdint>

#include "Game/Save/SaveData.h"
#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"

namespace Game {

class MapStage;

// The player's place on the post-run map, as one number, the map distance:
// the target distance the runs have earned (float statistic 22, grown by
// each run's distance), the current distance where the marker stands, and
// the saved distance the next reveal starts from. It shows the current
// distance on its label, keeps the current and saved distances in the save
// data, answers the progress within the current stage and towards the next
// reward, and reveals the progress after a run.
class MapProgressTracker : public Singleton<MapProgressTracker> {
    SR_CLASS(MapProgressTracker, Singleton<MapProgressTracker>);

public:
    using StringRef = sr::Ref<System::String>;
    // The reveal's pause after each reward, and the banner's last distance.
    static constexpr float kRewardPause = 0.25f;
    static constexpr float kClosingSeconds = 1.5f;

    SR_NONSERIALIZED_FIELD(float, targetDistance) = 0.f;
    SR_NONSERIALIZED_FIELD(float, currentDistance) = 0.f;
    SR_NONSERIALIZED_FIELD(float, savedDistance) = 0.f;
    SR_FIELD(bool, overrideTarget) = false;
    SR_FIELD(bool, overrideIsTemporary) = false;
    SR_FIELD(float, targetOverride) = 1.f;
    SR_FIELD(float, advanceSpeed) = 100.f;
    SR_FIELD(float, minAdvanceDuration) = 2.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, advanceCurve);
    SR_FIELD(float, startDelay) = 1.f;
    SR_FIELD(sr::Ref<Panelkit::UILabel>, distanceLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, currentStage);
    SR_NONSERIALIZED_FIELD(bool, isAdvancing) = false;
    SR_NONSERIALIZED_FIELD(bool, noSavedProgress) = true;

    // On the instance (NullReferenceException without one, unless told).
    static float get_CurrentDistance() { return get_Instance()->currentDistance; }
    static void set_CurrentDistance(float value) { get_Instance()->currentDistance = value; }
    static float get_TargetDistance() { return get_Instance()->targetDistance; }
    static void set_TargetDistance(float value) { get_Instance()->targetDistance = value; }
    // False without a tracker.
    static bool get_IsAdvancing();
    static void ResetDistances();
    static float StageProgress();
    static float StageProgressPercent() { return StageProgress() * 100.f; }
    static float StageDistanceAhead(float fraction);
    // The localised distance text of the current distance, whole units.
    static StringRef DistanceText();
    // The item's icon, from the item icons' resources or the store's; false
    // for an item without one.
    static bool LoadRewardIcon(const StringRef& itemId, const sr::Ref<Panelkit::UITexture>& texture);
    static void BeginProgressReveal();
    static void StopAdvance();
    // A menu screen lies over the map or its camera glides between stages.
    static bool IsMapBusy();

    void ReadTarget();
    void ApplyTargetOverride();
    void ClearTarget();
    float RewardSpanProgress(float distance) const;
    float RewardSpanProgressNow() const { return RewardSpanProgress(currentDistance); }
    bool HasRewardAhead(float distance) const;
    StringRef NextRewardText(StringRef& iconId) const { return NextRewardTextAt(iconId, currentDistance); }
    StringRef NextRewardTextAt(StringRef& iconId, float distance) const;
    void SetCurrentDistance(float value);
    void RefreshLabel();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnStageChanged);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnMapHidden);
    SR_METHOD(ShowProgress);
    SR_METHOD(AdvanceProgress);
    void Start();
    void OnDestroy();
    void OnSaveRequested();
    void OnStageChanged(sr::Ref<System::Object> stage);
    // The run's value (its distance, float statistic 24) starts at 0 and,
    // once the run ends, is added to the target distance (statistic 22).
    void OnRunStarted();
    void OnRunEnded();
    // The map gone mid-reveal: the reveal stops where it stands (the save
    // keeps that point, the next reveal goes on from it), and no reward is
    // granted behind the player's back.
    void OnMapHidden();
    // Opens the map, waits until it is ready, then starts the advance.
    sr::Coro ShowProgress();
    // Moves the marker from the saved distance to the target, eased over a
    // time that grows with the share of the stage's path covered, pausing at
    // each reward passed to grant it; the map's buttons blocked meanwhile,
    // the distance live on the banner, the save written at the end. Real
    // time, and held while the map is busy.
    sr::Coro AdvanceProgress();
};

}  // namespace Game
