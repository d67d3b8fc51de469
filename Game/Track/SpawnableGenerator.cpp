#include "Game/Track/SpawnableGenerator.h"

#include <string>

#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;

namespace {

std::string NameOf(const sr::Ref<OrvanEngine::Object>& object) {
    sr::Ref<System::String> name = object != nullptr ? object->get_name() : nullptr;
    return name ? name->ToUtf8() : std::string("none");
}

}  // namespace

void SpawnableGenerator::Awake() {
    RunObjectRegistry::Register(get_gameObject());
    Spawned = SpawnedSet::New();
    SolidCollidersAllowed = DeviceFeatureTable::IsFeatureEnabled(TrackGeneratorNames::CollidersFeature);
}

sr::Ref<GameObject> SpawnableGenerator::SpawnOfType(const sr::Ref<System::Type>& componentType,
                                                    const TransformPose& pose, const ObjectRef& context,
                                                    const ObjectRef& source) {
    sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr) return SpawnPrefab(nullptr, pose, context, source);
    for (const sr::Ref<Transform>& prefab : *pool->get_prefabs())
        if (prefab->GetComponent(componentType) != nullptr) return SpawnPrefab(prefab, pose, context, source);
    return nullptr;
}

sr::Ref<GameObject> SpawnableGenerator::SpawnOfKind(int32_t kind, const TransformPose& pose, const ObjectRef& context,
                                                    const ObjectRef& source) {
    sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr) return SpawnPrefab(nullptr, pose, context, source);
    for (const sr::Ref<Transform>& prefab : *pool->get_prefabs()) {
        sr::Ref<DailyChallengeToken> token = prefab->GetComponent<DailyChallengeToken>();
        if (token != nullptr && token->get_ChallengeIndex() == kind) return SpawnPrefab(prefab, pose, context, source);
    }
    return nullptr;
}

sr::Ref<GameObject> SpawnableGenerator::SpawnRandomAvailable(const TransformPose& pose, const ObjectRef& context,
                                                             const ObjectRef& source) {
    sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr) return SpawnPrefab(nullptr, pose, context, source);
    auto available = System::Collections::Generic::List<sr::Ref<Transform>>::New();
    for (const sr::Ref<Transform>& prefab : *pool->get_prefabs()) {
        sr::Ref<PromotionTag> tag = prefab->GetComponent<PromotionTag>();
        if (tag != nullptr && tag->get_IsActive()) available->Add(prefab);
    }
    if (available->get_Count() == 0) return nullptr;
    return SpawnPrefab((*available)[OrvanEngine::Random::Range(0, available->get_Count())], pose, context, source);
}

sr::Ref<Transform> SpawnableGenerator::SpawnInstance(const sr::Ref<Transform>& prefab, const TransformPose& pose,
                                                     sr::Ref<SpawnableObject>& spawnable,
                                                     const sr::Ref<System::Type>& spawnableType) {
    sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr || prefab == nullptr) {
        OrvanEngine::Debug::LogError(sr::Str("Spawnable generator " + NameOf(get_gameObject()) +
                                             " has no pool to spawn " + NameOf(prefab) + " from"));
        return nullptr;
    }
    sr::Ref<Transform> instance = pool->Spawn(prefab, pose.position, pose.rotation * prefab->get_rotation());
    if (instance == nullptr) return nullptr;
    spawnable = OrvanEngine::Object::As<SpawnableObject>(instance->GetComponent(spawnableType));
    if (spawnable == nullptr) {
        OrvanEngine::Debug::LogError(sr::Str("Spawnable generator " + NameOf(get_gameObject()) + " spawned " +
                                             NameOf(prefab) + ", which is no spawnable object"));
        DespawnTransform(instance);
        return nullptr;
    }
    return instance;
}

sr::Ref<SpawnableObject::ReleaseHandler> SpawnableGenerator::ReleaseHandlerFor(
    const sr::Ref<SpawnableObject>& spawnable) {
    const sr::Ref<SpawnableObject::ReleaseHandler> handler =
        SpawnableObject::ReleaseHandler::FromMethod(sr::Ref<SpawnableGenerator>(this), &SpawnableGenerator::Despawn);
    spawnable->remove_ReleaseRequested(handler);
    return handler;
}

void SpawnableGenerator::HandOut(const sr::Ref<SpawnableObject>& spawnable, const ObjectRef& context,
                                 const ObjectRef& source) {
    spawnable->OnSpawned(ReleaseHandlerFor(spawnable), context, source);
    TrackSpawned(spawnable);
}

sr::Ref<GameObject> SpawnableGenerator::SpawnPrefab(const sr::Ref<Transform>& prefab, const TransformPose& pose,
                                                    const ObjectRef& context, const ObjectRef& source) {
    sr::Ref<SpawnableObject> spawnable;
    sr::Ref<Transform> instance = SpawnInstance(prefab, pose, spawnable, sr::GetSystemType<SpawnableObject>());
    if (instance == nullptr) return nullptr;
    HandOut(spawnable, context, source);
    return instance->get_gameObject();
}

void SpawnableGenerator::TrackSpawned(const sr::Ref<SpawnableObject>& spawnable) {
    Spawned->Add(spawnable);
    DisableSolidColliders(spawnable);
}

void SpawnableGenerator::DisableSolidColliders(const sr::Ref<SpawnableObject>& spawnable) {
    if (SolidCollidersAllowed) return;
    for (const sr::Ref<OrvanEngine::Collider>& collider :
         *spawnable->get_gameObject()->GetComponentsInChildren<OrvanEngine::Collider>())
        if (!collider->get_isTrigger()) collider->set_enabled(false);
}

void SpawnableGenerator::Despawn(sr::Ref<SpawnableObject> spawnable) {
    if (!Spawned->Remove(spawnable)) return;
    DespawnTransform(spawnable->get_transform());
}

void SpawnableGenerator::DespawnTransform(const sr::Ref<Transform>& transform) {
    get_Pool()->Despawn(transform);
    transform->set_parent(get_transform());
}

void SpawnableGenerator::DespawnAll() {
    Spawned->Clear();
    sr::Ref<PoolKit::SpawnPool> pool = get_Pool();
    if (pool == nullptr) return;
    while (pool->get_Count() > 0) DespawnTransform(pool->get_Item(pool->get_Count() - 1));
}

void PoolSpawnableGenerator::Awake() {
    SpawnableGenerator::Awake();
    Pool = GetComponent<PoolKit::SpawnPool>();
}

}  // namespace Game
