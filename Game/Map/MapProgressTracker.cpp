#include "Game/Map/MapProgressTracker.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapButtonLock.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapMarker.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapRewardTrackView.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageHistory.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/NotificationBanner.h"
#include "Game/Panels/PanelText.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;

namespace {

// Toward zero, never below 0.
int32_t WholeUnits(float value) { return std::max(0, static_cast<int32_t>(value)); }

}  // namespace

void MapProgressTracker::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::StageChanged>(self);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::MapHidden>(self);
    // Ahead of the stage history, which records the run's value.
    EventBus::Listen<Events::RunEnded>(self, EventBusPriority::First);
}

void MapProgressTracker::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

bool MapProgressTracker::get_IsAdvancing() {
    const sr::Ref<MapProgressTracker> tracker = get_Instance();
    return tracker != nullptr && tracker->isAdvancing;
}

void MapProgressTracker::ResetDistances() {
    const sr::Ref<MapProgressTracker> tracker = get_Instance();
    tracker->savedDistance = tracker->targetDistance = tracker->currentDistance = 0.f;
}

float MapProgressTracker::StageProgress() {
    const sr::Ref<MapProgressTracker> tracker = get_Instance();
    return tracker->currentStage->Progress(tracker->currentDistance);
}

float MapProgressTracker::StageDistanceAhead(float fraction) {
    const sr::Ref<MapProgressTracker> tracker = get_Instance();
    return tracker->currentStage->DistanceAt(fraction) - tracker->currentDistance;
}

MapProgressTracker::StringRef MapProgressTracker::DistanceText() {
    return PanelText::Format(sr::Str(MapNames::DistanceFormatKey), sr::Box(WholeUnits(get_CurrentDistance())));
}

bool MapProgressTracker::LoadRewardIcon(const StringRef& itemId, const sr::Ref<Panelkit::UITexture>& texture) {
    if (itemId.get() == nullptr || texture == nullptr) return false;
    const StringRef path = System::String::Format(sr::Str(MapNames::ItemIconPathFormat), itemId);
    auto picture = sr::Ref<OrvanEngine::Texture>(dynamic_cast<OrvanEngine::Texture*>(
        OrvanEngine::Resources::Load(path, sr::GetSystemType<OrvanEngine::Texture>()).get()));
    if (picture == nullptr) {
        const sr::Ref<StoreItem> entry = Store::GetItemEntry(itemId, true);
        if (entry.get() == nullptr) return false;
        picture = Store::FindResourceForItem(entry);
        if (picture == nullptr) return false;
    }
    texture->set_mainTexture(picture);
    return true;
}

void MapProgressTracker::BeginProgressReveal() {
    if (const sr::Ref<MapProgressTracker> tracker = get_Instance(); tracker != nullptr)
        tracker->StartCoroutine(sr::Str(MapNames::ShowProgressRoutine));
}

void MapProgressTracker::StopAdvance() {
    if (const sr::Ref<MapProgressTracker> tracker = get_Instance(); tracker != nullptr)
        tracker->StopCoroutine(sr::Str(MapNames::AdvanceProgressRoutine));
}

bool MapProgressTracker::IsMapBusy() { return MenuScreenManager::get_IsScreenOpen() || MapCamera::get_IsTransitioning(); }

void MapProgressTracker::ReadTarget() {
    targetDistance = (*PlayerStats::get_Data().floats)[Stats::MapDistance];
    ApplyTargetOverride();
}

void MapProgressTracker::ApplyTargetOverride() {
    if (!overrideTarget) return;
    targetDistance = targetOverride;
    if (overrideIsTemporary) return;
    PlayerStats::SetStatFloat(Stats::MapDistance, targetOverride);
    overrideTarget = false;
}

void MapProgressTracker::ClearTarget() {
    savedDistance = 0.f;
    targetDistance = 0.f;
    MapMarker::SetMode(MapMarker::MarkerMode::Idle);
}

float MapProgressTracker::RewardSpanProgress(float distance) const {
    if (currentStage.get() == nullptr || currentStage->rewardTrack.get() == nullptr) return 0.f;
    const MapRewardTrack& track = *currentStage->rewardTrack;
    float b = 0.f;
    const sr::Ref<MapReward> next = track.FindRewardBetween(*currentStage, b, distance, currentStage->end);
    if (next.get() == nullptr) return 0.f;
    float c = 0.f;
    if (track.RewardBefore(*currentStage, next, c).get() == nullptr || b == 0.f) return 0.f;
    return (distance - c) / (b - c);
}

bool MapProgressTracker::HasRewardAhead(float distance) const {
    if (currentStage.get() == nullptr || currentStage->rewardTrack.get() == nullptr) return false;
    float at = 0.f;
    return currentStage->rewardTrack->FindRewardBetween(*currentStage, at, distance, currentStage->end).get() != nullptr;
}

MapProgressTracker::StringRef MapProgressTracker::NextRewardTextAt(StringRef& iconId, float distance) const {
    iconId = sr::Str("");
    if (currentStage.get() == nullptr || currentStage->rewardTrack.get() == nullptr) return sr::Str("");
    float b = 0.f;
    const sr::Ref<MapReward> next = currentStage->rewardTrack->FindRewardBetween(*currentStage, b, distance, currentStage->end);
    if (next.get() != nullptr)
        iconId = next->kind == MapRewardKind::Figure ? sr::Str(MapNames::FigureNoticeTag)
                                                     : (next->itemId.get() != nullptr ? next->itemId : sr::Str(""));
    return PanelText::Format(sr::Str(MapNames::RewardNoticeFormatKey), sr::Box(WholeUnits(b - distance)));
}

void MapProgressTracker::SetCurrentDistance(float value) {
    currentDistance = value;
    RefreshLabel();
}

void MapProgressTracker::RefreshLabel() {
    if (distanceLabel == nullptr || !distanceLabel->get_gameObject()->get_activeInHierarchy() ||
        !distanceLabel->get_enabled())
        return;
    distanceLabel->set_text(DistanceText());
}

void MapProgressTracker::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    const StringRef currentKey = sr::Str(SaveKeys::MapCurrentDistanceKey);
    if (!root->HasKey(currentKey)) {
        currentDistance = 0.f;
        RefreshLabel();
        savedDistance = 0.f;
        noSavedProgress = true;
        return;
    }
    currentDistance = root->GetFloat(currentKey);
    RefreshLabel();
    const StringRef savedKey = sr::Str(SaveKeys::MapSavedDistanceKey);
    if (root->HasKey(savedKey)) {
        savedDistance = root->GetFloat(savedKey);
        noSavedProgress = false;
    }
}

void MapProgressTracker::OnSaveRequested() {
    savedDistance = currentDistance;
    SaveData::SetFloat(sr::Str(SaveKeys::MapCurrentDistanceKey), currentDistance);
    SaveData::SetFloat(sr::Str(SaveKeys::MapSavedDistanceKey), currentDistance);
}

void MapProgressTracker::OnStageChanged(sr::Ref<System::Object> stage) {
    currentStage = sr::Ref<MapStage>(dynamic_cast<MapStage*>(stage.get()));
    if (currentStage.get() != nullptr) currentDistance = currentStage->start;
    RefreshLabel();
    if (const sr::Ref<MapStageHistory> history = MapStageHistory::get_Instance(); history != nullptr) history->Advance();
}

void MapProgressTracker::OnRunStarted() { PlayerStats::SetStatFloat(Stats::MapRunDistance, 0.f); }

// The run's distance: the hero's, while there is a hero, else the run's
// distance statistic.
void MapProgressTracker::OnRunEnded() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const float run = hero != nullptr ? hero->get_DistanceRun() : PlayerStats::GetStatFloat(Stats::RunDistance);
    PlayerStats::SetStatFloat(Stats::MapRunDistance, run);
    PlayerStats::SetStatFloat(Stats::MapDistance, PlayerStats::GetStatFloat(Stats::MapDistance) + run);
}

void MapProgressTracker::OnMapHidden() {
    StopCoroutine(sr::Str(MapNames::ShowProgressRoutine));
    StopCoroutine(sr::Str(MapNames::AdvanceProgressRoutine));
    isAdvancing = false;
    MapButtonLock::UnblockAll();
    MapMarker::SetMode(MapMarker::MarkerMode::Idle);
}

sr::Coro MapProgressTracker::ShowProgress() {
    while (MapStripManager::get_Instance() == nullptr) co_yield nullptr;
    MapStripManager::get_Instance()->Open();
    while (!MapStripManager::IsReady()) co_yield nullptr;
    currentStage = MapStripManager::get_Instance()->get_CurrentStage();
    if (Mathf::Approximately(savedDistance, 0.f) && Mathf::Approximately(currentDistance, 0.f) && noSavedProgress) {
        if (const sr::Ref<MapStageHistory> history = MapStageHistory::get_Instance(); history != nullptr) history->Advance();
        noSavedProgress = false;
    }
    RefreshLabel();
    StartCoroutine(sr::Str(MapNames::AdvanceProgressRoutine));
}

namespace {

// Waits for that many seconds of real time: the map shows while the run's
// time stands still.
sr::Coro WaitReal(float seconds) {
    for (float waited = 0.f; waited < seconds; waited += OrvanEngine::Time::get_unscaledDeltaTime()) co_yield nullptr;
}

}  // namespace

sr::Coro MapProgressTracker::AdvanceProgress() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const sr::Ref<MapAudio> audio = strip != nullptr ? strip->mapAudio : nullptr;
    if (audio != nullptr) audio->PlayLoop();
    MapButtonLock::BlockAll();
    MapRewardTrackView::BlockNotices();
    if (NotificationBanner::get_Instance() != nullptr)
        NotificationBanner::EnqueueLive(BannerTextProvider::FromFunction(&MapProgressTracker::DistanceText), 0.f);
    currentDistance = std::max(0.f, savedDistance);
    if (targetDistance - savedDistance > 0.f) co_yield StartCoroutine(WaitReal(startDelay));
    else co_yield nullptr;

    const float gain = targetDistance - savedDistance;
    const float pathLength = currentStage.get() != nullptr && currentStage->get_HasPath() ? currentStage->path->get_TotalLength() : 0.f;
    const float stageLength = currentStage.get() != nullptr ? std::max(1.f, currentStage->end - currentStage->start) : 1.f;
    const float travel = pathLength * Mathf::Clamp01(gain / stageLength);
    const float duration = std::max(travel / advanceSpeed, minAdvanceDuration);
    const float startDistance = currentDistance;
    float elapsed = 0.f;
    while (!Mathf::Approximately(currentDistance, targetDistance)) {
        if (IsMapBusy()) {
            co_yield nullptr;
            continue;
        }
        isAdvancing = true;
        MapMarker::SetMode(MapMarker::MarkerMode::Advancing);
        if (audio != nullptr) audio->SetAmbience(true);
        float eased = Mathf::Clamp01(elapsed / duration);
        // An empty curve (as the data gives for none) counts as none.
        if (advanceCurve != nullptr && advanceCurve->get_length() > 0)
            eased = Mathf::Clamp01(advanceCurve->Evaluate(eased));
        const float frameTarget = std::min(Mathf::Lerp(startDistance, targetDistance, eased), targetDistance);
        elapsed += OrvanEngine::Time::get_unscaledDeltaTime();
        // Every reward passed on the way, in order, each with its pause.
        for (;;) {
            if (currentStage.get() == nullptr || currentStage->rewardTrack.get() == nullptr) break;
            float at = 0.f;
            const sr::Ref<MapReward> crossed =
                currentStage->rewardTrack->FindRewardBetween(*currentStage, at, currentDistance, frameTarget);
            if (crossed.get() == nullptr) break;
            if (audio != nullptr) audio->SetAmbience(false);
            currentDistance = at;
            RefreshLabel();
            crossed->Grant();
            while (IsMapBusy()) co_yield nullptr;
            co_yield StartCoroutine(WaitReal(kRewardPause));
            if (audio != nullptr) audio->SetAmbience(true);
        }
        currentDistance = frameTarget;
        RefreshLabel();
        co_yield nullptr;
    }
    isAdvancing = false;
    MapButtonLock::UnblockAll();
    MapMarker::SetMode(MapMarker::MarkerMode::Idle);
    if (audio != nullptr) audio->SetAmbience(false);
    savedDistance = targetDistance;
    if (NotificationBanner::get_Instance() != nullptr) {
        NotificationBanner::SetCurrentDuration(kClosingSeconds);
        StringRef iconId;
        const StringRef closing = NextRewardTextAt(iconId, currentDistance);
        NotificationBanner::Show(closing, iconId, false, 0.f);
    }
    SaveData::Save(0);
}

}  // namespace Game
