// Spawnable objects and their generators: placement matching, release
// handed back once, the pool's whole out-list despawned, no spawn without
// a promotion, pool or spawnable, solid colliders off where the device
// turns them off, and a set switch to the current set; the scenery
// batcher's choice of objects.
#include <initializer_list>
#include <utility>
#include <string>

#include "Game/Track/SceneryBatcher.h"
#include "Game/Track/SpawnableGenerator.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/TrackServices.h"
#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/PrefabPool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::PoolSpawnableGenerator;
using Game::SpawnableObject;
using Game::TemplateSpawnable;
using OrvanEngine::GameObject;

class TrackGenSpawnableTest : public TrackTest {
protected:
    sr::Ref<GameObject> WithCollider(const char* name) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "BoxCollider"});
        made.push_back(native->GetInstanceID());
        return sr::Ref<GameObject>(static_cast<GameObject*>(GetOrCreateScriptingWrapper(native)));
    }
    // A generator over a pool of its own object holding the prefabs.
    sr::Ref<PoolSpawnableGenerator> Generator(std::initializer_list<sr::Ref<GameObject>> prefabs) {
        sr::Ref<GameObject> host = Make("Spawner");
        pool = Add<PoolKit::SpawnPool>(host);
        for (const sr::Ref<GameObject>& prefab : prefabs) {
            auto prefabPool = sr::New<PoolKit::PrefabPool>();
            prefabPool->prefab = prefab->get_transform();
            pool->CreatePrefabPool(prefabPool);
        }
        sr::Ref<PoolSpawnableGenerator> generator = Add<PoolSpawnableGenerator>(host);
        Frame();
        return generator;
    }
    sr::Ref<GameObject> Spawnable(const char* name) {
        sr::Ref<GameObject> prefab = WithCollider(name);
        Add<SpawnableObject>(prefab);
        return prefab;
    }

    Game::TransformPose pose;
    sr::Ref<PoolKit::SpawnPool> pool;
};

TEST_F(TrackGenSpawnableTest, PlacementsMatchOnTheirTwoBitsAndOverlapOnAnyShared) {
    sr::Ref<TemplateSpawnable> obstacle = Add<TemplateSpawnable>(Make("Obstacle"));
    EXPECT_TRUE(obstacle->MatchesPlacement(0));
    EXPECT_TRUE(obstacle->MatchesPlacement(4));  // bits past the two are not compared
    EXPECT_TRUE(obstacle->get_IsAnyGroup());
    obstacle->Placement = 3;
    EXPECT_FALSE(obstacle->MatchesPlacement(1));
    EXPECT_TRUE(obstacle->OverlapsPlacement(1));
    EXPECT_TRUE(obstacle->MatchesPlacement(3));
    EXPECT_TRUE(TemplateSpawnable::HasAllPlacementFlags(3));
    EXPECT_FALSE(TemplateSpawnable::HasAllPlacementFlags(2));
    Add<SpawnableObject>(Make("Loose"))->Release();  // no generator: nothing happens
}

TEST_F(TrackGenSpawnableTest, AReleasedObjectGoesBackOnceAndDespawnAllFollowsThePool) {
    sr::Ref<GameObject> prefab = Spawnable("Pad");
    sr::Ref<PoolSpawnableGenerator> generator = Generator({prefab});
    pose.position = Vector3(1, 2, 3);
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    sr::Ref<GameObject> spawned = generator->SpawnOfType(sr::GetSystemType<SpawnableObject>(), pose, nullptr, nullptr);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->get_transform()->get_position(), Vector3(1, 2, 3));
    EXPECT_EQ(generator->Spawned->get_Count(), 1);
    EXPECT_EQ(pool->get_Count(), 1);
    sr::Ref<SpawnableObject> spawnable = spawned->GetComponent<SpawnableObject>();
    spawnable->Release();
    EXPECT_EQ(generator->Spawned->get_Count(), 0);
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(spawned->get_transform()->get_parent().get(), generator->get_transform().get());
    generator->Spawned->Add(spawnable);  // counted again, but already back in the pool
    generator->ClearSpawned();
    spawnable->Release();
    EXPECT_EQ(pool->get_Count(), 0);

    generator->SpawnPrefab(prefab->get_transform(), pose, nullptr, nullptr);
    pool->Spawn(prefab->get_transform());  // taken without the generator
    EXPECT_EQ(pool->get_Count(), 2);
    generator->DespawnAll();
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(generator->Spawned->get_Count(), 0);
}

// The pool hands the same instance out again and again: it keeps one
// release handler, which still gives it back (before, each time out added
// one more to its list).
TEST_F(TrackGenSpawnableTest, AnInstanceHandedOutAgainKeepsOneReleaseHandler) {
    sr::Ref<GameObject> prefab = Spawnable("Pad");
    sr::Ref<PoolSpawnableGenerator> generator = Generator({prefab});
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    sr::Ref<GameObject> first = generator->SpawnPrefab(prefab->get_transform(), pose, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    sr::Ref<SpawnableObject> spawnable = first->GetComponent<SpawnableObject>();
    for (int time = 0; time < 3; ++time) {
        spawnable->Release();
        ASSERT_EQ(pool->get_Count(), 0);
        ASSERT_EQ(generator->SpawnPrefab(prefab->get_transform(), pose, nullptr, nullptr).get(), first.get());
    }
    EXPECT_EQ(spawnable->ReleaseRequested->Count(), 1);
    spawnable->Release();
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(generator->Spawned->get_Count(), 0);
}

TEST_F(TrackGenSpawnableTest, NoPromotionNoPoolOrNoSpawnableGiveNone) {
    sr::Ref<GameObject> plain = WithCollider("Plain");
    sr::Ref<PoolSpawnableGenerator> generator = Generator({Spawnable("Pad"), plain});
    EXPECT_EQ(generator->SpawnRandomAvailable(pose, nullptr, nullptr).get(), nullptr);
    EXPECT_EQ(generator->SpawnOfKind(3, pose, nullptr, nullptr).get(), nullptr);
    EXPECT_EQ(generator->SpawnPrefab(plain->get_transform(), pose, nullptr, nullptr).get(), nullptr);
    EXPECT_EQ(pool->get_Count(), 0);  // the instance went back
    sr::Ref<Game::SpawnableGenerator> bare = Add<Game::SpawnableGenerator>(Make("Bare"));
    Frame();
    EXPECT_EQ(bare->SpawnOfType(sr::GetSystemType<SpawnableObject>(), pose, nullptr, nullptr).get(), nullptr);
}

TEST_F(TrackGenSpawnableTest, WithoutPieceCollidersAnObstacleKeepsOnlyItsTriggers) {
    Game::DeviceFeatureTable::SetFeatureEnabled("PieceCollidersFeature", false);
    sr::Ref<GameObject> prefab = Spawnable("Barrier");
    sr::Ref<GameObject> sensor = WithCollider("Sensor");
    sensor->GetComponent<OrvanEngine::Collider>()->set_isTrigger(true);
    sensor->get_transform()->set_parent(prefab->get_transform());
    sr::Ref<PoolSpawnableGenerator> generator = Generator({prefab});
    EXPECT_FALSE(generator->SolidCollidersAllowed);
    sr::Ref<GameObject> spawned = generator->SpawnPrefab(prefab->get_transform(), pose, nullptr, nullptr);
    ASSERT_NE(spawned, nullptr);
    EXPECT_FALSE(spawned->GetComponent<OrvanEngine::Collider>()->get_enabled());
    EXPECT_TRUE(spawned->get_transform()->GetChild(0)->GetComponent<OrvanEngine::Collider>()->get_enabled());
}

TEST_F(TrackGenSpawnableTest, SelectingTheCurrentSetOnlyDespawns) {
    sr::Ref<GameObject> host = Make("Themed");
    sr::Ref<PoolKit::BundlePool> set = Add<PoolKit::BundlePool>(host);
    sr::Ref<GameObject> prefab = Spawnable("Pad");
    auto prefabPool = sr::New<PoolKit::PrefabPool>();
    prefabPool->prefab = prefab->get_transform();
    set->CreatePrefabPool(prefabPool);
    sr::Ref<Game::ThemedSpawnableGenerator> generator = Add<Game::ThemedSpawnableGenerator>(host);
    Frame();
    EXPECT_EQ(generator->CurrentPool().get(), nullptr);
    ASSERT_EQ(generator->PoolSets->Length(), 1);
    generator->CurrentSet = 0;
    set->Spawn(prefab->get_transform());
    sr::Coro select = generator->SelectSet(0, false);
    while (select.MoveNext()) {}
    EXPECT_EQ(set->get_Count(), 0);
    EXPECT_EQ(generator->CurrentSet, 0);
    EXPECT_FALSE(set->IsLoaded());  // nothing was loaded
}

TEST_F(TrackGenSpawnableTest, TheBatcherTakesUniformlyScaledObjectsAndDoesNothingWhenSwitchedOff) {
    sr::Ref<GameObject> object = Make("Rock");
    for (const auto& [scale, batchable] : {std::pair{Vector3(1, 2, 1), false}, std::pair{Vector3(2, 2, 2), true},
                                           std::pair{Vector3(1, 1, 1), true}}) {
        object->get_transform()->set_localScale(scale);
        EXPECT_EQ(Game::SceneryBatcher::IsUniformlyScaled(object), batchable) << scale.y;
    }
    sr::Ref<Game::SceneryBatcher> batcher = Add<Game::SceneryBatcher>(Make("Batcher"));
    EXPECT_EQ(Game::SceneryBatcher::get_Instance().get(), batcher.get());
    Game::DeviceFeatureTable::SetFeatureEnabled("SceneryBatchingFeature", false);
    sr::Coro off = batcher->BatchScenery();
    EXPECT_FALSE(off.MoveNext());
}

}  // namespace
}  // namespace gametest
