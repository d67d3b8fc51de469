// Lock-on over frames: which enemies ahead stay locked in and out of chain
// mode, the announcement and appearance of a new lock, the reticules drawn,
// the walls that block the sight, the slow motion a lock asks for and the
// events that switch targeting.
#include <string>
#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackGenerator.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::EventBus;
using Game::Enemy;
using Game::Track;
using OrvanEngine::Vector3;

// Counts the new locks.
class AcquireCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AcquireCounter, OrvanEngine::ScriptBehaviour);

public:
    int32_t acquired = 0;
    void OnTargetAcquired() { ++acquired; }
    SR_METHOD(OnTargetAcquired);
};

class TrackLockOnTest : TestClassesOf<AcquireCounter>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        track = Add<Track>(Make("Track"));
        tracking = Add<Game::CharacterSplineTracker>(Make("Tracking"));
        // A passive hero: the test sets his tracker, no run start resets it.
        EventBus::Unlisten<Game::Events::RunStarted>(tracking);
        tracking->tracker = sr::New<Game::SplineTracker>();
        tracking->tracker->set_Speed(10.f);
        Game::PlayerCharacter::set_SplineTracker(tracking);
        counter = Add<AcquireCounter>(Make("Counter"));
        EventBus::Listen<Game::Events::TargetAcquired>(counter);
        Frame();  // Start
        EventBus::Send<Game::Events::RunStarted>();  // ready
    }
    void TearDown() override {
        EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    // An enemy ahead along z at a lane (lanes two apart), a metre up.
    sr::Ref<Enemy> PlaceEnemy(float ahead, int32_t lane = 1) {
        sr::Ref<OrvanEngine::GameObject> object = Make("Enemy");
        object->get_transform()->set_position(Vector3(2.f * static_cast<float>(lane - 1), 1, ahead));
        auto enemy = Add<Enemy>(object);
        enemy->distance = ahead;
        enemy->lane = lane;
        track->RegisterEnemy(enemy);
        return enemy;
    }
    void Begin() {
        track->BuildTargets();
        track->BeginTargeting();
    }
    std::vector<bool> Locks() {
        std::vector<bool> locks;
        for (int32_t i = 0; i < track->get_Targets()->Length(); ++i) locks.push_back((*track->get_Targets())[i]->Active);
        return locks;
    }

    sr::Ref<Track> track;
    sr::Ref<Game::CharacterSplineTracker> tracking;
    sr::Ref<AcquireCounter> counter;
};

TEST_F(TrackLockOnTest, OnlyTheNearestLocksOutsideChainModeAndChainsKeepWhatIsWithinAUnitOfIt) {
    struct Case {
        bool chain;
        std::vector<float> ahead;
        std::vector<int32_t> lanes;
        std::vector<bool> locks;
    };
    const Case cases[] = {
        {false, {5, 5, 8}, {1, 1, 1}, {true, false, false}},      // equally far: the first
        {false, {9, 4, 6}, {1, 0, 1}, {false, false, true}},      // another lane never locks
        {true, {5, 5.5f, 6.5f}, {1, 1, 1}, {true, true, false}},  // within a unit of the nearest
        {true, {9, 4, 6}, {1, 0, 1}, {false, true, false}},       // chains cross lanes
        {false, {-1, 13, 3}, {1, 1, 1}, {false, false, true}},    // behind, and 1.3 s ahead at 10/s
    };
    for (const Case& c : cases) {
        EventBus::Send<Game::Events::RunStarted>();
        for (size_t i = 0; i < c.ahead.size(); ++i) PlaceEnemy(c.ahead[i], c.lanes[i]);
        Begin();
        if (c.chain) track->EnableChain();
        Frame();
        EXPECT_EQ(Locks(), c.locks) << c.chain << " " << c.ahead[0];
    }
    // A marker event drops every lock.
    auto marker = Add<Game::MarkerEventState>(Make("Marker"));
    marker->IsActive = true;
    Frame();
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false}));
}

TEST_F(TrackLockOnTest, ANewLockIsAnnouncedOnceAndAppearsFromItsStartSize) {
    track->SkipAppearAnimation = false;
    PlaceEnemy(5);
    Begin();
    Frame();
    sr::Ref<Game::TrackTarget> record = (*track->get_Targets())[0];
    ASSERT_TRUE(record->Active);
    EXPECT_EQ(counter->acquired, 1);
    EXPECT_FLOAT_EQ(record->OuterSize, 30.f);
    EXPECT_FLOAT_EQ(record->InnerSize, 60.f);
    EXPECT_FLOAT_EQ(record->Alpha, 0.f);
    Frames(3);
    EXPECT_EQ(counter->acquired, 1);
    EXPECT_NEAR(record->Age, 0.3f, 1e-3f);
    EXPECT_NEAR(record->OuterSize, 19.f, 1e-2f);
    EXPECT_NEAR(record->Alpha, 0.5f, 1e-3f);
    Frames(4);
    EXPECT_FLOAT_EQ(record->OuterSize, 8.f);
    EXPECT_FLOAT_EQ(record->InnerSize, 8.f);
    EXPECT_FLOAT_EQ(record->Alpha, 1.f);

    // Each lock draws the reticule mesh twice a frame.
    track->ReticuleMesh = sr::New<OrvanEngine::Mesh>();
    IntermediateRendererList& drawn = GetCullingScene().GetGlobalIntermediateRenderers();
    const int before = drawn.GetCount();
    Frame();
    EXPECT_EQ(drawn.GetCount(), before + 2);
    GetCullingScene().ClearIntermediateRenderers(0);
}

TEST_F(TrackLockOnTest, AWallOnTheSightLayerBlocksTheLock) {
    PlaceEnemy(6);
    sr::Ref<OrvanEngine::GameObject> wall = Make("Wall");
    wall->set_layer(15);
    wall->get_transform()->set_position(Vector3(0, 1, 3));
    auto box = OrvanEngine::GameObject::As<OrvanEngine::BoxCollider>(wall->AddComponent(sr::Str("BoxCollider")));
    box->set_size(Vector3(8, 4, 0.5f));
    Begin();
    Frame();
    EXPECT_EQ(Locks(), (std::vector<bool>{false}));
    wall->set_layer(0);
    Frame();
    EXPECT_EQ(Locks(), (std::vector<bool>{true}));
}

TEST_F(TrackLockOnTest, ASlowMotionLockSlowsTimeToItsFloorInAThirdOfASecondAndBack) {
    SetTutorialInPlay(false);
    tracking->activeSegment = true;
    sr::Ref<Enemy> enemy = PlaceEnemy(8);
    enemy->wantsSlowMotion = true;
    Begin();
    Frame();
    EXPECT_NEAR(track->TimeFactor, 1.f - 0.7f / 3.f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(track->TimeFactor, 0.3f, 1e-3f);
    EXPECT_NEAR(Game::TimeScaleControl::factor3, 0.3f, 1e-3f);
    Frame();
    EXPECT_NEAR(track->TimeFactor, 0.3f, 1e-3f);  // its floor
    enemy->wantsSlowMotion = false;
    Frames(3);
    EXPECT_NEAR(track->TimeFactor, 1.f, 1e-3f);
}

TEST_F(TrackLockOnTest, TheHerosEventsSwitchTargetingAndTheRunsStartResetsIt) {
    PlaceEnemy(5);
    Begin();
    track->EngageEnemy();
    EventBus::Send<Game::Events::PlayerDown>();
    EXPECT_FALSE(track->get_IsTargeting());
    EventBus::Send<Game::Events::PlayerRestored>();
    EXPECT_TRUE(track->get_IsTargeting());
    track->EnableChain();
    EventBus::Send<Game::Events::RunStarted>();
    EXPECT_FALSE(track->get_IsTargeting());
    EXPECT_FALSE(track->ChainMode);
    EXPECT_EQ(track->GetEngagedEnemies(), 0);
    EXPECT_EQ(track->Enemies->get_Count(), 0);
    EventBus::Send<Game::Events::CharacterRunReset>();
    EXPECT_TRUE(track->get_IsTargeting());
    std::vector<NamedMethod> methods;
    for (std::string_view e : {Game::EventName(Game::Events::GameFlowStateSettled), Game::EventName(Game::Events::RunStarted), Game::EventName(Game::Events::RebuildTrackAhead),
                               Game::EventName(Game::Events::PlayerRestored), Game::EventName(Game::Events::PlayerDown), Game::EventName(Game::Events::CharacterRunReset)})
        EXPECT_TRUE(MethodsFoundByName(Track::StaticClass(), {BusHandler(std::string(e))}));
}

// What the enemy placement reads: the enemy triggers of the hero's track in
// the range whose objects still stand and carry an enemy, in track order.
TEST_F(TrackLockOnTest, CollectEnemiesTakesTheStandingEnemiesOfTheHerosTrackInTheRange) {
    EXPECT_EQ(track->CollectEnemies(0, 100)->get_Count(), 0) << "no track";
    tracking->generator = Add<Game::TrackGenerator>(Make("Generator"));
    tracking->generator->Triggers = sr::New<Game::TrackTriggerList>();
    const auto lay = [&](int32_t kind, float at, bool withEnemy) {
        sr::Ref<OrvanEngine::GameObject> object = Make("Placed");
        sr::Ref<Enemy> enemy = withEnemy ? Add<Enemy>(object) : nullptr;
        tracking->generator->Triggers->Add(sr::New<Game::ObjectTrigger>(kind, Game::TrackSide::Middle, object),
                                           sr::Str("t"), nullptr, at);
        return enemy;
    };
    const sr::Ref<Enemy> later = lay(2, 20, true);  // a second kind of enemy
    const sr::Ref<Enemy> first = lay(1, 10, true);
    lay(8, 12, true);    // a pickup's trigger
    lay(1, 14, false);   // no enemy on the object
    lay(4, 16, true)->get_gameObject()->SetActive(false);  // gone
    lay(1, 40, true);    // beyond the range
    const sr::Ref<Enemy::EnemyList> found = track->CollectEnemies(5, 30);
    ASSERT_EQ(found->get_Count(), 2);
    EXPECT_EQ((*found)[0].get(), first.get());
    EXPECT_EQ((*found)[1].get(), later.get());
}

}  // namespace
}  // namespace gametest
