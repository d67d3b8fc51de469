#include "Kits/Pool/PrefabPool.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"

namespace PoolKit {

void PrefabPool::Construct() {
    System::Object::Construct();
    Spawned();
    Idle();
}

TransformList& PrefabPool::Spawned() {
    if (spawned.get() == nullptr) spawned = TransformList::New();
    return *spawned;
}

TransformList& PrefabPool::Idle() {
    if (idle.get() == nullptr) idle = TransformList::New();
    return *idle;
}

sr::Ref<System::String> PrefabPool::PrefabName() {
    return prefab != nullptr ? prefab->get_name() : sr::Str("");
}

void PrefabPool::DropDestroyed() {
    // The engine's test: a destroyed instance is null.
    Spawned().RemoveAll([](const sr::Ref<OrvanEngine::Transform>& t) { return t == nullptr; });
    Idle().RemoveAll([](const sr::Ref<OrvanEngine::Transform>& t) { return t == nullptr; });
}

int32_t PrefabPool::CountSpawned() {
    DropDestroyed();
    return Spawned().Count();
}

void PrefabPool::DestroyIdle() {
    for (const sr::Ref<OrvanEngine::Transform>& instance : Idle())
        if (instance != nullptr) OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(instance->get_gameObject()));
    Idle().Clear();
}

}  // namespace PoolKit
