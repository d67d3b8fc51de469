// The obstacles on the track: a jump's outcome at a wall by where the wall
// and its collider stand, the exact motion state deciding which test
// applies, and a strike that smashes the wall only while the hero is
// invincible but always plays the smash and releases it; the debris and
// breakable obstacles' outcomes, their impact only where colliders were,
// the debris and dust of a break and the dust's end.
#include <string>
#include <vector>

#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/DebrisObstacle.h"
#include "Game/Track/Obstacles.h"
#include "Game/Track/Wall.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "Kits/Pool/SpawnPool.h"
#include "ScriptAPI/ParticleSystem.h"

namespace gametest::obstacles {
namespace {

using Game::HitResponseKind;
using Game::Wall;
using OrvanEngine::Vector3;

class ObstacleTest : public GameFlowTest {
protected:
    struct Built {
        sr::Ref<Wall> wall;
        sr::Ref<OrvanEngine::Renderer> renderer;
        int releases = 0;
    };
    // A wall at a position, its box collider of size 2 centred at a local
    // height, with a drawn child.
    void BuildWall(Built& built, Vector3 position, float colliderHeight) {
        const auto object = Make("Wall");
        object->get_transform()->set_position(position);
        const auto box = Add<OrvanEngine::BoxCollider>(object);
        box->set_size(Vector3(2, 2, 1));
        box->set_center(Vector3(0, colliderHeight, 0));
        Orvan::GameObject* native = CreateGameObjectWithComponents("WallModel", {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        const sr::Ref<OrvanEngine::GameObject> model(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        model->get_transform()->set_parent(object->get_transform());
        built.renderer = model->GetComponent<OrvanEngine::Renderer>();
        built.wall = Add<Wall>(object);
        Built* target = &built;
        built.wall->AddReleaseHandler(
            Game::SpawnableObject::ReleaseHandler::FromCallable([target](sr::Ref<Game::SpawnableObject>) {
                ++target->releases;
            }));
    }
    static HitResponseKind Contact(const sr::Ref<Wall>& wall, const sr::Ref<System::Object>& state) {
        return sr::Ref<Game::HitResponse>(dynamic_cast<Game::HitResponse*>(wall->Resolver.get()))
            ->Resolve(state, false, false, 0.f);
    }
};

TEST_F(ObstacleTest, AJumpIsHarmlessOnlyPastTheWallsHeightTestAndOtherStatesAreFatal) {
    struct Case {
        Vector3 position;
        float colliderHeight;
        HitResponseKind jump;
    };
    // q.z is minus the wall's height; the collider's bottom less 0.3 bounds it from above.
    for (const Case& c : {Case{Vector3(0, 0, 5), 1.f, HitResponseKind::Fatal},
                          Case{Vector3(0, 0.5f, 5), 1.f, HitResponseKind::BossHit},
                          Case{Vector3(0, -1, 5), 1.f, HitResponseKind::Fatal},
                          Case{Vector3(0, -1, 5), 3.f, HitResponseKind::BossHit}}) {
        Built built;
        BuildWall(built, c.position, c.colliderHeight);
        EXPECT_EQ(Contact(built.wall, sr::New<Game::JumpState>()), c.jump) << c.position.y << " " << c.colliderHeight;
        EXPECT_EQ(Contact(built.wall, sr::New<Game::RunState>()), HitResponseKind::Fatal);
    }
}

TEST_F(ObstacleTest, ASideSwipeIsHarmlessOnlyBeyondTheWallsSideLessTheHandlingsClearance) {
    struct Case {
        float x, clearance;
        HitResponseKind swipe;
    };
    // Half the collider's width (1) plus 0.4 less the clearance.
    for (const Case& c : {Case{1.f, 0.f, HitResponseKind::Fatal}, Case{1.5f, 0.f, HitResponseKind::BossHit},
                          Case{-1.5f, 0.f, HitResponseKind::BossHit}, Case{1.f, 0.5f, HitResponseKind::BossHit}}) {
        Built built;
        BuildWall(built, Vector3(c.x, 0, 5), 1.f);
        EXPECT_EQ(built.wall->SwipeOutcome(c.clearance), c.swipe) << c.x << " " << c.clearance;
    }
    Built built;
    BuildWall(built, Vector3(1.5f, 0, 5), 1.f);
    EXPECT_EQ(Contact(built.wall, sr::New<Game::SwipeLaneChangeState>()), HitResponseKind::BossHit);
}

TEST_F(ObstacleTest, AStrikeWithoutInvincibilityKeepsTheWallDrawnButReleasesItAndSmashesWithIt) {
    EXPECT_TRUE(MethodsFoundByName(Wall::StaticClass(), {MessageReceiver("OnStruck")}));
    Game::EventBus::Listen<Game::Events::SpawnableSignal>(sr::New<FlowRecorder>());
    Built plain;
    BuildWall(plain, Vector3(0, 0, 5), 1.f);
    plain.wall->Strike(nullptr, false);
    EXPECT_TRUE(plain.renderer->get_enabled());
    EXPECT_EQ(plain.releases, 1);
    EXPECT_TRUE(Flow().events.empty());

    const auto marker = Add<Game::MarkerEventState>(Make("Marker"));
    marker->IsActive = true;
    Built smashed;
    BuildWall(smashed, Vector3(0, 0, 5), 1.f);
    EXPECT_EQ(Contact(smashed.wall, sr::New<Game::JumpState>()), HitResponseKind::Defeat);
    smashed.wall->Strike(nullptr, false);
    EXPECT_FALSE(smashed.renderer->get_enabled());
    EXPECT_FALSE(smashed.wall->GetComponent<OrvanEngine::Collider>()->get_enabled());
    EXPECT_EQ(smashed.releases, 1);
    EXPECT_EQ(Flow().events.size(), 1u);
}

TEST_F(ObstacleTest, TheColliderBoxSpansEveryColliderAndIsEmptyWithoutOne) {
    const auto bare = Make("Bare");
    EXPECT_EQ(Wall::ColliderBox(bare).get_size(), Vector3(0, 0, 0));
    Built built;
    BuildWall(built, Vector3(1, 0, 0), 1.f);
    const auto second = Add<OrvanEngine::BoxCollider>(built.wall->get_gameObject());
    second->set_center(Vector3(0, 4, 0));
    const OrvanEngine::Bounds box = Wall::ColliderBox(built.wall->get_gameObject());
    EXPECT_NEAR(box.get_size().y, 4.5f, 1e-4f);  // from 0 to 4.5
    EXPECT_FALSE(second->get_enabled());
}

TEST_F(ObstacleTest, DebrisAndBreakableObstaclesAnswerGraceInvincibilityRingsAndElseTheirLethalKind) {
    struct Case {
        bool grace, invincible, rings;
        HitResponseKind debris, breakable;
    };
    const auto marker = Add<Game::MarkerEventState>(Make("Marker"));
    for (const Case& c :
         {Case{true, true, true, HitResponseKind::NoHit, HitResponseKind::NoHit},
          Case{false, true, true, HitResponseKind::Defeat, HitResponseKind::Defeat},
          Case{false, false, true, HitResponseKind::Stumble, HitResponseKind::Stumble},
          Case{false, false, false, HitResponseKind::Fatal, HitResponseKind::BossHit}}) {
        marker->IsActive = c.invincible;
        auto debris = sr::New<Game::DebrisObstacleResolver>();
        auto breakable = sr::New<Game::BreakableObstacleResolver>();
        EXPECT_EQ(debris->Resolve(nullptr, c.rings, c.grace, 0.f), c.debris) << c.grace << c.invincible << c.rings;
        EXPECT_EQ(breakable->Resolve(nullptr, c.rings, c.grace, 0.f), c.breakable) << c.grace << c.invincible << c.rings;
    }
}

class BreakTest : public ObstacleTest {
protected:
    // The two pools the obstacles find when they wake: the effects' with
    // the impact and the debris' with the dust and two pieces.
    void SetUp() override {
        ObstacleTest::SetUp();
        impact = Add<OrvanEngine::ParticleSystem>(Make("Impact"));
        dust = Add<OrvanEngine::ParticleSystem>(Make("Dust"));
        for (const char* name : {"PieceA", "PieceB"}) pieces.push_back(Make(name));
        effects = Pool("Effects", {impact->get_gameObject()});
        debrisPool = Pool("Debris", {dust->get_gameObject(), pieces[0], pieces[1]});
    }
    sr::Ref<PoolKit::SpawnPool> Pool(const char* name, std::vector<sr::Ref<OrvanEngine::GameObject>> prefabs) {
        auto pool = Add<PoolKit::SpawnPool>(Make(name));
        for (const auto& prefab : prefabs) {
            auto entry = sr::New<PoolKit::PrefabPool>();
            entry->prefab = prefab->get_transform();
            pool->CreatePrefabPool(entry);
        }
        return pool;
    }
    template<class T>
    sr::Ref<T> Obstacle(bool withCollider) {
        const auto object = Make("Obstacle");
        if (withCollider) Add<OrvanEngine::BoxCollider>(object);
        auto obstacle = Add<T>(object);
        obstacle->ImpactEffect = impact;
        obstacle->AddReleaseHandler(Game::SpawnableObject::ReleaseHandler::FromCallable(
            [this](sr::Ref<Game::SpawnableObject>) { ++releases; }));
        return obstacle;
    }
    sr::Ref<OrvanEngine::ParticleSystem> impact, dust;
    std::vector<sr::Ref<OrvanEngine::GameObject>> pieces;
    sr::Ref<PoolKit::SpawnPool> effects, debrisPool;
    int releases = 0;
};

TEST_F(BreakTest, AnImpactComesOnlyWhereCollidersWereAndNotWithTheFlagButTheObstacleGoesBackAlways) {
    struct Case {
        bool collider, flag;
        int impacts;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        effects->DespawnAll();
        releases = 0;
        auto breakable = Obstacle<Game::BreakableObstacle>(c.collider);
        breakable->Strike(nullptr, c.flag);
        EXPECT_EQ(effects->get_Count(), c.impacts) << c.collider << c.flag;
        EXPECT_EQ(releases, 1);
    }
}

TEST_F(BreakTest, ABreakThrowsADustThatDriftsAndOnePiecePerPrefabAndTheObstacleStaysOutHidden) {
    auto debris = Obstacle<Game::DebrisObstacle>(true);
    debris->DustEffect = dust;
    debris->Break(nullptr, Vector3(0, 0, 1), Vector3(0, 0, 5));
    EXPECT_EQ(debrisPool->get_Count(), 1) << "only the dust without pieces";
    ASSERT_EQ(debris->Flying->get_Count(), 1);
    EXPECT_FALSE(debris->GetComponent<OrvanEngine::Collider>()->get_enabled());
    EXPECT_EQ(releases, 0);
    const Vector3 from = (*debris->Flying)[0].Effect->get_position();
    debris->StepFlying(0.1f);
    EXPECT_NEAR((*debris->Flying)[0].Effect->get_position().z - from.z, 0.5f, 1e-4f);
    // Less left than a frame: gone at the next step.
    auto entry = (*debris->Flying)[0];
    entry.Remaining = 0.05f;
    (*debris->Flying)[0] = entry;
    debris->StepFlying(0.1f);
    EXPECT_EQ(debris->Flying->get_Count(), 0);
    EXPECT_EQ(debrisPool->get_Count(), 0);

    debris->Restore();
    EXPECT_TRUE(debris->GetComponent<OrvanEngine::Collider>()->get_enabled());
    debris->DebrisPieces->Add(pieces[0]);
    debris->DebrisPieces->Add(pieces[1]);
    debris->Strike(nullptr, true);
    EXPECT_EQ(debrisPool->get_Count(), 3);
    EXPECT_EQ(effects->get_Count(), 0) << "no impact with the flag";
}

TEST_F(BreakTest, APooledPieceHandedOutAgainStartsFromRestNotFromItsLastFall) {
    auto debris = Obstacle<Game::DebrisObstacle>(true);
    Add<OrvanEngine::Rigidbody>(pieces[0]);
    debris->DebrisPieces->Add(pieces[0]);
    debris->Break(nullptr, Vector3(0, 0, 0), Vector3(0, 0, 0));
    ASSERT_EQ(debrisPool->get_Count(), 1);
    const auto first = debrisPool->get_Item(0);
    first->GetComponent<OrvanEngine::Rigidbody>()->set_velocity(Vector3(400, -300, 200));
    first->GetComponent<OrvanEngine::Rigidbody>()->set_angularVelocity(Vector3(50, 50, 50));
    debrisPool->DespawnAll();
    debris->Restore();
    debris->Break(nullptr, Vector3(0, 0, 0), Vector3(0, 0, 0));
    ASSERT_EQ(debrisPool->get_Count(), 1);
    ASSERT_EQ(debrisPool->get_Item(0), first) << "the same pooled piece";
    const auto again = first->GetComponent<OrvanEngine::Rigidbody>();
    EXPECT_LT(again->get_velocity().get_magnitude(), 10.f);
    EXPECT_LT(again->get_angularVelocity().get_magnitude(), 1.f);
}

}  // namespace
}  // namespace gametest::obstacles
