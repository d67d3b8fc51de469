// The pool kit's spawn and despawn of 100 instances of a small prefab (a
// debris piece: a root and three children) against instantiating and
// destroying the same 100 instances, over the game's image. Target: the
// pool's round at most 0.5 of the instantiate-and-destroy round.
#include <benchmark/benchmark.h>

#include <vector>

#include "Kits/Pool/SpawnPool.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Transform.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "bench/BenchEngine.h"
#include "bench/GameBench.h"

namespace {

constexpr int kInstances = 100;

sr::Ref<OrvanEngine::GameObject> MakeObject(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent = nullptr) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    auto object =
        sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    if (parent != nullptr) object->get_transform()->set_parent(parent->get_transform());
    return object;
}

sr::Ref<OrvanEngine::Transform> Prefab() {
    static sr::Ref<OrvanEngine::Transform> prefab = [] {
        sr::Ref<OrvanEngine::GameObject> root = MakeObject("Debris");
        for (const char* part : {"Shard", "Shard", "Dust"}) MakeObject(part, root);
        return root->get_transform();
    }();
    return prefab;
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
    static sr::Ref<PoolKit::SpawnPool> pool = MakeObject("Pool")->AddComponent<PoolKit::SpawnPool>();
    const sr::Ref<OrvanEngine::Transform> prefab = Prefab();
    std::vector<sr::Ref<OrvanEngine::Transform>> out(kInstances);
    // The pool's instances made once, as its preload would.
    for (auto& instance : out) instance = pool->Spawn(prefab);
    for (auto& instance : out) pool->Despawn(instance);
    for (auto _ : state) {
        for (auto& instance : out) instance = pool->Spawn(prefab);
        for (auto& instance : out) pool->Despawn(instance);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_InstantiateDestroy(benchmark::State& state) {
    const sr::Ref<OrvanEngine::Transform> prefab = Prefab();
    std::vector<sr::Ref<OrvanEngine::Transform>> out(kInstances);
    for (auto _ : state) {
        for (auto& instance : out) instance = OrvanEngine::Object::Instantiate(prefab);
        for (auto& instance : out) OrvanEngine::Object::DestroyImmediate(instance->get_gameObject());
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_InstantiateDestroy);

}  // namespace

int main(int argc, char** argv) {
    if (!Bench::StartGameScripts()) return 1;
    return Bench::RunRatios(argc, argv, {{"the pool's spawn and despawn / instantiate and destroy of the same instances (target at most 0.5)",
                        "BM_PoolSpawnDespawn", "BM_InstantiateDestroy"}});
}
