#include "Kits/Pool/BundlePool.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace PoolKit {

sr::Coro BundlePool::LoadTask(sr::Ref<OrvanEngine::AssetBundle> bundle) {
    if (bundle == nullptr) {
        OrvanEngine::Debug::LogError(
            sr::Ref<System::Object>(sr::Str("BundlePool ") + GetPoolName() + sr::Str(": no bundle to load from")),
            sr::Ref<OrvanEngine::Object>(this));
        co_return;
    }
    if (prefabNames.get() != nullptr) {
        for (int32_t i = 0; i < prefabNames->Count(); ++i) {
            const sr::Ref<System::String> name = (*prefabNames)[i];
            sr::Ref<OrvanEngine::GameObject> prefab = sr::Ref<OrvanEngine::GameObject>(sr::detail::ObjectAs<OrvanEngine::GameObject>(
                bundle->Load(name, sr::GetSystemType<OrvanEngine::GameObject>()).get()));
            if (prefab == nullptr) {
                OrvanEngine::Debug::LogWarning(
                    sr::Ref<System::Object>(sr::Str("BundlePool ") + GetPoolName() + sr::Str(": the bundle has no prefab ") + name),
                    sr::Ref<OrvanEngine::Object>(this));
            } else {
                sr::Ref<PrefabPool> pool = sr::New<PrefabPool>();
                pool->prefab = prefab->get_transform();
                pool->preloadCount = preloadCount;
                CreatePrefabPool(pool);
            }
            co_yield nullptr;  // one prefab a frame
        }
    }
    loaded = true;
}

sr::Coro BundlePool::UnloadTask() {
    loaded = false;
    DespawnAll();
    for (const sr::Ref<PrefabPool>& pool : Pools())
        if (pool != nullptr) pool->DestroyIdle();
    Pools().Clear();
    co_yield nullptr;  // the destroyed instances go at the end of this frame
}

}  // namespace PoolKit
