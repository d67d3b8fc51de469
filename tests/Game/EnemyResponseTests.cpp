// The enemies' contact responses by the hero's action state, rings, grace
// and power states, and their groups.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::HitResponseKind;

// Stand-ins for the hero's action states, named as the responses know them.
class LaneDodgeState : public System::Object {
    SR_CLASS(LaneDodgeState, System::Object);
};
class HazardPassState : public System::Object {
    SR_CLASS(HazardPassState, System::Object);
};

class EnemyResponseTest : TestClassesOf<LaneDodgeState, HazardPassState>, public GameTest {};

TEST_F(EnemyResponseTest, EachEnemyAnswersByGraceActionStateRingsAndPowerStates) {
    auto leaping = Add<Game::LeapingEnemy>(Make("Leaping"));
    auto stepping = Add<Game::SteppingEnemy>(Make("Stepping"));
    auto spiked = Add<Game::SpikedEnemy>(Make("Spiked"));
    auto marker = Add<Game::MarkerEventState>(Make("Powers"));  // disabled: only its flag is read
    const sr::Ref<System::Object> dodge = sr::New<LaneDodgeState>();
    const sr::Ref<System::Object> pass = sr::New<HazardPassState>();
    const sr::Ref<System::Object> running = sr::New<System::Object>();
    struct Case {
        const char* name;
        sr::Ref<System::Object> state;
        bool rings, grace, power;
        HitResponseKind leaping, stepping, spiked;
    };
    using K = HitResponseKind;
    const std::vector<Case> cases = {
        {"grace, even when breaking", pass, false, true, false, K::NoHit, K::NoHit, K::NoHit},
        {"lane dodge without rings", dodge, false, false, false, K::Defeat, K::Defeat, K::Fatal},
        {"lane dodge with rings", dodge, true, false, false, K::Defeat, K::Defeat, K::Stumble},
        {"passing through", pass, false, false, false, K::Defeat, K::Defeat, K::Defeat},
        {"running with rings", running, true, false, false, K::Stumble, K::Stumble, K::Stumble},
        {"running without rings", running, false, false, false, K::Fatal, K::Fatal, K::Fatal},
        {"a power state", running, false, false, true, K::Defeat, K::Defeat, K::Defeat},
    };
    for (const Case& c : cases) {
        marker->IsActive = c.power;
        const float grace = c.grace ? 0.5f : 0.f;
        EXPECT_EQ(leaping->Resolve(c.state, c.rings, c.grace, grace), c.leaping) << c.name;
        EXPECT_EQ(stepping->Resolve(c.state, c.rings, c.grace, grace), c.stepping) << c.name;
        EXPECT_EQ(spiked->Resolve(c.state, c.rings, c.grace, grace), c.spiked) << c.name;
    }
    EXPECT_TRUE(leaping->get_IgnoresSweep());
    EXPECT_FALSE(spiked->get_IsTargetable());
}

TEST_F(EnemyResponseTest, LinkedEnemiesShareOneGroupThatStopsAsOne) {
    auto a = Add<Game::SteppingEnemy>(Make("A"));
    auto b = Add<Game::SteppingEnemy>(Make("B"));
    auto c = Add<Game::SpikedEnemy>(Make("C"));
    a->LinkGroup(b);
    c->LinkGroup(b);
    ASSERT_EQ(a->get_Group().get(), c->get_Group().get());
    std::vector<Game::Enemy*> members;
    for (const auto& member : *a->get_Group()) members.push_back(member.get());
    EXPECT_EQ(members, (std::vector<Game::Enemy*>{a.get(), b.get(), c.get()}));

    b->SetAwake(false, false);
    EXPECT_TRUE(a->get_IsAwake());
    c->SetAwake(false, true);
    EXPECT_FALSE(a->get_IsAwake());
    EXPECT_FALSE(b->get_IsAwake());
}

}  // namespace
}  // namespace gametest
