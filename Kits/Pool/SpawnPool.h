#pragma once
#include <vector>

#include "Kits/Pool/PrefabPool.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace PoolKit {

using PrefabPoolList = System::Collections::Generic::List<sr::Ref<PrefabPool>>;

// A named pool of prefab instances on a game object: Spawn hands out an
// idle instance of the prefab (or makes one) as a child of the pool,
// Despawn deactivates it and keeps it, under the same parent, for the next
// Spawn. Instances hear "OnPoolSpawned" after they are handed out and
// "OnPoolDespawned" before they are taken back (no receiver needed). The
// pool joins PoolManager's table under `poolName` (its game object's name
// when empty) when it wakes, and leaves it when destroyed.
class SpawnPool : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PoolKit", SpawnPool, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, poolName);
    SR_FIELD(sr::Ref<PrefabPoolList>, prefabPools);

    using Transform = OrvanEngine::Transform;
    using TransformRef = sr::Ref<Transform>;

    TransformRef Spawn(const TransformRef& prefab);
    TransformRef Spawn(const TransformRef& prefab, OrvanEngine::Vector3 position, OrvanEngine::Quaternion rotation);
    // True when the instance was out; a destroyed instance's entry is
    // dropped too. An instance of another pool is refused with a warning.
    bool Despawn(const TransformRef& instance);
    // After `seconds` of scaled time; dropped when the instance is
    // despawned or handed out again before then.
    void Despawn(const TransformRef& instance, float seconds);
    void DespawnAll();
    bool IsLive(const TransformRef& instance);
    // Instances out, in spawn order (destroyed ones are not counted).
    int32_t get_Count();
    TransformRef get_Item(int32_t index);
    // The prefabs in the order of their prefab pools, and one by name.
    sr::Ref<TransformList> get_prefabs();
    TransformRef GetPrefab(const sr::Ref<System::String>& name);
    sr::Ref<PrefabPool> GetPrefabPool(const sr::Ref<System::String>& name);
    sr::Ref<PrefabPool> GetPrefabPool(const TransformRef& prefab);
    // Adds a prefab pool (preloaded at once once the pool is awake); a
    // second one of the same prefab is refused and the first returned.
    sr::Ref<PrefabPool> CreatePrefabPool(const sr::Ref<PrefabPool>& pool);
    // Forgets destroyed instances and prefabs and the pending delayed despawns.
    void Reset();
    // The name the pool is listed under.
    sr::Ref<System::String> GetPoolName();
    void SetPoolName(const sr::Ref<System::String>& name);

    void VisitReferences(sr::RefVisitor& visitor) const override;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    virtual void Awake();
    void OnDestroy();
    void Update();

    PrefabPoolList& Pools();

private:
    SR_NONSERIALIZED_FIELD(sr::Ref<TransformList>, spawned);  // every pool's instances out, in spawn order
    SR_PRIVATE_FIELD(bool, awake) = false;

    struct PendingDespawn {
        TransformRef instance;
        float at = 0.f;
    };
    std::vector<PendingDespawn> m_Pending;

    TransformList& AllSpawned();
    PrefabPool* PoolOf(Transform* instance, int32_t* index);
    void DropPending(Transform* instance);
    void DropDestroyed();
    void Preload(PrefabPool& pool);
    TransformRef Make(PrefabPool& pool);
    TransformRef HandOut(PrefabPool& pool);
    void TakeBack(PrefabPool& pool, int32_t index);
};

}  // namespace PoolKit
