#include "Game/Boosts/PowerupSpawner.h"

#include <cstdio>

#include "Game/Boosts/UpgradeLevelTable.h"
#include "Game/Framework/EventBus.h"
#include "Game/Rings/CurrencyPickupSchedule.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

void PowerupSpawner::Awake() {
    SpawnableGenerator::Awake();
    Instance = sr::Ref<PowerupSpawner>(this);
    EventBus::Listen<Events::TrickSequenceCompleted>(sr::Ref<System::Object>(this));
    set_Pool(GetComponent<PoolKit::SpawnPool>());
}

void PowerupSpawner::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) Instance = nullptr;
}

void PowerupSpawner::OnTrickSequenceCompleted() {
    UpgradeLevelTable::GrantRingBonus(UpgradeLevelTable::RingBonusForRate());
}

sr::Ref<PowerupCapsule> PowerupSpawner::PlaceCapsule(int32_t kind, const TransformPose& pose) {
    if (Instance == nullptr || !Instance->get_isActiveAndEnabled()) return nullptr;
    const sr::Ref<GameObject> placed =
        Instance->SpawnOfType(sr::GetSystemType<PowerupCapsule>(), pose, nullptr, nullptr);
    if (placed == nullptr) return nullptr;
    sr::Ref<PowerupCapsule> capsule = placed->GetComponent<PowerupCapsule>();
    if (capsule != nullptr) capsule->set_Kind(PowerupItemKind(kind));
    ReportPlaced("capsule " + std::to_string(kind), placed);
    return capsule;
}

sr::Ref<CurrencyPickup> PowerupSpawner::PlaceCurrencyPickup(const TransformPose& pose, float distance) {
    if (Instance == nullptr || !Instance->get_isActiveAndEnabled() || !CurrencyPickupSchedule::CanSpawn(distance))
        return nullptr;
    const sr::Ref<GameObject> placed =
        Instance->SpawnOfType(sr::GetSystemType<CurrencyPickup>(), pose, nullptr, nullptr);
    if (placed == nullptr) return nullptr;
    CurrencyPickupSchedule::OnSpawned(distance);
    ReportPlaced("currency", placed);
    return placed->GetComponent<CurrencyPickup>();
}

void PowerupSpawner::ReportPlaced(const std::string& what, const sr::Ref<GameObject>& placed) {
    const Vector3 at = placed->get_transform()->get_position();
    char where[64];
    std::snprintf(where, sizeof where, " at (%.1f, %.1f, %.1f)", at.x, at.y, at.z);
    RunSummary::Append(sr::Str(PlacedKey), sr::Str(std::to_string(Time::get_frameCount()) + " " + what + where));
}

bool PowerupSpawner::HasPrefabFor(const sr::Ref<GameObject>& object, int32_t index) {
    return object != nullptr && HasPrefabNamed(object->get_name(), index);
}

bool PowerupSpawner::HasPrefabNamed(const sr::Ref<System::String>& name, int32_t index) {
    const sr::Ref<PoolKit::SpawnPool> pool = PoolAt(index);
    return pool != nullptr && name != nullptr && pool->GetPrefab(name) != nullptr;
}

void PowerupSpawner::PreloadInstance(const sr::Ref<Transform>& transform, int32_t index) {
    const sr::Ref<PoolKit::SpawnPool> pool = PoolAt(index);
    if (pool == nullptr || transform == nullptr || pool->IsLive(transform)) return;
    const sr::Ref<Transform> instance = pool->Spawn(transform, Vector3::get_zero(), Quaternion::get_identity());
    if (instance != nullptr) pool->Despawn(instance);
}

void PowerupSpawner::Despawn(const sr::Ref<Transform>& transform, int32_t index) {
    const sr::Ref<PoolKit::SpawnPool> pool = PoolAt(index);
    if (pool != nullptr && transform != nullptr) pool->Despawn(transform);
}

}  // namespace Game
