#include "Game/Track/Track.h"

#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

void Track::Awake() {
    Instance = sr::Ref<Track>(this);
    Active = false;
    LastRealTime = Time::get_realtimeSinceStartup();
}

sr::Ref<Track::EnemyList> Track::EnemiesList() {
    if (Enemies == nullptr) Enemies = EnemyList::New();
    return Enemies;
}

void Track::BeginTargeting() {
    Active = true;
    LastRealTime = Time::get_realtimeSinceStartup();
}

void Track::BuildTargets() {
    Active = false;
    if (Enemies == nullptr || Enemies->get_Count() == 0) return;
    Targets = TargetArray::New(Enemies->get_Count());
    for (int32_t i = 0; i < Enemies->get_Count(); ++i) {
        auto record = sr::New<TrackTarget>();
        record->Enemy = (*Enemies)[i];
        (*Targets)[i] = record;
    }
}

void Track::MarkTargetStruck(const sr::Ref<Component>& enemy) {
    if (Targets == nullptr) return;
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        if (record->Enemy.get() != enemy.get()) continue;
        record->Active = false;
        record->Struck = true;
        return;
    }
}

sr::Ref<Component> Track::FindNearestTarget(Vector2 point) {
    if (Targets == nullptr) return nullptr;
    sr::Ref<Component> nearest;
    float best = 0;
    for (int32_t i = 0; i < Targets->Length(); ++i) {
        const sr::Ref<TrackTarget>& record = (*Targets)[i];
        if (!record->Active || record->Enemy == nullptr) continue;
        const float distance = (record->ScreenPosition - point).get_sqrMagnitude();
        if (nearest == nullptr || distance < best) {
            nearest = record->Enemy;
            best = distance;
        }
    }
    return nearest;
}

void Track::NotifyTargeted(const sr::Ref<Component>& enemy) {
    if (enemy != nullptr) enemy->SendMessage(sr::Str(TargetedMessage), SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
