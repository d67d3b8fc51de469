// Spawnable objects and their generators: placement matching, release
// handed back once, the pool's whole out-list despawned, no spawn without
// a promotion, pool or spawnable, solid colliders off where the device
// turns them off, a set switch to the current set, and a pooled object
// handed out again after a run used it as a fresh one; the scenery
// batcher's choice of objects.
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringTV.h"
#include "Game/Track/ThemedSpawnableGenerator.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/Components/Coroutine.h"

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

// A pooled object handed out again after a run used it, and given back the
// way a recycled piece gives back what lies on it, is what a fresh one is
// once placed: for each kind, what the run changed on it is compared with
// the same object just made and placed. Before, a stepping enemy came out
// with the routine of its last placement running beside its new one and
// still in its old group (which its stop woke or put to sleep), a spring
// with the screen of its last placement, a screen with the last one's
// flagged bit, and a used pad with its collider off.
TEST_F(TrackGenSpawnableTest, APooledObjectHandedOutAgainAfterARunUsedItIsAsFreshlyMade) {
    sr::Ref<GameObject> lanes = Make("Lanes");
    sr::Ref<Game::Spline> lane = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 40)}, 0, lanes);
    MakeSpline({Vector3(2, 0, 0), Vector3(2, 0, 40)}, 0, lanes);
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    const auto coroutines = [](const sr::Ref<OrvanEngine::ScriptBehaviour>& behaviour) {
        return ::CountCoroutines(*::ScriptingObjectToNative<::ScriptBehaviour>(behaviour.get()));
    };
    const auto enemyState = [&](const sr::Ref<SpawnableObject>& spawned) {
        auto enemy = sr::Ref<Game::Enemy>(dynamic_cast<Game::Enemy*>(spawned.get()));
        return "group " + std::to_string(enemy->group != nullptr ? enemy->group->get_Count() : 0) + ", awake " +
               std::to_string(enemy->isAwake) + ", routines " + std::to_string(coroutines(enemy));
    };
    sr::Ref<Game::EnemyGenerator> enemies;
    sr::Ref<PoolSpawnableGenerator> spawnables;
    const auto placeEnemy = [&](const sr::Ref<System::Type>& type, float at) {
        pose.position = Vector3(0, 0, at);
        return enemies->SpawnEnemy(type, pose, nullptr, lane, 1, at)->GetComponent<SpawnableObject>();
    };
    const auto spawn = [&](const sr::Ref<System::Type>& type) {
        return spawnables->SpawnOfType(type, pose, nullptr, nullptr)->GetComponent<SpawnableObject>();
    };
    struct Case {
        const char* name;
        std::function<sr::Ref<SpawnableObject>()> place;
        std::function<void(const sr::Ref<SpawnableObject>&)> use;
        std::function<std::string(const sr::Ref<SpawnableObject>&)> state;
    };
    const sr::Ref<System::Type> stepping = sr::GetSystemType<Game::SteppingEnemy>(),
                                leaping = sr::GetSystemType<Game::LeapingEnemy>(),
                                spring = sr::GetSystemType<Game::Spring>(), screen = sr::GetSystemType<Game::SpringTV>(),
                                pad = sr::GetSystemType<Game::BoostPad>();
    const auto screenOf = [&](const sr::Ref<SpawnableObject>& s) {
        return sr::Ref<Game::SpringTV>(dynamic_cast<Game::SpringTV*>(s.get()));
    };
    const auto springOf = [&](const sr::Ref<SpawnableObject>& s) {
        return sr::Ref<Game::Spring>(dynamic_cast<Game::Spring*>(s.get()));
    };
    const Case cases[] = {
        {"stepping enemy, grouped and stopped", [&] { return placeEnemy(stepping, 20); },
         [&](const sr::Ref<SpawnableObject>& used) {
             placeEnemy(stepping, 25);  // joins its group
             dynamic_cast<Game::Enemy*>(used.get())->SetAwake(false, true);
         },
         enemyState},
        {"leaping enemy, grouped", [&] { return placeEnemy(leaping, 20); },
         [&](const sr::Ref<SpawnableObject>&) { placeEnemy(leaping, 25); }, enemyState},
        {"spring, launched from with its screen", [&] { return spawn(spring); },
         [&](const sr::Ref<SpawnableObject>& used) {
             screenOf(spawn(screen))->Setup(springOf(used), nullptr, 2, 0, false);
             springOf(used)->DisableCollider();
         },
         [&](const sr::Ref<SpawnableObject>& placed) {
             return "screen kind " + std::to_string(springOf(placed)->GetTVKind()) + ", collider " +
                    std::to_string(springOf(placed)->LaunchCollider->get_enabled());
         }},
        {"screen, once a flagged scene switch", [&] {
             sr::Ref<SpawnableObject> placed = spawn(screen);
             screenOf(placed)->Setup(springOf(spawn(spring)), nullptr, Game::SpringTV::kPlain, 0, false);
             return placed;
         },
         [&](const sr::Ref<SpawnableObject>& used) {
             screenOf(used)->Setup(springOf(spawn(spring)), nullptr, Game::SpringTV::kSceneSwitch, 0, true);
         },
         [&](const sr::Ref<SpawnableObject>& placed) {
             return "kind " + std::to_string(screenOf(placed)->Kind) + ", extra " +
                    std::to_string(screenOf(placed)->Extra) + ", tile " + std::to_string(screenOf(placed)->TileColumn);
         }},
        {"pad, run over", [&] { return spawn(pad); },
         [&](const sr::Ref<SpawnableObject>& used) { used->Release(); },  // the hero's use: the collider goes off
         [&](const sr::Ref<SpawnableObject>& placed) {
             return "collider " + std::to_string(placed->GetComponent<OrvanEngine::Collider>()->get_enabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sr::Ref<GameObject> enemyHost = Make("Enemies"), spawnableHost = Make("Spawnables");
        sr::Ref<PoolKit::SpawnPool> enemyPool = Add<PoolKit::SpawnPool>(enemyHost);
        sr::Ref<PoolKit::SpawnPool> spawnablePool = Add<PoolKit::SpawnPool>(spawnableHost);
        const auto prefabOf = [&](const sr::Ref<PoolKit::SpawnPool>& into, const char* name,
                                  const std::function<void(const sr::Ref<GameObject>&)>& add) {
            sr::Ref<GameObject> prefab = WithCollider(name);
            add(prefab);
            prefab->SetActive(false);  // a prefab lies idle
            auto prefabPool = sr::New<PoolKit::PrefabPool>();
            prefabPool->prefab = prefab->get_transform();
            into->CreatePrefabPool(prefabPool);
        };
        prefabOf(enemyPool, "Stepper", [&](const sr::Ref<GameObject>& o) { Add<Game::SteppingEnemy>(o); });
        prefabOf(enemyPool, "Leaper", [&](const sr::Ref<GameObject>& o) { Add<Game::LeapingEnemy>(o); });
        prefabOf(spawnablePool, "Spring", [&](const sr::Ref<GameObject>& o) { Add<Game::Spring>(o); });
        prefabOf(spawnablePool, "Screen", [&](const sr::Ref<GameObject>& o) { Add<Game::SpringTV>(o); });
        prefabOf(spawnablePool, "Pad", [&](const sr::Ref<GameObject>& o) { Add<Game::BoostPad>(o); });
        enemies = Add<Game::EnemyGenerator>(enemyHost);
        spawnables = Add<PoolSpawnableGenerator>(spawnableHost);
        Frame();

        const sr::Ref<SpawnableObject> fresh = c.place();
        Frame();
        const std::string asMade = c.state(fresh);
        c.use(fresh);
        Frame();
        // Everything out goes back, the used object first: it is then the
        // one idle longest, which the pool hands out next.
        fresh->GiveBack();
        for (const sr::Ref<PoolSpawnableGenerator>& generator : {sr::Ref<PoolSpawnableGenerator>(enemies), spawnables}) {
            std::vector<sr::Ref<SpawnableObject>> out;
            for (const sr::Ref<SpawnableObject>& spawned : *generator->Spawned) out.push_back(spawned);
            for (const sr::Ref<SpawnableObject>& spawned : out) spawned->GiveBack();
            EXPECT_EQ(generator->get_Pool()->get_Count(), 0);
        }
        const sr::Ref<SpawnableObject> again = c.place();
        ASSERT_EQ(again.get(), fresh.get());  // the same instance, handed out again
        Frame();
        EXPECT_EQ(c.state(again), asMade);
        enemies->DespawnAll();
        spawnables->DespawnAll();
    }
}

// A recycled piece gives back what the run laid on it: each spawned object
// in its template containers goes back to the pool it came from, a used
// pad too (its own release only switches its collider off), and the
// containers go, with what no pool takes back.
TEST_F(TrackGenSpawnableTest, ARecycledPieceGivesBackWhatTheRunLaidOnIt) {
    sr::Ref<Game::TrackPiece> piece = Add<Game::TrackPiece>(PieceObject("Piece"));
    sr::Ref<GameObject> wallPrefab = Spawnable("Wall"), padPrefab = WithCollider("Pad");
    Add<Game::BoostPad>(padPrefab);
    sr::Ref<PoolSpawnableGenerator> generator = Generator({wallPrefab, padPrefab});
    pose.rotation = OrvanEngine::Quaternion::get_identity();
    sr::Ref<GameObject> container = Make("Template_Wall");
    piece->AttachObject(container->get_transform());
    sr::Ref<GameObject> wall = generator->SpawnPrefab(wallPrefab->get_transform(), pose, nullptr, nullptr);
    sr::Ref<GameObject> pad = generator->SpawnPrefab(padPrefab->get_transform(), pose, nullptr, nullptr);
    for (const sr::Ref<GameObject>& laid : {wall, pad}) laid->get_transform()->set_parent(container->get_transform());
    pad->GetComponent<SpawnableObject>()->Release();  // run over
    sr::Ref<SpawnableObject> loose = Add<SpawnableObject>(Child(container, "Loose"));
    ASSERT_EQ(pool->get_Count(), 2);

    piece->Recycle();
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(generator->Spawned->get_Count(), 0);
    for (const sr::Ref<GameObject>& laid : {wall, pad})
        EXPECT_EQ(laid->get_transform()->get_parent().get(), generator->get_transform().get());
    EXPECT_EQ(piece->AttachedObjects->get_Count(), 0);
    Frame();
    EXPECT_TRUE(container == nullptr);
    EXPECT_TRUE(loose == nullptr);
    EXPECT_FALSE(wall == nullptr);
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
