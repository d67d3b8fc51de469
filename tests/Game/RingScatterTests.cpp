// The rings lost at a hit: how many fly, which group a hit takes, how long
// they show, the tutorial's backward push and the physics rings' bounces.
#include <gtest/gtest.h>

#include "Game/Hero/PlayerCharacter.h"
#include "Game/Rings/RingScatter.h"
#include "Game/Rings/RingScatterManager.h"
#include "Game/Rings/RigidbodyScatterBody.h"
#include "Game/Progress/RunStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace {

using Game::KinematicScatterBody;
using Game::RigidbodyScatterBody;
using Game::RingGroup;
using Game::RingScatterManager;
using Game::RunStats;
using Game::ScatterGroup;
using OrvanEngine::Vector3;

class RingScatterTest : public gametest::GameTest {
protected:
    void SetUp() override {
        // The hero's launch part, 1 above the origin.
        sr::Ref<OrvanEngine::GameObject> part = Make("HeroRig");
        part->get_transform()->set_position(Vector3(0, 1, 0));
        Game::PlayerCharacter::TransformsByName = Game::PlayerCharacter::TransformMap::New();
        Game::PlayerCharacter::TransformsByName->Add(sr::Str("HeroRig"), part->get_transform());
        host = Make("Rings");
        Add<Game::RingGroupManager>(host);
        host->SetActive(false);
        scatter = Add<RingScatterManager>(host);
        scatter->launchPartName = sr::Str("HeroRig");
        Add<RunStats>(host);
        host->SetActive(true);
    }
    sr::Ref<ScatterGroup> Group(int32_t i) { return (*scatter->scatterGroups)[i]; }
    static void Hit(int32_t held) {
        RunStats::ringsHeld = held;
        Game::EventBus::Send<Game::Events::HeroHit>();
    }

    sr::Ref<OrvanEngine::GameObject> host;
    sr::Ref<RingScatterManager> scatter;
};

TEST_F(RingScatterTest, AHitScattersTheHeldRingsUpToTwentyAndNothingWithoutRings) {
    ASSERT_EQ(scatter->scatterGroups->Length(), 3);
    Hit(0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(Group(i)->Has(ScatterGroup::kActive));
    Hit(50);
    EXPECT_EQ(RunStats::get_CounterH(), 0);  // the run statistics ran after the scatter
    sr::Ref<RingGroup> rings = Group(0)->ringGroup;
    EXPECT_TRUE(Group(0)->Has(ScatterGroup::kActive));
    EXPECT_EQ(rings->ringCount, 20);
    // Drawn wherever they are, never pulled in nor reported as a line.
    EXPECT_TRUE(rings->Has(RingGroup::kReserved));
    EXPECT_FALSE(rings->Has(RingGroup::kMagnet));
    EXPECT_FALSE(rings->Has(RingGroup::kTrackLine));
    EXPECT_EQ(rings->GetRing(0)->position, Vector3(0, 1, 0));  // from the hero's part
}

TEST_F(RingScatterTest, AFourthHitWhileAllThreeFlyTakesTheOldestGroup) {
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scatter->ChooseGroup().get(), Group(i).get());
        scatter->Scatter(scatter->ChooseGroup(), 5);
        scatter->StepGroups(0.5f);
    }
    EXPECT_EQ(scatter->ChooseGroup().get(), Group(0).get());
    EXPECT_EQ(scatter->Scatter(scatter->ChooseGroup(), 3), 3);
    EXPECT_EQ(Group(0)->ringGroup->ringCount, 3);
    EXPECT_EQ(Group(0)->elapsed, 0.f);
}

TEST_F(RingScatterTest, RingsVanishAfterThreeSecondsButStayWhileFrozen) {
    scatter->Scatter(Group(0), 10);
    for (int i = 0; i < 6; ++i) scatter->StepGroups(0.5f);  // 3.0 s: not yet past
    EXPECT_TRUE(Group(0)->Has(ScatterGroup::kActive));
    Game::EventBus::Send<Game::Events::HeroStateExited>();
    scatter->StepGroups(2.f);
    EXPECT_EQ(Group(0)->ringGroup->ringCount, 10);
    Game::EventBus::Send<Game::Events::RunStarted>();
    scatter->StepGroups(0.1f);
    EXPECT_FALSE(Group(0)->Has(ScatterGroup::kActive));
    EXPECT_EQ(Group(0)->ringGroup->ringCount, 0);
    EXPECT_FALSE(Group(0)->ringGroup->GetRing(0)->active);
}

TEST_F(RingScatterTest, ReversedRingsFlyBackAtAThirdOfThePush) {
    auto body = sr::New<KinematicScatterBody>(Make("Group"));
    body->partName = sr::Str("HeroRig");
    for (bool reversed : {false, true}) {
        body->reversed = reversed;
        body->Launch(0.f, Vector3::get_forward());
        const float push = reversed ? -0.3f * KinematicScatterBody::kPush : KinematicScatterBody::kPush;
        EXPECT_GE(body->velocity.z, push - 3.f) << reversed;
        EXPECT_LE(body->velocity.z, push + 3.f) << reversed;
        EXPECT_GE(body->velocity.y, 7.f);
    }
}

TEST_F(RingScatterTest, APhysicsRingBouncesLowerAtEachLandingOnTheRingFloor) {
    auto body = sr::New<RigidbodyScatterBody>();
    body->bounce = RigidbodyScatterBody::kFirstBounce;
    EXPECT_EQ(body->Land(0), 0.f);  // not the ring floor
    for (float expected : {7.7f, 7.4f, 7.1f, 6.8f, 6.5f}) EXPECT_NEAR(body->Land(19), expected, 1e-5f);
}

TEST_F(RingScatterTest, ItsHandlersAreFoundByName) {
    using namespace gametest;
    EXPECT_TRUE(MethodsFoundByName(scatter->GetClass(), {BusHandler("HeroHit"), BusHandler("RunStarted"),
                                                         BusHandler("HeroStateExited")}));
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<KinematicScatterBody>(),
                                   {BusHandler("TutorialStepStarted"), BusHandler("RunStarted"),
                                    BusHandler("HeroStateExited")}));
}

}  // namespace
