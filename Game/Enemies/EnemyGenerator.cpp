#include "Game/Enemies/EnemyGenerator.h"

#include <limits>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;

void EnemyGenerator::Awake() {
    PoolSpawnableGenerator::Awake();
    Instance = sr::Ref<EnemyGenerator>(this);
    trackGenerator = FindObjectOfType<TrackGenerator>();
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
}

void EnemyGenerator::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) Instance = nullptr;
}

sr::Ref<OrvanEngine::GameObject> EnemyGenerator::SpawnEnemy(const sr::Ref<System::Type>& enemyClass,
                                                            const TransformPose& pose,
                                                            const sr::Ref<TrackGenerator>& generator,
                                                            const sr::Ref<Spline>& spline, int32_t mode,
                                                            float trackDistance) {
    const sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr) return nullptr;
    sr::Ref<Transform> prefab;
    for (const sr::Ref<Transform>& candidate : *pool->get_prefabs())
        if (candidate != nullptr && candidate->GetComponent(enemyClass) != nullptr) {
            prefab = candidate;
            break;
        }
    if (prefab == nullptr) return nullptr;
    const sr::Ref<Transform> instance = pool->Spawn(prefab, pose.position, pose.rotation);
    if (instance == nullptr) return nullptr;
    const sr::Ref<Enemy> enemy = instance->GetComponent<Enemy>();
    if (enemy == nullptr) return instance->get_gameObject();
    const sr::Ref<Enemy::EnemyList> near = FindEnemiesBetween(trackDistance - linkDistance, trackDistance);
    enemy->Place(ReleaseHandlerFor(enemy), generator, spline, mode, trackDistance);
    enemy->ApplyMark(normalMaterial, markedMaterial);
    TrackSpawned(enemy);
    // The walk of the pool finds the instance itself where its last
    // placement lay in the window: it is no neighbour of its own.
    for (const sr::Ref<Enemy>& other : *near)
        if (other.get() != enemy.get()) enemy->LinkGroup(other);
    return instance->get_gameObject();
}

sr::Ref<Enemy::EnemyList> EnemyGenerator::FindEnemiesBetween(float from, float to) {
    // The live track knows the enemies laid on it; a generator without one
    // (the pool alone) walks what its pool handed out.
    if (const sr::Ref<Track> track = Track::get_Instance(); track != nullptr) return track->CollectEnemies(from, to);
    auto found = Enemy::EnemyList::New();
    const sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr) return found;
    for (int32_t i = 0; i < pool->get_Count(); ++i) {
        const sr::Ref<Enemy> enemy = pool->get_Item(i)->GetComponent<Enemy>();
        if (enemy == nullptr || !enemy->get_gameObject()->get_activeSelf()) continue;
        if (enemy->distance >= from && enemy->distance <= to) found->Add(enemy);
    }
    return found;
}

// The enemies lie under the track generator's object, where the track is
// laid; without one, under the generator's own.
sr::Ref<sr::Array<sr::Ref<Enemy>>> EnemyGenerator::AllEnemies() {
    if (trackGenerator == nullptr) trackGenerator = FindObjectOfType<TrackGenerator>();
    const sr::Ref<Transform> root = trackGenerator != nullptr ? trackGenerator->get_transform() : get_transform();
    return root->GetComponentsInChildren<Enemy>(true);
}

sr::Ref<Enemy> EnemyGenerator::FindNextMarkedEnemy(float trackDistance) {
    sr::Ref<Enemy> next;
    float nearest = std::numeric_limits<float>::max();
    for (const sr::Ref<Enemy>& enemy : *AllEnemies()) {
        if (!enemy->isMarked || enemy->distance <= trackDistance || enemy->distance >= nearest) continue;
        nearest = enemy->distance;
        next = enemy;
    }
    return next;
}

void EnemyGenerator::OnRunStarted() {
    for (const sr::Ref<Enemy>& enemy : *AllEnemies()) enemy->ApplyMark(normalMaterial, markedMaterial);
    currentTarget = nullptr;
    if (targetMarker == nullptr) return;
    targetMarker->get_gameObject()->SetActive(true);
    if (Loadout::IsEquipped(15)) {
        EffectRegistry::Play(targetMarker);
    } else {
        EffectRegistry::Stop(targetMarker);
        targetMarker->get_gameObject()->SetActive(false);
    }
}

void EnemyGenerator::UpdateMarker() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (!Loadout::IsEquipped(15) || hero == nullptr || targetMarker == nullptr) return;
    if (currentTarget != nullptr && currentTarget->distance > hero->get_TrackDistance()) {
        PlaceMarker();
        return;
    }
    currentTarget = FindNextMarkedEnemy(hero->get_TrackDistance());
    if (currentTarget == nullptr) return;
    for (const sr::Ref<OrvanEngine::Renderer>& renderer :
         *targetMarker->GetComponentsInChildren<OrvanEngine::Renderer>(true))
        renderer->set_enabled(true);
    targetMarker->get_transform()->set_parent(currentTarget->get_transform());
    EffectRegistry::Play(targetMarker);
    PlaceMarker();
}

void EnemyGenerator::PlaceMarker() {
    const Vector3 point = currentTarget->get_transform()->get_position() + currentTarget->markerOffset;
    const sr::Ref<OrvanEngine::Camera> camera = OrvanEngine::Camera::get_main();
    Vector3 direction = camera != nullptr ? camera->get_transform()->get_position() - point : Vector3::get_zero();
    direction.y = 0;
    direction = direction.get_normalized();
    targetMarker->get_transform()->set_position(point - direction * 0.5f);
}

}  // namespace Game
