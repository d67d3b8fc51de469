#pragma once
#include "Kits/Pool/SpawnPool.h"
#include "ScriptAPI/AssetBundle.h"

namespace PoolKit {

// A spawn pool whose prefabs come from an asset bundle: LoadTask loads the
// named prefabs from the bundle the caller found under `bundleKey`, one a
// frame, and adds a prefab pool for each; UnloadTask takes every instance
// back, destroys them and forgets the prefabs. Both are enumerators a
// coroutine waits for or a caller steps to their end at once.
class BundlePool : public SpawnPool {
    SR_CLASS_IN("PoolKit", BundlePool, SpawnPool);

public:
    SR_FIELD(bool, loadsFromBundle) = true;
    SR_FIELD(sr::Ref<System::String>, bundleKey);
    SR_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>, prefabNames);
    SR_FIELD(int32_t, preloadCount) = 0;

    sr::Coro LoadTask(sr::Ref<OrvanEngine::AssetBundle> bundle);
    sr::Coro UnloadTask();
    SR_METHOD(LoadTask);
    SR_METHOD(UnloadTask);
    // True between the end of a load and the start of an unload.
    bool IsLoaded() const { return loaded; }

private:
    SR_PRIVATE_FIELD(bool, loaded) = false;
};

}  // namespace PoolKit
