#pragma once
#include "Kits/Pool/SpawnPool.h"
#include "ScriptAPI/GameObject.h"

namespace PoolKit {

// The table of spawn pools by name. A pool that is destroyed leaves it.
class PoolTable : public System::Object {
    SR_CLASS_IN("PoolKit", PoolTable, System::Object);

public:
    using Name = sr::Ref<System::String>;

    bool ContainsKey(const Name& name);
    // The pool of that name; KeyNotFoundException when there is none.
    sr::Ref<SpawnPool> get_Item(const Name& name);
    bool TryGetValue(const Name& name, sr::Ref<SpawnPool>& pool);
    // A pool of that name on the owner (a new game object of that name
    // when the owner is null).
    sr::Ref<SpawnPool> Create(const Name& name, const sr::Ref<OrvanEngine::GameObject>& owner);
    sr::Ref<SpawnPool> Create(const Name& name) { return Create(name, nullptr); }
    int32_t get_Count();

    // A pool that wakes or is renamed enters under its name, replacing a
    // pool of that name; one that is destroyed leaves.
    void Add(const sr::Ref<SpawnPool>& pool);
    void Remove(SpawnPool* pool);

private:
    SR_PRIVATE_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<SpawnPool>>>, pools);
    int32_t IndexOf(const Name& name);
};

class PoolManager : public System::Object {
    SR_CLASS_IN("PoolKit", PoolManager, System::Object);

public:
    static sr::Ref<PoolTable> get_Pools();

private:
    SR_STATIC_FIELD(sr::Ref<PoolTable>, pools);
};

}  // namespace PoolKit
