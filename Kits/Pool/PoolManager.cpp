#include "Kits/Pool/PoolManager.h"

#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace PoolKit {

using PoolList = System::Collections::Generic::List<sr::Ref<SpawnPool>>;

sr::Ref<PoolTable> PoolManager::get_Pools() {
    if (pools.get() == nullptr) pools = sr::New<PoolTable>();
    return pools;
}

int32_t PoolTable::IndexOf(const Name& name) {
    if (pools.get() == nullptr) pools = PoolList::New();
    // A pool destroyed without its OnDestroy (a scene torn down at once) is no member.
    pools->RemoveAll([](const sr::Ref<SpawnPool>& pool) { return pool == nullptr; });
    return pools->FindIndex([&name](const sr::Ref<SpawnPool>& pool) { return pool->GetPoolName() == name; });
}

bool PoolTable::ContainsKey(const Name& name) { return IndexOf(name) >= 0; }

bool PoolTable::TryGetValue(const Name& name, sr::Ref<SpawnPool>& pool) {
    const int32_t at = IndexOf(name);
    pool = at >= 0 ? (*pools)[at] : nullptr;
    return at >= 0;
}

sr::Ref<SpawnPool> PoolTable::get_Item(const Name& name) {
    sr::Ref<SpawnPool> pool;
    if (!TryGetValue(name, pool))
        throw sr::Error<System::Collections::Generic::KeyNotFoundException>(
            "There is no spawn pool named " + sr::ToUtf8(name.get()));
    return pool;
}

int32_t PoolTable::get_Count() {
    IndexOf(nullptr);
    return pools->Count();
}

void PoolTable::Add(const sr::Ref<SpawnPool>& pool) {
    const int32_t at = IndexOf(pool->GetPoolName());
    if (at >= 0) pools->RemoveAt(at);
    pools->Add(pool);
}

void PoolTable::Remove(SpawnPool* pool) {
    if (pools.get() == nullptr) return;
    pools->RemoveAll([pool](const sr::Ref<SpawnPool>& p) { return p.get() == pool; });
}

sr::Ref<SpawnPool> PoolTable::Create(const Name& name, const sr::Ref<OrvanEngine::GameObject>& owner) {
    sr::Ref<OrvanEngine::GameObject> target = owner;
    if (target == nullptr) target = OrvanEngine::GameObject::Create(name);
    sr::Ref<SpawnPool> pool = target->AddComponent<SpawnPool>();
    pool->SetPoolName(name);
    return pool;
}

}  // namespace PoolKit
