#include "Game/Map/MapWalker.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {
void PlayAudible(const sr::Ref<OrvanEngine::AudioSource>& sound) {
    if (sound != nullptr && GameAudioManager::get_SfxEnabled()) sound->Play();
}
}  // namespace

sr::Ref<OrvanEngine::Transform> MapWalker::Figure() {
    const sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
    return parent != nullptr ? parent : get_transform();
}

void MapWalker::Awake() {
    animation = GetComponentInChildren<OrvanEngine::Animation>();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::MapShown>(self);
    EventBus::Listen<Events::MapHidden>(self);
}

void MapWalker::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapWalker::Start() {
    if (animation != nullptr && clipName.get() != nullptr && clipName->Length() > 0) {
        if (const auto clip = animation->get_Item(clipName); clip != nullptr) clip->set_wrapMode(OrvanEngine::WrapMode::Loop);
        animation->Play(clipName);
    }
    state = WalkerState::Waiting;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (stage.get() == nullptr && strip != nullptr) stage = strip->get_CurrentStage();
    if (strip == nullptr || stage.get() == nullptr || !stage->get_HasPath()) return;
    const sr::Ref<MapPath> path = stage->path;
    const sr::Ref<OrvanEngine::Transform> figure = Figure();
    Vector3 point, direction;
    float fraction = 0.f;
    path->NearestPoint(figure->get_position(), point, direction, fraction);
    if (placed) fraction = pathPosition;
    mapDistance = fraction * (stage->end - stage->start) + stage->start;
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (tracker != nullptr && mapDistance <= tracker->currentDistance) {
        OrvanEngine::Object::Destroy(figure->get_gameObject());
        return;
    }
    if (placed) {
        const float ahead = path->get_TotalLength() > 0.f ? 100.f / path->get_TotalLength() * 0.1f : 0.f;
        figure->set_position(path->PositionAt(OrvanEngine::Mathf::Clamp(fraction + ahead, 0.f, 1.f)));
    } else {
        figure->set_position(point);
    }
    leapDirection = direction.get_normalized();
    get_transform()->set_localRotation(Quaternion::LookRotation(-leapDirection, Vector3(0.f, 0.f, -1.f)));
    leapDirection = Quaternion::Euler(0.f, 0.f, -90.f) * leapDirection;
}

void MapWalker::Update() { Step(OrvanEngine::Time::get_unscaledDeltaTime()); }

void MapWalker::Step(float dt) {
    if (!active || MapProgressTracker::get_Instance() == nullptr || MapProgressTracker::IsMapBusy()) return;
    const float current = MapProgressTracker::get_Instance()->currentDistance;
    const sr::Ref<OrvanEngine::Transform> figure = Figure();
    switch (state) {
        case WalkerState::Waiting: {
            if (placed) {
                if (mapDistance > current) return;
            } else {
                const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
                const sr::Ref<MapStage> now = strip != nullptr ? strip->get_CurrentStage() : nullptr;
                if (now.get() == nullptr || !now->get_HasPath()) return;
                if (Vector3::Distance(figure->get_position(), now->path->PositionAt(now->Progress(current))) >= triggerDistance)
                    return;
            }
            Trigger();
            return;
        }
        case WalkerState::Leaping: {
            stateTime += dt;
            leapVelocity += leapGravity * dt;
            figure->set_position(figure->get_position() +
                                 Vector3(leapDirection.x * leapSpeed * dt, leapDirection.y * leapSpeed * dt, leapVelocity * dt));
            Vector3 angles = get_transform()->get_localEulerAngles();
            angles.y += spinSpeed * dt;
            get_transform()->set_localEulerAngles(angles);
            const float z = figure->get_position().z;
            const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
            const float plane = strip != nullptr && strip->displayObjectA != nullptr
                                    ? strip->displayObjectA->get_transform()->get_position().z
                                    : previousZ;
            if (plane > previousZ && z >= plane) PlayAudible(landSound);
            if (z >= plane + fallDepth) {
                state = WalkerState::Gone;
                StartCoroutine(sr::Str(MapNames::DestroyLaterRoutine));
            }
            previousZ = z;
            return;
        }
        case WalkerState::Gone:
            return;
    }
}

void MapWalker::Trigger() {
    stateTime = 0.f;
    state = WalkerState::Leaping;
    previousZ = Figure()->get_position().z;
    PlayAudible(triggerSound);
    if (destroyOnTrigger != nullptr) OrvanEngine::Object::Destroy(destroyOnTrigger);
}

sr::Coro MapWalker::DestroyLater() {
    for (float waited = 0.f; waited < kGoneSeconds; waited += OrvanEngine::Time::get_unscaledDeltaTime()) co_yield nullptr;
    OrvanEngine::Object::Destroy(Figure()->get_gameObject());
}

}  // namespace Game
