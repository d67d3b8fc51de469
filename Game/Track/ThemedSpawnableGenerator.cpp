#include "Game/Track/ThemedSpawnableGenerator.h"

#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;

void ThemedSpawnableGenerator::Awake() {
    SpawnableGenerator::Awake();
    auto found = GetComponents<PoolKit::BundlePool>();
    PoolSets = PoolSetArray::New(found->Length());
    for (int32_t i = 0; i < found->Length(); ++i) (*PoolSets)[i] = (*found)[i];
}

sr::Ref<PoolKit::SpawnPool> ThemedSpawnableGenerator::get_Pool() {
    if (PoolSets == nullptr || CurrentSet < 0 || CurrentSet >= PoolSets->Length()) return nullptr;
    return (*PoolSets)[CurrentSet];
}

sr::Ref<GameObject> ThemedSpawnableGenerator::SpawnTemplatePrefab(const sr::Ref<Transform>& prefab,
                                                                  const TransformPose& pose, const ObjectRef& context,
                                                                  const ObjectRef& source) {
    sr::Ref<SpawnableObject> spawnable;
    sr::Ref<Transform> instance = SpawnInstance(prefab, pose, spawnable, sr::GetSystemType<TemplateSpawnable>());
    if (instance == nullptr) return nullptr;
    HandOut(spawnable, context, source);
    return instance->get_gameObject();
}

sr::Coro ThemedSpawnableGenerator::SelectSet(int32_t index, bool asynchronous) {
    if (CurrentSet != index) {
        if (CurrentSet != -1) {
            if (sr::Ref<OrvanEngine::Coroutine> unload = CoroutineGroup::Run(
                    sr::Ref<OrvanEngine::ScriptBehaviour>(this), (*PoolSets)[CurrentSet]->UnloadTask(), asynchronous);
                unload != nullptr)
                co_yield unload;
        }
        CurrentSet = index;
        sr::Ref<PoolKit::BundlePool> target = (*PoolSets)[CurrentSet];
        // A set of the scene's own prefabs has nothing to load.
        sr::Ref<OrvanEngine::Coroutine> load;
        if (target->loadsFromBundle) {
            sr::Ref<OrvanEngine::AssetBundle> bundle;
            BundleCache::TryGetEntry(target->bundleKey, bundle);
            load = CoroutineGroup::Run(sr::Ref<OrvanEngine::ScriptBehaviour>(this), target->LoadTask(bundle),
                                       asynchronous);
        }
        if (load != nullptr) co_yield load;
    }
    DespawnAll();
}

}  // namespace Game
