#include "Game/Map/MapFlyIn.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapMarker.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

void MapFlyIn::Awake() {
    animator = GetComponent<OrvanEngine::Animator>();
    EventBus::Listen<Events::MapGoalReached>(sr::Ref<System::Object>(this));
    get_gameObject()->SetActive(false);
}

void MapFlyIn::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapFlyIn::OnMapGoalReached() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const sr::Ref<MapStage> next = strip != nullptr ? strip->get_NextStage() : nullptr;
    if (next.get() == nullptr || !next->get_HasPath()) return;  // nowhere to fly to
    if (strip->mapAudio != nullptr) strip->mapAudio->FadeOutLoop();
    get_gameObject()->SetActive(true);
    statePlaying = false;
    PlayFlyInState();
    next->path->get_gameObject()->SetActive(true);
    flying = true;
    arrived = false;
    elapsed = 0.f;
    MapMarker::SetMode(MapMarker::MarkerMode::Held);
    if (marker != nullptr) startPosition = marker->get_transform()->get_position();
    targetStage = next;
    targetPosition = next->path->HudPointAt(0.f);
    if (suspended != nullptr) suspended->set_enabled(false);
    MapCamera::SetTransition(true);
    if (strip->mapAudio != nullptr) strip->mapAudio->PlayFlyOver();
}

// An animator woken with its object takes a state from its first update
// on: the state is asked for until it plays.
void MapFlyIn::PlayFlyInState() {
    if (animator == nullptr || statePlaying) return;
    const auto state = sr::Str(MapNames::FlyInState);
    animator->Play(state);
    statePlaying = animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void MapFlyIn::Update() {
    if (flying) PlayFlyInState();
    Fly(OrvanEngine::Time::get_unscaledDeltaTime());
}

void MapFlyIn::Fly(float dt) {
    if (!flying) return;
    elapsed = std::min(elapsed + dt, kFlightSeconds);
    if (targetStage.get() != nullptr && targetStage->get_HasPath()) targetPosition = targetStage->path->HudPointAt(0.f);
    const float t = elapsed / kFlightSeconds;
    if (marker != nullptr) marker->get_transform()->set_position(Vector3::Lerp(startPosition, targetPosition, t));
    const float half = kFlightSeconds / 2.f;
    MapCamera::SetFlyInZoom(elapsed < half ? elapsed / half : 1.f - (elapsed - half) / half, t);
    if (animator != nullptr) return;
    if (!arrived && elapsed >= half) ArriveAtNextStage();
    if (elapsed >= kFlightSeconds) FinishFlyIn();
}

void MapFlyIn::ArriveAtNextStage() {
    arrived = true;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip == nullptr) return;
    if (strip->mapAudio != nullptr) strip->mapAudio->StartLoopDelayed();
    strip->AdvanceStage();
}

void MapFlyIn::FinishFlyIn() {
    flying = false;
    MapMarker::SetMode(MapMarker::MarkerMode::Advancing);
    if (suspended != nullptr) suspended->set_enabled(true);
    if (const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance(); strip != nullptr) strip->DropPreviousStage();
    get_gameObject()->SetActive(false);
    MapCamera::SetTransition(false);
}

}  // namespace Game
