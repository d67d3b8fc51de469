#include "Kits/Pool/SpawnPool.h"

#include <algorithm>

#include "Kits/Pool/PoolManager.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"

namespace PoolKit {

using OrvanEngine::GameObject;
using OrvanEngine::SendMessageOptions;

namespace {

void Warn(SpawnPool& pool, const char* what) {
    OrvanEngine::Debug::LogWarning(sr::Ref<System::Object>(sr::Str("SpawnPool ") + pool.GetPoolName() + sr::Str(": ") + sr::Str(what)),
                                   sr::Ref<OrvanEngine::Object>(&pool));
}

}  // namespace

PrefabPoolList& SpawnPool::Pools() {
    if (prefabPools.get() == nullptr) prefabPools = PrefabPoolList::New();
    return *prefabPools;
}

TransformList& SpawnPool::AllSpawned() {
    if (spawned.get() == nullptr) spawned = TransformList::New();
    return *spawned;
}

sr::Ref<System::String> SpawnPool::GetPoolName() {
    if (poolName.get() == nullptr || poolName->get_Length() == 0) return get_gameObject()->get_name();
    return poolName;
}

void SpawnPool::SetPoolName(const sr::Ref<System::String>& name) {
    PoolManager::get_Pools()->Remove(this);
    poolName = name;
    if (awake) PoolManager::get_Pools()->Add(sr::Ref<SpawnPool>(this));
}

void SpawnPool::Awake() {
    awake = true;
    PoolManager::get_Pools()->Add(sr::Ref<SpawnPool>(this));
    for (const sr::Ref<PrefabPool>& pool : Pools())
        if (pool != nullptr) Preload(*pool);
}

void SpawnPool::OnDestroy() { PoolManager::get_Pools()->Remove(this); }

void SpawnPool::Update() {
    if (m_Pending.empty()) return;
    const float now = OrvanEngine::Time::get_time();
    std::vector<TransformRef> due;
    for (const PendingDespawn& pending : m_Pending)
        if (pending.at <= now) due.push_back(pending.instance);
    for (const TransformRef& instance : due) Despawn(instance);
}

void SpawnPool::Preload(PrefabPool& pool) {
    if (pool.prefab == nullptr) return;
    while (pool.Idle().Count() + pool.CountSpawned() < pool.preloadCount) {
        TransformRef instance = Make(pool);
        instance->get_gameObject()->SetActive(false);
        pool.Idle().Add(instance);
    }
}

SpawnPool::TransformRef SpawnPool::Make(PrefabPool& pool) {
    TransformRef instance = OrvanEngine::Object::Instantiate(pool.prefab);
    // Named as the prefab, so that scripts and tests find it by that name.
    instance->get_gameObject()->set_name(pool.prefab->get_name());
    instance->SetParent(get_transform(), false);
    return instance;
}

sr::Ref<PrefabPool> SpawnPool::GetPrefabPool(const TransformRef& prefab) {
    for (const sr::Ref<PrefabPool>& pool : Pools())
        if (pool != nullptr && pool->prefab.get() == prefab.get()) return pool;
    return nullptr;
}

sr::Ref<PrefabPool> SpawnPool::GetPrefabPool(const sr::Ref<System::String>& name) {
    for (const sr::Ref<PrefabPool>& pool : Pools())
        if (pool != nullptr && pool->prefab != nullptr && pool->PrefabName() == name) return pool;
    return nullptr;
}

SpawnPool::TransformRef SpawnPool::GetPrefab(const sr::Ref<System::String>& name) {
    sr::Ref<PrefabPool> pool = GetPrefabPool(name);
    return pool != nullptr ? pool->prefab : nullptr;
}

sr::Ref<TransformList> SpawnPool::get_prefabs() {
    sr::Ref<TransformList> prefabs = TransformList::New();
    for (const sr::Ref<PrefabPool>& pool : Pools())
        if (pool != nullptr && pool->prefab != nullptr) prefabs->Add(pool->prefab);
    return prefabs;
}

sr::Ref<PrefabPool> SpawnPool::CreatePrefabPool(const sr::Ref<PrefabPool>& pool) {
    if (pool == nullptr || pool->prefab == nullptr) {
        Warn(*this, "a prefab pool needs a prefab");
        return nullptr;
    }
    if (sr::Ref<PrefabPool> existing = GetPrefabPool(pool->prefab); existing != nullptr) {
        Warn(*this, "the prefab has a prefab pool already");
        return existing;
    }
    Pools().Add(pool);
    if (awake) Preload(*pool);
    return pool;
}

SpawnPool::TransformRef SpawnPool::Spawn(const TransformRef& prefab) {
    return prefab == nullptr ? nullptr : Spawn(prefab, prefab->get_position(), prefab->get_rotation());
}

SpawnPool::TransformRef SpawnPool::Spawn(const TransformRef& prefab, OrvanEngine::Vector3 position,
                                         OrvanEngine::Quaternion rotation) {
    if (prefab == nullptr) {
        Warn(*this, "nothing to spawn (no prefab)");
        return nullptr;
    }
    sr::Ref<PrefabPool> pool = GetPrefabPool(prefab);
    if (pool == nullptr) {
        pool = sr::New<PrefabPool>();
        pool->prefab = prefab;
        Pools().Add(pool);
    }
    TransformRef instance = HandOut(*pool);
    if (instance == nullptr) return nullptr;
    instance->set_position(position);
    instance->set_rotation(rotation);
    instance->get_gameObject()->SetActive(true);
    pool->Spawned().Add(instance);
    AllSpawned().Add(instance);
    instance->get_gameObject()->SendMessage(sr::Str("OnPoolSpawned"), SendMessageOptions::NoReceiverRequired);
    return instance;
}

SpawnPool::TransformRef SpawnPool::HandOut(PrefabPool& pool) {
    pool.DropDestroyed();
    if (pool.Idle().Count() > 0) {
        // The one idle longest goes first.
        TransformRef instance = pool.Idle()[0];
        pool.Idle().RemoveAt(0);
        DropPending(instance.get());
        return instance;
    }
    if (pool.limited && pool.Spawned().Count() >= pool.limit) {
        if (!pool.reuseOldest || pool.Spawned().Count() == 0) return nullptr;
        // The oldest instance out is taken back and handed out again, now the newest.
        TransformRef oldest = pool.Spawned()[0];
        TakeBack(pool, 0);
        pool.Idle().Remove(oldest);
        return oldest;
    }
    return Make(pool);
}

PrefabPool* SpawnPool::PoolOf(Transform* instance, int32_t* index) {
    for (const sr::Ref<PrefabPool>& pool : Pools()) {
        if (pool == nullptr) continue;
        const int32_t at = pool->Spawned().FindIndex([instance](const TransformRef& t) { return t.get() == instance; });
        if (at >= 0) {
            *index = at;
            return pool.get();
        }
    }
    return nullptr;
}

void SpawnPool::DropPending(Transform* instance) {
    m_Pending.erase(std::remove_if(m_Pending.begin(), m_Pending.end(),
                                   [instance](const PendingDespawn& p) { return p.instance.get() == instance; }),
                    m_Pending.end());
}

void SpawnPool::TakeBack(PrefabPool& pool, int32_t index) {
    TransformRef instance = pool.Spawned()[index];
    // The entry goes whatever happens below, so every loop over the count ends.
    pool.Spawned().RemoveAt(index);
    AllSpawned().RemoveAll([&instance](const TransformRef& t) { return t.get() == instance.get(); });
    DropPending(instance.get());
    if (instance == nullptr) return;  // destroyed meanwhile: nothing to keep
    instance->get_gameObject()->SendMessage(sr::Str("OnPoolDespawned"), SendMessageOptions::NoReceiverRequired);
    instance->get_gameObject()->SetActive(false);
    pool.Idle().Add(instance);
}

bool SpawnPool::Despawn(const TransformRef& instance) {
    if (instance.get() == nullptr) return false;
    int32_t index = -1;
    PrefabPool* pool = PoolOf(instance.get(), &index);
    if (!pool) {
        // One of this pool's idle instances is simply not out; anything else was never ours.
        const bool idle = Pools().Exists([&instance](const sr::Ref<PrefabPool>& p) {
            return p != nullptr && p->Idle().Exists([&instance](const TransformRef& t) { return t.get() == instance.get(); });
        });
        if (!idle && instance != nullptr) Warn(*this, "the instance was not handed out by this pool");
        return false;
    }
    TakeBack(*pool, index);
    return true;
}

void SpawnPool::Despawn(const TransformRef& instance, float seconds) {
    if (seconds <= 0.f) {
        Despawn(instance);
        return;
    }
    if (!IsLive(instance)) return;
    DropPending(instance.get());
    m_Pending.push_back({instance, OrvanEngine::Time::get_time() + seconds});
}

void SpawnPool::DespawnAll() {
    m_Pending.clear();
    while (get_Count() > 0) Despawn(AllSpawned()[AllSpawned().Count() - 1]);
}

void SpawnPool::DropDestroyed() {
    for (const sr::Ref<PrefabPool>& pool : Pools())
        if (pool != nullptr) pool->DropDestroyed();
    AllSpawned().RemoveAll([](const TransformRef& t) { return t == nullptr; });
}

bool SpawnPool::IsLive(const TransformRef& instance) {
    if (instance == nullptr) return false;
    return AllSpawned().Exists([&instance](const TransformRef& t) { return t.get() == instance.get(); });
}

int32_t SpawnPool::get_Count() {
    DropDestroyed();
    return AllSpawned().Count();
}

SpawnPool::TransformRef SpawnPool::get_Item(int32_t index) {
    DropDestroyed();
    return AllSpawned()[index];
}

void SpawnPool::Reset() {
    DropDestroyed();
    m_Pending.clear();
    Pools().RemoveAll([](const sr::Ref<PrefabPool>& pool) { return pool == nullptr || pool->prefab == nullptr; });
}

void SpawnPool::VisitReferences(sr::RefVisitor& visitor) const {
    ScriptBehaviour::VisitReferences(visitor);
    for (const PendingDespawn& pending : m_Pending) visitor.Visit(pending.instance.get());
}

}  // namespace PoolKit
