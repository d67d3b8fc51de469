// What other code reads of the spiked enemy: its height, its centre, its
// lane and spline, its two settings, and its collider switches.
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Track/Spline.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest::spiked {
namespace {

using Game::SpikedEnemy;
using OrvanEngine::BoxCollider;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

class SpikedEnemyQueries : public GameFrameTest {
protected:
    sr::Ref<SpikedEnemy> MakeEnemy(const char* name = "Spiked") { return Add<SpikedEnemy>(Make(name)); }
    sr::Ref<BoxCollider> ChildCollider(const sr::Ref<SpikedEnemy>& enemy, const char* name) {
        sr::Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(enemy->get_transform());
        return Add<BoxCollider>(child);
    }
};

TEST_F(SpikedEnemyQueries, ANeverPlacedEnemyAnswersItsConstructionValues) {
    const sr::Ref<SpikedEnemy> enemy = MakeEnemy();
    EXPECT_EQ(enemy->get_Lane(), 1);
    EXPECT_FALSE(enemy->get_HasSpline());
    EXPECT_EQ(enemy->GetSpline().get(), nullptr);
    EXPECT_FALSE(enemy->get_IsSpecialTarget());
    EXPECT_EQ(enemy->get_SettingA(), 4.5f);
    EXPECT_EQ(enemy->get_SettingB(), 20.f);
}

TEST_F(SpikedEnemyQueries, TheHeightIsItsOwnColliderScaledAndNoColliderIsAnError) {
    const sr::Ref<SpikedEnemy> enemy = MakeEnemy();
    EXPECT_THROW(enemy->GetHeight(), sr::Error<System::NullReferenceException>);
    ChildCollider(enemy, "Child")->set_size(Vector3(1, 5, 1));  // a child's collider is not its own
    EXPECT_THROW(enemy->GetHeight(), sr::Error<System::NullReferenceException>);
    Add<BoxCollider>(enemy->get_gameObject())->set_size(Vector3(1, 1, 1));
    enemy->get_transform()->set_localScale(Vector3(1, 2, 1));
    EXPECT_NEAR(enemy->GetHeight(), 2.f, 1e-5f);
}

TEST_F(SpikedEnemyQueries, TheCentreLiesHalfAUnitAboveAlongWorldUpHoweverItIsTurned) {
    const sr::Ref<SpikedEnemy> enemy = MakeEnemy();
    enemy->get_transform()->set_position(Vector3(3, 1, -2));
    enemy->get_transform()->set_rotation(OrvanEngine::Quaternion::Euler(90, 0, 0));
    const Vector3 centre = enemy->GetCentre();
    EXPECT_NEAR(centre.x, 3.f, 1e-5f);
    EXPECT_NEAR(centre.y, 1.5f, 1e-5f);
    EXPECT_NEAR(centre.z, -2.f, 1e-5f);
}

TEST_F(SpikedEnemyQueries, TheSwitchesReachTheActiveCollidersUnderItAndRememberNothing) {
    const sr::Ref<SpikedEnemy> enemy = MakeEnemy();
    const sr::Ref<BoxCollider> own = Add<BoxCollider>(enemy->get_gameObject());
    const sr::Ref<BoxCollider> child = ChildCollider(enemy, "Child");
    const sr::Ref<BoxCollider> hidden = ChildCollider(enemy, "Hidden");
    hidden->get_gameObject()->SetActive(false);
    child->set_enabled(false);  // switched off by other code

    enemy->EnableColliders();
    EXPECT_FALSE(enemy->collidersOff);
    EXPECT_TRUE(own->get_enabled());
    EXPECT_TRUE(child->get_enabled());
    hidden->set_enabled(false);
    enemy->EnableColliders();
    EXPECT_FALSE(hidden->get_enabled());  // an inactive child keeps its state

    enemy->DisableColliders();
    EXPECT_TRUE(enemy->collidersOff);
    EXPECT_FALSE(own->get_enabled());
    EXPECT_FALSE(child->get_enabled());
    hidden->set_enabled(true);
    enemy->DisableColliders();
    EXPECT_TRUE(hidden->get_enabled());

    // Without colliders only the flag changes.
    const sr::Ref<SpikedEnemy> bare = MakeEnemy("Bare");
    bare->DisableColliders();
    EXPECT_TRUE(bare->collidersOff);
    bare->EnableColliders();
    EXPECT_FALSE(bare->collidersOff);
}

TEST_F(SpikedEnemyQueries, BeforeItWakesTheCentreAndTheSwitchesFailAfterTheFlag) {
    sr::Ref<GameObject> object = Make("Asleep");
    object->SetActive(false);
    const sr::Ref<SpikedEnemy> enemy = Add<SpikedEnemy>(object);
    EXPECT_THROW(enemy->GetCentre(), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(enemy->DisableColliders(), sr::Error<System::NullReferenceException>);
    EXPECT_TRUE(enemy->collidersOff);
}

TEST_F(SpikedEnemyQueries, ADestroyedLaneSplineIsNoSplineWhileTheStoredReferenceStays) {
    const sr::Ref<SpikedEnemy> enemy = MakeEnemy();
    const sr::Ref<Game::Spline> lane = Add<Game::Spline>(Make("Lane"));
    enemy->spline = lane;
    EXPECT_TRUE(enemy->get_HasSpline());
    OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(lane->get_gameObject()));
    Frame();
    EXPECT_FALSE(enemy->get_HasSpline());
    EXPECT_EQ(enemy->GetSpline().get(), lane.get());
}

}  // namespace
}  // namespace gametest::spiked
