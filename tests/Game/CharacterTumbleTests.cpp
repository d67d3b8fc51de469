// The tumble: the hero's body handed to the physics, the floor layers
// colliding only while it lasts, and the run's end 2.5 s after it starts or
// 1 s after the body left the world below.
#include <string>

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/TumbleState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Transform.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Physics.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace gametest {
namespace {

using Game::CharacterMotionStateMachine;
using OrvanEngine::Vector3;

// Counts the falls out of the world.
class FallCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FallCounter, OrvanEngine::ScriptBehaviour);

public:
    int32_t falls = 0;
    void OnFellOutOfWorld() { ++falls; }
    SR_METHOD(OnFellOutOfWorld);
};

class CharacterTumbleTest : TestClassesOf<FallCounter>, public GameFlowTest {
protected:
    // The hero's animation control on a body, with its looping action.
    void MakeHero() {
        sr::Ref<OrvanEngine::GameObject> hero = Make("Hero");
        sr::Ref<OrvanEngine::GameObject> model = Make("Model");
        model->get_transform()->set_parent(hero->get_transform());
        loop = AnimationTest::NewNamedClip("Loop");
        model->AddComponent<OrvanEngine::Animation>()->AddClip(
            sr::Ref<OrvanEngine::AnimationClip>(
                static_cast<OrvanEngine::AnimationClip*>(GetOrCreateScriptingWrapper(loop.get()))),
            sr::Str("Loop"));
        body = OrvanEngine::GameObject::As<OrvanEngine::Rigidbody>(hero->AddComponent(sr::Str("Rigidbody")));
        body->set_isKinematic(true);
        hero->SetActive(false);
        auto animation = Add<Game::CharacterAnimationControl>(hero);
        animation->BodyRoot = model;
        animation->LoopActionState = sr::Str("Loop");
        hero->SetActive(true);
        Game::PlayerCharacter::set_AnimationControl(animation);
    }
    static bool FloorCollides() {
        return (GetPhysicsManager().GetLayerCollisionMatrix()[Game::TumbleState::kHeroLayer] >>
                Game::TumbleState::kFloorLayer) & 1;
    }
    AnimationTest::ClipPtr loop;
    sr::Ref<OrvanEngine::Rigidbody> body;
};

TEST_F(CharacterTumbleTest, ABodyOutOfTheWorldEndsTheTumbleOneSecondLaterElseItsFallTimeDoes) {
    Start();
    Manager::SetState(State::Playing);
    MakeHero();
    struct Case {
        bool outOfWorld;
        int framesToEnd;
    };
    // Frames of 1/8 s: the body leaves the world in the 5th (1 s more), or
    // the fall's 2.5 s run out.
    for (const Case& c : {Case{true, 13}, Case{false, 20}}) {
        OrvanEngine::Physics::IgnoreLayerCollision(16, 24, true);
        body->get_transform()->set_position(Vector3(0, 0, 0));
        Game::TimeScaleControl::SetFactor1(1.f);  // the last death's revive offer stopped the time
        auto tumble = sr::New<Game::TumbleState>();
        auto machine = sr::New<CharacterMotionStateMachine>(tumble);
        machine->Update();
        EXPECT_FALSE(body->get_isKinematic());
        EXPECT_TRUE(FloorCollides());
        auto counter = Add<FallCounter>(Make("Falls"));
        Game::EventBus::Listen<Game::Events::FellOutOfWorld>(counter);
        Game::CharacterMotionContext context;
        context.Machine = machine;
        int frames = 0;
        while (tumble->Timer > 0 && frames < 40) {
            ++frames;
            if (c.outOfWorld && frames == 5) body->get_transform()->set_position(Vector3(0, -10, 0));
            Frame(0.125);
            machine->Peek()->GetPose(context);
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.outOfWorld;
        EXPECT_EQ(counter->falls, c.outOfWorld ? 1 : 0);
        EXPECT_EQ(Count("RunEnded"), 1);  // the first death's end; the second's offer repeats it
        EXPECT_TRUE(body->get_isKinematic()) << c.outOfWorld;  // frozen again
        machine->Clear();
        EXPECT_FALSE(FloorCollides());
    }
}

}  // namespace
}  // namespace gametest
