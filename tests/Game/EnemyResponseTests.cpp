// The enemies' contact responses by the hero's action state, rings, grace
// and power states, and their groups.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/TargetLungeState.h"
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

class EnemyResponseTest : public GameTest {};

TEST_F(EnemyResponseTest, EachEnemyAnswersByGraceActionStateRingsAndPowerStates) {
    auto leaping = Add<Game::LeapingEnemy>(Make("Leaping"));
    auto stepping = Add<Game::SteppingEnemy>(Make("Stepping"));
    auto spiked = Add<Game::SpikedEnemy>(Make("Spiked"));
    auto marker = Add<Game::MarkerEventState>(Make("Powers"));  // disabled: only its flag is read
    const sr::Ref<System::Object> jump = sr::New<Game::JumpState>();
    const sr::Ref<System::Object> roll = sr::New<Game::RollState>();
    const sr::Ref<System::Object> lunge = sr::New<Game::TargetLungeState>();
    const sr::Ref<System::Object> running = sr::New<Game::RunState>();
    const sr::Ref<System::Object> zoneRun = sr::New<Game::ZoneRunState>();
    const sr::Ref<System::Object> forcedRoll = sr::New<Game::ForcedRollState>();
    struct Case {
        const char* name;
        sr::Ref<System::Object> state;
        bool rings, grace, power;
        HitResponseKind leaping, stepping, spiked;
    };
    using K = HitResponseKind;
    const std::vector<Case> cases = {
        {"grace, even when breaking", roll, false, true, false, K::NoHit, K::NoHit, K::NoHit},
        {"jumping without rings", jump, false, false, false, K::Defeat, K::Defeat, K::Fatal},
        {"jumping with rings", jump, true, false, false, K::Defeat, K::Defeat, K::Stumble},
        {"lunging without rings", lunge, false, false, false, K::Defeat, K::Defeat, K::Fatal},
        {"rolling", roll, false, false, false, K::Defeat, K::Defeat, K::Defeat},
        {"rolling as the track forces", forcedRoll, false, false, false, K::Fatal, K::Fatal, K::Fatal},
        {"running with rings", running, true, false, false, K::Stumble, K::Stumble, K::Stumble},
        {"running without rings", running, false, false, false, K::Fatal, K::Fatal, K::Fatal},
        {"running in a zone", zoneRun, false, false, false, K::Fatal, K::Fatal, K::Fatal},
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
