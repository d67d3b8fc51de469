// The enemy generator: the pool prefab of the asked class, the groups of
// enemies placed close together, the bonus marks and the marker that goes
// from one marked enemy ahead to the next.
#include <gtest/gtest.h>

#include "Game/Boosts/Loadout.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Kits/Pool/SpawnPool.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::EnemyGenerator;
using Game::SteppingEnemy;
using OrvanEngine::GameObject;

class EnemyGeneratorTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        lane = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 300)}, 0, Make("Lanes"));
        sr::Ref<GameObject> host = Make("Enemies");
        auto pool = Add<PoolKit::SpawnPool>(host);
        sr::Ref<GameObject> prefab = Make("Stepper");
        Add<SteppingEnemy>(prefab);
        auto prefabPool = sr::New<PoolKit::PrefabPool>();
        prefabPool->prefab = prefab->get_transform();
        pool->CreatePrefabPool(prefabPool);
        generator = Add<EnemyGenerator>(host);
        Frame();
    }
    sr::Ref<Game::Enemy> Spawn(float at) {
        Game::TransformPose pose;
        pose.position = Vector3(0, 0, at);
        sr::Ref<GameObject> spawned = generator->SpawnEnemy(sr::GetSystemType<SteppingEnemy>(), pose, nullptr, lane,
                                                            Game::LaneSteppingEnemy::kStandStill, at);
        return spawned == nullptr ? nullptr : spawned->GetComponent<Game::Enemy>();
    }

    sr::Ref<Game::Spline> lane;
    sr::Ref<EnemyGenerator> generator;
};

TEST_F(EnemyGeneratorTest, ItSpawnsOnlyAClassItsPoolCarriesAndGroupsTheEnemiesPlacedCloseBehind) {
    Game::TransformPose pose;
    EXPECT_EQ(generator->SpawnEnemy(sr::GetSystemType<Game::LeapingEnemy>(), pose, nullptr, lane, 2, 10.f), nullptr);

    auto first = Spawn(100.f);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->get_Distance(), 100.f);
    EXPECT_EQ(first->get_Group(), nullptr) << "nobody in the window";
    auto second = Spawn(108.f);
    auto third = Spawn(130.f);
    ASSERT_NE(first->get_Group(), nullptr);
    EXPECT_EQ(first->get_Group().get(), second->get_Group().get());
    EXPECT_EQ(third->get_Group(), nullptr);
    EXPECT_EQ(generator->get_Spawned()->get_Count(), 3);
    first->Despawn();
    EXPECT_EQ(generator->get_Spawned()->get_Count(), 2) << "its release hands it back";
}

TEST_F(EnemyGeneratorTest, MarksComeFromTheLoadoutsPatternOnlyWithTheBonusItem) {
    auto loadout = Add<Game::Loadout>(Make("Loadout"));
    Frame();  // Start builds the pattern
    Game::Loadout::ClearEquipped();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Spawn(20.f * i)->get_IsMarked());
    EXPECT_EQ(loadout->patternCounter, 0);
    (*Game::Loadout::GetSlots())[0] = 15;
    int marked = 0;
    for (int i = 0; i < 100; ++i) marked += Spawn(20.f * i)->get_IsMarked();
    EXPECT_EQ(loadout->patternCounter, 100);
    EXPECT_EQ(marked, loadout->patternHits);
    Game::Loadout::ClearEquipped();
}

TEST_F(EnemyGeneratorTest, TheMarkerStandsOverTheNearerMarkedEnemyThenTheFartherOnce) {
    auto plain = Spawn(40.f);
    auto nearer = Spawn(80.f);
    auto farther = Spawn(150.f);
    nearer->set_IsMarked(true);
    farther->set_IsMarked(true);
    EXPECT_EQ(generator->FindNextMarkedEnemy(0.f).get(), nearer.get());
    EXPECT_EQ(generator->FindNextMarkedEnemy(80.f).get(), farther.get()) << "strictly beyond";
    EXPECT_EQ(generator->FindNextMarkedEnemy(150.f), nullptr);

    generator->targetMarker = Add<OrvanEngine::ParticleSystem>(Make("Marker"));
    auto hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
    hero->set_enabled(false);
    Game::PlayerCharacter::set_SplineTracker(hero);
    generator->UpdateMarker();
    EXPECT_EQ(generator->currentTarget, nullptr) << "no marker without the bonus item";
    (*Game::Loadout::GetSlots())[0] = 15;
    hero->set_TrackDistance(10.f);
    generator->UpdateMarker();
    EXPECT_EQ(generator->currentTarget.get(), nearer.get());
    EXPECT_EQ(generator->targetMarker->get_transform()->get_parent().get(), nearer->get_transform().get());
    hero->set_TrackDistance(90.f);
    generator->UpdateMarker();
    EXPECT_EQ(generator->currentTarget.get(), farther.get());
    EXPECT_NE(plain, nullptr);
    Game::Loadout::ClearEquipped();
}

}  // namespace
}  // namespace gametest
