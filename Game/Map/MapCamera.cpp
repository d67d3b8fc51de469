#include "Game/Map/MapCamera.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Map/DriftingDecorations.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapPathMesh.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Scene/ScrollComponents.h"
#include "Game/Scene/ScrollingPlane.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Vector3;

void MapCamera::Start() {
    camera = GetComponent<OrvanEngine::Camera>();
    homePosition = get_transform()->get_position();
    lastTarget = homePosition;
    if (camera != nullptr) startSize = currentSize = camera->get_orthographicSize();
    transitioning = boundsValid = false;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::StageChanged>(self);
    EventBus::Listen<Events::MapShown>(self);
    EventBus::Listen<Events::MapHidden>(self);
}

void MapCamera::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapCamera::OnStageChanged(sr::Ref<System::Object> changed) {
    stage = sr::Ref<MapStage>(dynamic_cast<MapStage*>(changed.get()));
    ComputeBounds();
    movingTime = 0.f;
    currentSize = wideSize;
    zoom = 0.f;
}

void MapCamera::ResetView() {
    transitioning = boundsValid = manualControl = false;
    if (camera != nullptr) camera->set_orthographicSize(startSize);
    pendingOffset = Vector3::get_zero();
    movingTime = restingTime = 0.f;
    lastTarget = homePosition;
    get_transform()->set_position(homePosition);
    zoom = 0.f;
    sizeRatio = 1.f;
    if (camera != nullptr) currentSize = camera->get_orthographicSize();
}

void MapCamera::ComputeBounds() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const sr::Ref<MapStage> current = strip != nullptr ? strip->get_CurrentStage() : nullptr;
    if (current.get() == nullptr || !current->get_HasPath() || current->path->get_Ribbon() == nullptr) return;
    float low, high;
    current->path->get_Ribbon()->GetVerticalRange(low, high);
    const float y = current->path->get_transform()->get_position().y;
    boundsMin = low + y;
    boundsMax = high + y;
    boundsValid = true;
}

void MapCamera::SetTransition(bool on) {
    const sr::Ref<MapCamera> self = get_Instance();
    if (self == nullptr) return;
    if (on) {
        const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
        const sr::Ref<MapStage> current = strip != nullptr ? strip->get_CurrentStage() : nullptr;
        const sr::Ref<MapStage> next = strip != nullptr ? strip->get_NextStage() : nullptr;
        if (current.get() != nullptr && current->get_HasPath()) self->transitionFrom = current->path->LastNodePosition();
        if (next.get() != nullptr && next->get_HasPath()) self->transitionTo = next->path->FirstNodePosition();
        self->transitionProgress = 0.f;
    }
    self->transitioning = on;
}

void MapCamera::SetFlyInZoom(float t, float progress) {
    const sr::Ref<MapCamera> self = get_Instance();
    if (self == nullptr) return;
    const float size = SmoothLerp(self->flyInSizeFrom, self->flyInSizeTo, t) - self->flyInSizeFrom + self->currentSize;
    if (self->camera != nullptr) self->camera->set_orthographicSize(size);
    self->sizeRatio = self->startSize / size;
    self->transitionProgress = progress;
}

float MapCamera::TransitionBounce() {
    const sr::Ref<MapCamera> self = get_Instance();
    if (self == nullptr) return 0.f;
    const float p = self->transitionProgress;
    return p < 0.5f ? 2.f * p : 1.f - 2.f * (p - 0.5f);
}

float MapCamera::get_SizeRatio() {
    const sr::Ref<MapCamera> self = get_Instance();
    return self == nullptr ? 1.f : self->sizeRatio;
}

sr::Ref<OrvanEngine::Camera> MapCamera::get_Camera() {
    const sr::Ref<MapCamera> self = get_Instance();
    return self == nullptr ? nullptr : self->camera;
}

bool MapCamera::get_IsTransitioning() {
    const sr::Ref<MapCamera> self = get_Instance();
    return self != nullptr && self->transitioning;
}

void MapCamera::ZoomInStep(float dt) { zoom = std::min(1.f, zoom + zoomInSpeed * dt); }

void MapCamera::ZoomOutStep(float dt, bool fast) { zoom = std::max(0.f, zoom - zoomOutSpeed * dt * (fast ? 2.f : 1.f)); }

void MapCamera::Pinch(float amount) {
    zoom = Mathf::Clamp01(zoom + amount);
    restingTime = 0.f;
}

float MapCamera::SmoothLerp(float a, float b, float t) { return Mathf::Lerp(a, b, t * t * (3.f - 2.f * t)); }

void MapCamera::Update() {
    if (!following) return;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    stage = strip != nullptr ? strip->get_CurrentStage() : nullptr;
    if (stage.get() == nullptr || !stage->get_HasPath()) return;
    const float dt = OrvanEngine::Time::get_unscaledDeltaTime();
    Vector3 target;
    if (transitioning) {
        target = Vector3::Lerp(transitionFrom, transitionTo, transitionProgress);
        ZoomOutStep(dt, true);
    } else {
        const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
        const float distance = tracker != nullptr ? tracker->currentDistance : 0.f;
        target = stage->path->PositionAt(stage->Progress(distance));
    }
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    const Vector3 position = self->get_position();
    const Vector3 desired = manualControl ? position : target + followOffset;
    const float rate = (MapProgressTracker::get_IsAdvancing() ? busyFollowSpeed : followSpeed) * dt;
    Vector3 p = Vector3::Lerp(position, Vector3(desired.x * zoom, desired.y, desired.z), rate) + pendingOffset;
    pendingOffset = Vector3::get_zero();
    if (!transitioning && !manualControl && boundsValid && camera != nullptr) {
        const float k = camera->get_orthographicSize() / wideSize;
        const float low = boundsMin - k * boundsBottomMargin;
        const float high = boundsMax - k * boundsTopMargin + k * boundsBottomMargin;
        p.y = Mathf::Lerp(p.y, Mathf::Clamp(p.y, low, high), rate);
    }
    const Vector3 delta = p - position;
    const Vector3 moved(position.x + delta.x, position.y + delta.y, position.z);
    self->set_position(moved);
    if (background != nullptr) background->Move(delta.x, delta.y, 0.f, moved.x, moved.y);
    if (decorations != nullptr) decorations->Shift(delta.x, delta.y);
    if (!transitioning) {
        if (target == lastTarget || manualControl) {
            restingTime += dt;
            if (restingTime >= zoomOutDelay && !MapProgressTracker::get_IsAdvancing()) ZoomOutStep(dt, false);
        } else {
            restingTime = 0.f;
            movingTime += dt;
            if (movingTime >= zoomInDelay) ZoomInStep(dt);
        }
    }
    lastTarget = target;
    const float size = SmoothLerp(wideSize, closeSize, zoom);
    if (camera != nullptr) camera->set_orthographicSize(size);
    currentSize = size;
    if (!transitioning) sizeRatio = startSize / size;
}

}  // namespace Game
