// The track's lock-on records as the hero's states read them: the nearest
// active target to a screen point, struck and inactive records passed over.
#include "Game/Track/Track.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::Track;
using OrvanEngine::Vector2;

using HeroLockOnTest = GameTest;

TEST_F(HeroLockOnTest, TheNearestActiveTargetWinsTheFirstOfEqualOnesAndStruckOnesNever) {
    auto track = Add<Track>(Make("Track"));
    EXPECT_EQ(Track::get_Instance().get(), track.get());
    EXPECT_EQ(track->FindNearestTarget(Vector2(0, 0)), nullptr);  // no records yet
    sr::Ref<OrvanEngine::Component> enemies[4];
    for (auto& enemy : enemies) {
        enemy = Make("Enemy")->get_transform();
        track->RegisterEnemy(enemy);
    }
    track->BeginTargeting();
    track->BuildTargets();
    EXPECT_FALSE(track->get_IsTargeting());  // a rebuild switches targeting off
    auto targets = track->get_Targets();
    ASSERT_EQ(targets->Length(), 4);
    EXPECT_EQ(track->FindNearestTarget(Vector2(0, 0)), nullptr);  // none active

    const Vector2 places[] = {Vector2(10, 0), Vector2(0, 10), Vector2(1, 1), Vector2(-10, 0)};
    for (int32_t i = 0; i < 4; ++i) {
        (*targets)[i]->Active = i != 2;  // the nearest one is not locked
        (*targets)[i]->ScreenPosition = places[i];
    }
    EXPECT_EQ(track->FindNearestTarget(Vector2(0, 0)).get(), enemies[0].get());  // 0 and 1 and 3 tie: the first
    EXPECT_EQ(track->FindNearestTarget(Vector2(-8, 0)).get(), enemies[3].get());
    track->MarkTargetStruck(enemies[3]);
    EXPECT_TRUE((*targets)[3]->Struck);
    EXPECT_EQ(track->FindNearestTarget(Vector2(-8, 0)).get(), enemies[1].get());
}

}  // namespace
}  // namespace gametest
