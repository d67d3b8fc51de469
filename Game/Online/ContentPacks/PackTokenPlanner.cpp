#include "Game/Online/ContentPacks/PackTokenPlanner.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/HudServices.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void PackTokenPlanner::Awake() {
    Instance = sr::Ref<PackTokenPlanner>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ContentReady>(self);
    EventBus::Listen<Events::RunEnded>(self);
    ScheduleNext(0.f);
}

void PackTokenPlanner::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PackTokenPlanner::OnContentReady() {
    NextDistance = OrvanEngine::Random::Range(MinGap, MaxGap);
    SpawnedThisRun = 0;
}

bool PackTokenPlanner::RunInPlay() {
    if (!GameFlowManager::get_Exists()) return false;
    return GameFlowManager::get_CurrentState() == GameFlowState::Playing ||
           GameFlowManager::get_RequestedState() == GameFlowState::Playing;
}

bool PackTokenPlanner::Allows(float distance) const {
    // Only a run's track holds tokens (not the home's, laid after a run),
    // and never the first run's.
    if (!RunInPlay() || TrackTutorial::get_IsInPlay()) return false;
    if (!BundleManager::get_CurrentHasOfferEntry()) return false;
    if (ProgressKeys::IsActivePackComplete()) return false;
    if (SpawnedThisRun + ProgressKeys::GetCounter() >= ProgressKeys::GetActiveCounter()) return false;
    if (distance < NextDistance) return false;
    for (float reserved : {DailyChallenges::get_LastSpawnDistance(), DailyChallenges::get_NextSpawnDistance()})
        if (std::fabs(distance - reserved) < DailyTolerance) return false;
    return true;
}

bool PackTokenPlanner::ShouldSpawn(float distance) { return Instance != nullptr && Instance->Allows(distance); }

void PackTokenPlanner::NoteSpawned(float distance, int32_t lane) {
    if (Instance == nullptr) return;
    Instance->LastPlacedAt = distance;
    Instance->LastPlacedLane = lane;
    Instance->ScheduleNext(distance);
    ++Instance->SpawnedThisRun;
}

void PackTokenPlanner::ScheduleNext(float distance) {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager != nullptr && manager->Current.get() != nullptr)
        NextDistance = distance + float(OrvanEngine::Random::Range(manager->Current->Number1, manager->Current->Number2));
    else
        NextDistance = distance + OrvanEngine::Random::Range(MinGap, MaxGap);
}

}  // namespace Game
