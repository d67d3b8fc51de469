#include "Game/Online/ContentPacks/PackPool.h"

#include "Game/Online/ContentPacks/BundleManager.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void PackPool::Awake() {
    if (Pool == nullptr) Pool = GetComponent<PoolKit::SpawnPool>();
}

bool PackPool::HasPool(const sr::Ref<OrvanEngine::GameObject>& object) const {
    return object != nullptr && HasPool(object->get_name());
}

bool PackPool::HasPool(const StringRef& name) const {
    return Pool != nullptr && name.get() != nullptr && Pool->GetPrefabPool(name) != nullptr;
}

void PackPool::AddPool(const sr::Ref<OrvanEngine::Transform>& prefab) {
    if (Pool == nullptr || prefab == nullptr) return;
    auto pool = sr::New<PoolKit::PrefabPool>();
    pool->prefab = prefab;
    Pool->CreatePrefabPool(pool);
}

void PackPool::RemovePool(const StringRef& name) {
    if (Pool == nullptr) return;
    const sr::Ref<PoolKit::PrefabPool> pool = Pool->GetPrefabPool(name);
    if (pool == nullptr) return;
    for (const sr::Ref<OrvanEngine::Transform>& instance : *pool->Spawned().ToArray()) Pool->Despawn(instance);
    pool->DestroyIdle();
    if (Pool->prefabPools.get() != nullptr) Pool->prefabPools->Remove(pool);
}

sr::Ref<OrvanEngine::GameObject> PackPool::SpawnToken(const TransformPose& pose) {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (Pool == nullptr || manager == nullptr || manager->Current.get() == nullptr) return nullptr;
    auto available = System::Collections::Generic::List<sr::Ref<PackToken>>::New();
    for (const sr::Ref<PackToken>& token : *manager->Current->PlacedObjects)
        if (token != nullptr && token->IsAvailable()) available->Add(token);
    if (available->get_Count() == 0) return nullptr;
    const sr::Ref<OrvanEngine::Transform> prefab =
        (*available)[OrvanEngine::Random::Range(0, available->get_Count())]->get_transform();
    const sr::Ref<OrvanEngine::Transform> instance =
        Pool->Spawn(prefab, pose.position, pose.rotation * prefab->get_rotation());
    if (instance == nullptr) return nullptr;
    const sr::Ref<PackToken> token = instance->GetComponent<PackToken>();
    if (token != nullptr)
        token->OnSpawned(SpawnableObject::ReleaseHandler::FromMethod(sr::Ref<PackPool>(this), &PackPool::TakeBack),
                         nullptr, nullptr);
    return instance->get_gameObject();
}

void PackPool::TakeBack(sr::Ref<SpawnableObject> spawnable) {
    if (Pool != nullptr && spawnable != nullptr) Pool->Despawn(spawnable->get_transform());
}

}  // namespace Game
