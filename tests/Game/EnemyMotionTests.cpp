// The enemies on the move: the shared beat, the stepping enemies' lanes
// and their turn back once asleep, the leaping enemy's arc and its
// airborne count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Enemies/EnemyBeatClock.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/Framework/GameFlowManager.h"
#include "Game/Track/Track.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

class EnemyMotionTest : public TrackTest {
protected:
    // Three lanes along +z at x = 2, 0, -2 (lanes 0, 1, 2).
    void SetUp() override {
        TrackTest::SetUp();
        piece = PieceObject("Piece", 200.f);
        lanes = piece->GetComponentsInChildren<Game::Spline>();
    }
    sr::Ref<Game::Spline> Lane(int i) { return (*lanes)[i]; }
    template<class T>
    sr::Ref<T> EnemyOn(int lane, float z) {
        auto enemy = Add<T>(Make("Enemy"));
        enemy->get_transform()->set_position(Vector3(2.f - 2.f * lane, 0, z));
        return enemy;
    }

    sr::Ref<OrvanEngine::GameObject> piece;
    sr::Ref<sr::Array<sr::Ref<Game::Spline>>> lanes;
};

TEST_F(EnemyMotionTest, TheBeatClockWarnsHalfASecondBeforeEachTwoSecondBeat) {
    auto clock = Add<Game::EnemyBeatClock>(Make("Beat"));
    std::vector<float> warnings, beats;
    for (int i = 1; i <= 28; ++i) {
        clock->Tick(0.25f);
        if (clock->get_Warning()) warnings.push_back(i * 0.25f);
        if (clock->get_Beat()) beats.push_back(i * 0.25f);
    }
    EXPECT_EQ(warnings, (std::vector<float>{1.5f, 3.5f, 5.5f}));
    EXPECT_EQ(beats, (std::vector<float>{2.f, 4.f, 6.f}));
}

TEST_F(EnemyMotionTest, AStepperShuttlesBetweenTheOuterAndTheMiddleLaneAndTakesItsTargetPastHalfAStep) {
    struct Case {
        int mode, start;
        std::vector<int> visits;
    };
    for (const Case& c : {Case{1, 0, {1, 2, 1, 2}}, Case{2, 2, {1, 0, 1, 0}}}) {
        Add<Game::EnemyBeatClock>(Make("Beat"));
        auto enemy = EnemyOn<Game::SteppingEnemy>(c.start, 5.f);
        enemy->moveDuration = 1.f;
        enemy->Init(nullptr, Lane(c.start), c.mode);
        ASSERT_EQ(enemy->get_Lane(), c.start);
        std::vector<int> visits;
        float previousX = enemy->get_transform()->get_position().x;
        for (int frame = 0; frame < 120 && visits.size() < c.visits.size(); ++frame) {
            const int before = enemy->get_Lane();
            Frame(0.1);
            const float x = enemy->get_transform()->get_position().x;
            if (enemy->get_Lane() != before) {
                visits.push_back(enemy->get_Lane());
                const float fromX = 2.f - 2.f * before, toX = 2.f - 2.f * enemy->get_Lane();
                const auto progress = [&](float at) { return (at - fromX) / (toX - fromX); };
                EXPECT_GT(progress(x), 0.5f) << "switched early";
                EXPECT_LE(progress(previousX), 0.5f + 1e-4f) << "switched late";
            }
            previousX = x;
        }
        EXPECT_EQ(visits, c.visits) << "mode " << c.mode;
        OrvanEngine::Object::DestroyImmediate(enemy->get_gameObject());
    }
}

TEST_F(EnemyMotionTest, ModeFourStandsStillAndASleepingSpikedEnemyTurnsBackInAFractionOfASecond) {
    Add<Game::EnemyBeatClock>(Make("Beat"));
    auto still = EnemyOn<Game::SteppingEnemy>(0, 5.f);
    still->moveDuration = 0.5f;
    still->Init(nullptr, Lane(0), Game::LaneSteppingEnemy::kStandStill);
    auto spiked = EnemyOn<Game::SpikedEnemy>(1, 8.f);
    spiked->Init(nullptr, Lane(1), 0);
    spiked->SetAwake(false, false);
    int frames = 0;
    while (!spiked->hasTurnedBack && frames < 20) {
        Frame(0.1);
        ++frames;
    }
    EXPECT_LE(frames, 7);
    const Quaternion back = Quaternion::AngleAxis(180.f, Vector3::get_up());
    EXPECT_LT(Quaternion::Angle(spiked->get_transform()->get_rotation(), back), 5.f);
    Frames(60);
    EXPECT_EQ(still->get_Lane(), 0);
    EXPECT_FLOAT_EQ(still->get_transform()->get_position().x, 2.f);
    EXPECT_EQ(spiked->get_Lane(), 1) << "asleep it never steps";
    EXPECT_LT(Quaternion::Angle(spiked->get_transform()->get_rotation(), back), 5.f) << "and stays turned";
}

class LeapingEnemyTest : public EnemyMotionTest {
protected:
    void SetUp() override {
        EnemyMotionTest::SetUp();
        track = Add<Game::Track>(Make("Track"));
        track->set_enabled(false);
        flow = Add<Game::GameFlowManager>(Make("Flow"));
        hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
        hero->set_enabled(false);
        hero->tracker = sr::New<Game::SplineTracker>(Lane(1), 0.f, 0.f);
        Game::PlayerCharacter::set_SplineTracker(hero);
    }
    sr::Ref<Game::LeapingEnemy> Leaper(float at) {
        auto leaper = EnemyOn<Game::LeapingEnemy>(1, at);
        leaper->distance = at;
        leaper->Init(nullptr, Lane(1), 2);
        return leaper;
    }

    sr::Ref<Game::Track> track;
    sr::Ref<Game::GameFlowManager> flow;
    sr::Ref<Game::CharacterSplineTracker> hero;
};

TEST_F(LeapingEnemyTest, ItIsTargetableOnTheTrackMidLeapAndAtTheWaterLevelAtEitherEnd) {
    auto leaper = Leaper(50.f);
    Frame();
    ASSERT_NE(leaper->leapTracker, nullptr);
    // Without curves the tilt runs from -90 to 90 degrees: at either end the
    // offset lies flat at the water level, mid-leap it points up, scaled.
    const float tilted = 5.f * std::cos(33.75f * 3.14159265f / 180.f) * 0.6f;
    struct Case {
        float at;
        bool targetable;
        float height;
    };
    for (const Case& c : {Case{0.f, false, -29.f}, Case{0.7f, false, NAN}, Case{0.75f, true, tilted},
                          Case{1.f, true, 3.f}, Case{1.25f, true, tilted}, Case{2.f, false, -29.f}}) {
        leaper->elapsed = c.at;
        leaper->PlaceInLeap();
        EXPECT_EQ(leaper->isTargetableNow, c.targetable) << c.at;
        if (!std::isnan(c.height)) EXPECT_NEAR(leaper->get_transform()->get_position().y, c.height, 1e-3f) << c.at;
    }
}

TEST_F(LeapingEnemyTest, ItLeapsOnlyInARunAndCountsAsAirborneOncePerLeap) {
    SetTutorialInPlay(true);  // in the tutorial it leaps again and again
    auto leaper = Leaper(20.f);
    Frames(30);
    EXPECT_FALSE(leaper->isLeaping) << "the menu is no place to leap";
    EXPECT_EQ(track->GetEngagedEnemies(), 0);

    flow->currentState = Game::GameFlowState::Playing;
    std::vector<int> counts;
    for (int frame = 0; frame < 45; ++frame) {
        Frame(0.1);
        if (counts.empty() || counts.back() != track->GetEngagedEnemies()) counts.push_back(track->GetEngagedEnemies());
    }
    EXPECT_EQ(counts, (std::vector<int>{1})) << "leap after leap, never counted twice";
    hero->set_TrackDistance(31.f);  // more than 10 past it
    Frame(0.1);
    EXPECT_EQ(track->GetEngagedEnemies(), 0);
    int most = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frame(0.1);
        most = std::max(most, track->GetEngagedEnemies());
    }
    EXPECT_EQ(most, 1) << "each new leap counts once, and is let go at once";
    leaper->Despawn();
    EXPECT_EQ(track->GetEngagedEnemies(), 0);
    EXPECT_FALSE(leaper->isCountedAirborne);
}

}  // namespace
}  // namespace gametest
