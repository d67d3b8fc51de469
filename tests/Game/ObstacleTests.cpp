// The wall on the track: a jump's outcome by where the wall and its
// collider stand, the exact motion state deciding which test applies, and
// a strike that smashes the wall only while the hero is invincible but
// always plays the smash and releases it.
#include <string>

#include "Game/Character/CharacterMotionStates.h"
#include "Game/Character/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/Obstacles.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"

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
    Game::EventBus::AddListener(Wall::SpawnableSignal, sr::New<FlowRecorder>());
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

}  // namespace
}  // namespace gametest::obstacles
