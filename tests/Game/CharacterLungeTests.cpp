// The lunge at a target and the rebound: a target gone meanwhile is neither
// struck nor counted, one that cannot be struck kills the hero unless an
// effect protects him, the rebound lands the tracker on the nearest spline
// of the target's stretch and lifts the hero three times its curve straight
// up, and a chain target waits for the bounce's apex.
#include <string>
#include <vector>

#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Hero/TargetLungeState.h"
#include "Game/Hero/TargetReboundState.h"
#include "Game/Track/Track.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HeroMotionSupport.h"

namespace gametest::lunge {
namespace {

using Game::TargetLungeState;
using Game::TargetReboundState;

// An enemy that notes what strikes it; it may refuse to be struck.
class StrikeProbe : public Game::SteppingEnemy {
    SR_CLASS(StrikeProbe, Game::SteppingEnemy);

public:
    bool get_IsTargetable() override { return targetable; }
    bool targetable = true;
    std::vector<std::string> heard;

private:
    SR_METHOD(OnStruck);
    SR_METHOD(OnTargetStruck);
    void OnStruck(sr::Ref<System::Object>) { heard.push_back("OnStruck"); }
    void OnTargetStruck(sr::Ref<System::Object>) { heard.push_back("OnTargetStruck"); }
};

class CharacterLungeTest : TestClassesOf<StrikeProbe>, public HeroMotionTest {
protected:
    void SetUp() override {
        HeroMotionTest::SetUp();
        tape->Listen({"EnemyContact"});
        handling->TargetLungeSpeed = 20.f;
        // The target's stretch: a piece holding three lanes, the target in a container under it.
        stretch = PieceObject("Stretch");
        const auto container = Child(stretch, "Container");
        const auto object = Child(container, "Target", Vector3(0, 1, 14));
        target = Add<StrikeProbe>(object);
        pose.position = Vector3(0, 1, 10);
    }
    // A lunge pushed on the machine and run until it hands over.
    void Lunge() {
        machine->ForceRequest(sr::New<TargetLungeState>(motion, hero, target));
        Step();
        ToTheEnd();
    }
    void ToTheEnd() {
        for (int i = 0; i < 20 && TopName() == "TargetLungeState" && machine->GetPending() == nullptr; ++i) Step();
    }
    sr::Ref<OrvanEngine::GameObject> stretch;
    sr::Ref<StrikeProbe> target;
};

TEST_F(CharacterLungeTest, AStruckTargetIsToldAndCountedThenTheHeroRebounds) {
    EXPECT_TRUE(MethodsFoundByName(StrikeProbe::StaticClass(), {MessageReceiver("OnStruck")}));
    Lunge();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"OnStruck"}));
    EXPECT_EQ(tape->Count("EnemyContact"), 1);
    EXPECT_EQ(PendingName(), "TargetReboundState");
    EXPECT_TRUE(tracking->collisionsEnabled);
}

TEST_F(CharacterLungeTest, ATargetGoneDuringTheLungeEndsInAReboundWithoutAStrikeOrAContact) {
    machine->ForceRequest(sr::New<TargetLungeState>(motion, hero, target));
    Step();
    EXPECT_FALSE(tracking->collisionsEnabled) << "no contacts in the lunge";
    OrvanEngine::Object::DestroyImmediate(target->get_gameObject());
    ToTheEnd();
    EXPECT_EQ(tape->Count("EnemyContact"), 0);
    EXPECT_EQ(PendingName(), "TargetReboundState");
}

TEST_F(CharacterLungeTest, ATargetThatCannotBeStruckKillsTheHeroUnlessAnEffectProtectsHim) {
    target->targetable = false;
    Lunge();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"OnTargetStruck"}));
    EXPECT_EQ(PendingName(), "CrashState");
    EXPECT_EQ(tape->Count("EnemyContact"), 0);

    target->heard.clear();
    Add<Game::MarkerEventState>(Make("Marker"))->IsActive = true;
    Lunge();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"OnStruck"}));
    EXPECT_EQ(tape->Count("EnemyContact"), 1);
    EXPECT_EQ(PendingName(), "TargetReboundState");
    EXPECT_GE(tracking->runResets, 1);
}

TEST_F(CharacterLungeTest, TheReboundLandsOnTheNearestSplineOfTheStretchAndRisesThreeTimesItsCurveStraightUp) {
    // Tilt the hero: the rise stays on the world's vertical.
    pose.rotation = OrvanEngine::Quaternion::Euler(0, 0, 30);
    pose.position = Vector3(1.8f, 2, 5);
    machine->ForceRequest(sr::New<TargetReboundState>(motion, hero, target));
    Step();
    // The lanes stand at x = -2, 0, 2: the one at 2 is nearest.
    ASSERT_NE(tracker->get_Spline(), nullptr);
    EXPECT_EQ(tracker->get_Spline()->get_transform()->get_parent()->get_parent().get(), stretch->get_transform().get());
    EXPECT_NEAR(tracker->get_Pose().position.x, 2.f, 1e-4f);
    const Game::TransformPose base = tracker->get_Pose();
    EXPECT_NEAR(pose.position.y - base.position.y, 3.f * motion->get_Value(), 0.2f);
    EXPECT_GT(motion->get_Value(), 0.f);
}

TEST_F(CharacterLungeTest, AChainTargetStartsTheNextLungeOnlyFromTheBouncesApexOn) {
    auto track = Add<Game::Track>(Make("Targeting"));
    auto chained = Add<StrikeProbe>(Child(stretch, "Next", Vector3(0, 1, 30)));
    track->RegisterEnemy(chained);
    track->BuildTargets();
    (*track->Targets)[0]->Active = true;
    machine->ForceRequest(sr::New<TargetReboundState>(motion, hero, target));
    Step();
    track->SetChainTarget(0, 0);
    for (int i = 0; i < 20 && motion->ArcProgress() < 0.5f; ++i) {
        EXPECT_EQ(PendingName(), "none") << "before the apex it waits";
        Step();
        if (motion->ArcProgress() < 0.5f) EXPECT_TRUE(track->HasChainTarget);
    }
    EXPECT_EQ(PendingName(), "TargetLungeState");
    EXPECT_FALSE(track->HasChainTarget);
}

}  // namespace
}  // namespace gametest::lunge
