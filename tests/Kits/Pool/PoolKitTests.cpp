// Spawn pools on live game objects: instances handed out and taken back,
// limits with and without reuse of the oldest, delayed despawns, the pool
// table, and the bundle pool's tasks.
#include <gtest/gtest.h>

#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/PoolKitImage.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/Object.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptFrameClock.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace pooltest {

using OrvanEngine::GameObject;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using PoolKit::PoolManager;
using PoolKit::PrefabPool;
using PoolKit::SpawnPool;

// Counts what the pool tells an instance.
class PoolProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PoolProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, spawns) = 0;
    SR_FIELD(int32_t, despawns) = 0;

private:
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void OnPoolSpawned() { ++spawns; }
    void OnPoolDespawned() { ++despawns; }
};

sr::Image* RegisterImage_PoolKitTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("PoolKitTest");
        i->Add<PoolProbe>();
        return i;
    }();
    return image;
}

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.bridgeTestImage = false, .beforeScriptRuntime = [] {
         AddScriptImageRegistration(&PoolKit::RegisterImage_PoolKit);
         AddScriptImageRegistration(&RegisterImage_PoolKitTest);
     }});

class SpawnPools : public ::testing::Test {
protected:
    void SetUp() override { clock.Start(0.1); }
    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (Object* object = Object::FindLoadedObject(*it))
                DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
        clock.Stop();
    }
    sr::Ref<GameObject> Make(const char* name) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
        made.push_back(native->GetInstanceID());
        return sr::Ref<GameObject>(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
    }
    // A prefab with a probe, and a pool of that name on a game object of its own.
    sr::Ref<Transform> Prefab(const char* name) {
        sr::Ref<GameObject> prefab = Make(name);
        prefab->AddComponent<PoolProbe>();
        return prefab->get_transform();
    }
    sr::Ref<SpawnPool> Pool(const char* name, int32_t preload = 0, bool limited = false, int32_t limit = 0,
                            bool reuseOldest = false, sr::Ref<Transform> prefab = nullptr) {
        sr::Ref<SpawnPool> pool = PoolManager::get_Pools()->Create(sr::Str(name), Make(name));
        if (prefab != nullptr) {
            sr::Ref<PrefabPool> entry = sr::New<PrefabPool>();
            entry->prefab = prefab;
            entry->preloadCount = preload;
            entry->limited = limited;
            entry->limit = limit;
            entry->reuseOldest = reuseOldest;
            pool->CreatePrefabPool(entry);
        }
        return pool;
    }
    static sr::Ref<PoolProbe> ProbeOf(const sr::Ref<Transform>& t) { return t->get_gameObject()->GetComponent<PoolProbe>(); }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "PoolKit.dll", "PoolKitTest.dll"}};
    scriptingtest::ScriptFrameClock clock;
    std::vector<int> made;
};

TEST_F(SpawnPools, AnInstanceIsHandedOutUnderThePoolAndTakenBackForTheNextSpawn) {
    sr::Ref<Transform> prefab = Prefab("Ring");
    sr::Ref<SpawnPool> pool = Pool("Rings");
    sr::Ref<Transform> first = pool->Spawn(prefab, Vector3(1, 2, 3), Quaternion::get_identity());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), prefab.get());
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    EXPECT_EQ(first->get_gameObject()->get_name(), sr::Str("Ring"));
    EXPECT_EQ(first->get_parent().get(), pool->get_transform().get());
    EXPECT_EQ(first->get_position(), Vector3(1, 2, 3));
    EXPECT_EQ(ProbeOf(first)->spawns, 1);
    EXPECT_TRUE(pool->IsLive(first));
    EXPECT_EQ(pool->get_Count(), 1);

    EXPECT_TRUE(pool->Despawn(first));
    EXPECT_FALSE(first->get_gameObject()->get_activeSelf());
    EXPECT_EQ(first->get_parent().get(), pool->get_transform().get());  // kept under the pool
    EXPECT_EQ(ProbeOf(first)->despawns, 1);
    EXPECT_FALSE(pool->IsLive(first));
    {
        scriptingtest::LogRecorder log;
        EXPECT_FALSE(pool->Despawn(first));  // not out any more: refused, without a warning
        EXPECT_TRUE(log.entries.empty());
    }

    sr::Ref<Transform> second = pool->Spawn(prefab, Vector3(4, 5, 6), Quaternion::get_identity());
    EXPECT_EQ(second.get(), first.get());  // recycled, not made anew
    EXPECT_EQ(ProbeOf(second)->spawns, 2);
    EXPECT_EQ(pool->get_prefabs()->Count(), 1);
    EXPECT_EQ(pool->GetPrefab(sr::Str("Ring")).get(), prefab.get());
    EXPECT_EQ(pool->GetPrefabPool(sr::Str("Ring"))->Idle().Count(), 0);
}

TEST_F(SpawnPools, ALimitHandsOutTheOldestAgainWithReuseAndNothingWithout) {
    for (const bool reuse : {true, false}) {
        SCOPED_TRACE(reuse);
        sr::Ref<Transform> prefab = Prefab("Source");
        sr::Ref<SpawnPool> pool = Pool(reuse ? "Fifo" : "Capped", 1, true, 20, reuse, prefab);
        EXPECT_EQ(pool->GetPrefabPool(prefab)->Idle().Count(), 1);  // preloaded
        std::vector<sr::Ref<Transform>> out;
        for (int i = 0; i < 20; ++i) out.push_back(pool->Spawn(prefab));
        sr::Ref<Transform> extra = pool->Spawn(prefab);
        EXPECT_EQ(pool->get_Count(), 20);
        if (reuse) {
            ASSERT_EQ(extra.get(), out[0].get());
            EXPECT_EQ(pool->get_Item(19).get(), out[0].get());  // now the newest
            EXPECT_EQ(ProbeOf(extra)->despawns, 1);
            EXPECT_EQ(ProbeOf(extra)->spawns, 2);
        } else {
            EXPECT_EQ(extra, nullptr);
        }
    }
}

TEST_F(SpawnPools, DespawnAllEndsWhenInstancesWereDestroyedAndNeverKeepsThem) {
    sr::Ref<Transform> prefab = Prefab("Piece");
    sr::Ref<SpawnPool> pool = Pool("Pieces");
    std::vector<sr::Ref<Transform>> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool->Spawn(prefab));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(out[1]->get_gameObject()));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(out[3]->get_gameObject()));
    EXPECT_EQ(pool->get_Count(), 2);
    pool->DespawnAll();
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(pool->GetPrefabPool(prefab)->Idle().Count(), 2);
    pool->GetPrefabPool(prefab)->DestroyIdle();
    EXPECT_EQ(pool->GetPrefabPool(prefab)->Idle().Count(), 0);
}

TEST_F(SpawnPools, ADelayedDespawnWaitsAndIsDroppedWhenTheInstanceWentBackFirst) {
    sr::Ref<Transform> prefab = Prefab("Sound");
    sr::Ref<SpawnPool> pool = Pool("Sounds");
    sr::Ref<Transform> later = pool->Spawn(prefab);
    sr::Ref<Transform> early = pool->Spawn(prefab);
    pool->Despawn(later, 0.25f);
    pool->Despawn(early, 0.25f);
    // Taken back at once and handed out again before its delay is up.
    pool->Despawn(early);
    ASSERT_EQ(pool->Spawn(prefab).get(), early.get());
    clock.RunFrame(0.1);
    pool->SendMessage(sr::Str("Update"));
    EXPECT_TRUE(pool->IsLive(later));
    clock.RunFrame(0.2);
    pool->SendMessage(sr::Str("Update"));
    EXPECT_FALSE(pool->IsLive(later));
    EXPECT_TRUE(pool->IsLive(early));
}

TEST_F(SpawnPools, ThePoolTableFindsPoolsByNameUntilTheyAreDestroyed) {
    auto pools = PoolManager::get_Pools();
    EXPECT_FALSE(pools->ContainsKey(sr::Str("Effects")));
    EXPECT_THROW(pools->get_Item(sr::Str("Effects")), sr::Error<System::Collections::Generic::KeyNotFoundException>);
    sr::Ref<SpawnPool> pool = Pool("Effects");
    EXPECT_TRUE(pools->ContainsKey(sr::Str("Effects")));
    EXPECT_EQ(pools->get_Item(sr::Str("Effects")).get(), pool.get());
    // A pool made on an owner of another name is listed under its own.
    sr::Ref<SpawnPool> debris = pools->Create(sr::Str("Debris"), Make("Enemy"));
    EXPECT_EQ(pools->get_Item(sr::Str("Debris")).get(), debris.get());
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(pool->get_gameObject()));
    EXPECT_FALSE(pools->ContainsKey(sr::Str("Effects")));
    EXPECT_TRUE(pools->ContainsKey(sr::Str("Debris")));
}

TEST_F(SpawnPools, AForeignInstanceIsRefusedWithAWarning) {
    sr::Ref<SpawnPool> pool = Pool("Mine");
    scriptingtest::LogRecorder log;
    EXPECT_FALSE(pool->Despawn(Make("Stranger")->get_transform()));
    EXPECT_EQ(log.With("was not handed out by this pool").size(), 1u);
}

TEST_F(SpawnPools, TheBundlePoolsUnloadTakesEverythingBackAndForgetsThePrefabs) {
    sr::Ref<GameObject> owner = Make("Theme");
    sr::Ref<PoolKit::BundlePool> pool = owner->AddComponent<PoolKit::BundlePool>();
    sr::Ref<Transform> prefab = Prefab("Arch");
    pool->Spawn(prefab);
    pool->Spawn(prefab);
    {
        scriptingtest::LogRecorder log;
        sr::Coro load = pool->LoadTask(nullptr);
        EXPECT_FALSE(load.MoveNext());  // nothing to load: ends at once
        EXPECT_EQ(log.With("no bundle to load from").size(), 1u);
    }
    sr::Coro unload = pool->UnloadTask();
    while (unload.MoveNext()) {}
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(pool->get_prefabs()->Count(), 0);
    EXPECT_FALSE(pool->IsLoaded());
}

}  // namespace
}  // namespace pooltest
