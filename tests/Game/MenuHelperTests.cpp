// The game's shared helpers and real-time timing: range maps and easing,
// the nearest point of a segment, bit counts, methods by name, hierarchy
// look-ups and version texts; the real-time delta, the millisecond step
// clock and the reachability answer.
#include <cmath>
#include <vector>

#include "Game/Framework/GameStatics.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Utilities/RealTimeStepClock.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::GameUtil;
using Game::VersionUtil;
using OrvanEngine::Vector3;

TEST(MenuHelpers, RangeMapsAndEasing) {
    struct Case {
        float got, want;
    };
    const Case cases[] = {
        {GameUtil::MapRangeClamped(5, 0, 10, 100, 0), 50},
        {GameUtil::MapRangeClamped(-1, 0, 10, 100, 0), 100},
        {GameUtil::MapRangeClamped(11, 0, 10, 100, 0), 0},
        {GameUtil::MapRangeClamped(7, 3, 3, 1, 2), 1},  // an empty source range
        {GameUtil::MapRange(20, 0, 10, 0, 1), 2},       // no clamp
        {GameUtil::EaseOutPower(5, 0, 10, 2), 0.75f},
        {GameUtil::EaseOutPower(-3, 0, 10, 2), 0},
        {GameUtil::EaseOutPower(13, 0, 10, 2), 1},
        {GameUtil::EaseOutPower(4, 4, 4, 2), 0},
        {GameUtil::MakeRangeMapping(0, 10, 0, 1)(15), 1},
        {GameUtil::MakeCappedRangeMapping(0, 10, 0, 1, -5)(10), 1},
        {GameUtil::MakeCappedRangeMapping(0, 10, 0, 1, -5)(10.001f), -5},
        {static_cast<float>(GameUtil::CountSetBits(-1)), 32},
        {static_cast<float>(GameUtil::CountSetBits(0x50000001)), 3},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(MenuHelpers, NearestOnSegmentStopsAtTheEnds) {
    const Vector3 start(1, 0, 0), along(1, 0, 0);
    const Game::SplineLocation behind = GameUtil::NearestOnSegment(start, along, 4, Vector3(-2, 3, 0));
    EXPECT_FLOAT_EQ(behind.Distance, 0);
    EXPECT_FLOAT_EQ(behind.SqrDistance, 18);  // 3² + 3² to the start
    const Game::SplineLocation beyond = GameUtil::NearestOnSegment(start, along, 4, Vector3(9, 0, 2));
    EXPECT_FLOAT_EQ(beyond.Distance, 4);
    EXPECT_FLOAT_EQ(beyond.SqrDistance, 16 + 4);
    const Game::SplineLocation inside = GameUtil::NearestOnSegment(start, along, 4, Vector3(3, 1, 0));
    EXPECT_FLOAT_EQ(inside.Distance, 2);
    EXPECT_FLOAT_EQ(inside.SqrDistance, 1);
}

TEST(MenuHelpers, RandomAroundStaysInItsSpreadAndAveragesMatch) {
    auto random = sr::New<System::Random>(7);
    for (int i = 0; i < 200; ++i) {
        const float value = GameUtil::RandomAround(*random, 2, 10, 3);
        EXPECT_GE(value, 7.f);
        EXPECT_LT(value, 13.f);
    }
    const Vector3 average = GameUtil::RunningAverage(Vector3(2, 2, 2), Vector3(6, 0, 2), 3);
    EXPECT_FLOAT_EQ(average.x, 3);
    EXPECT_FLOAT_EQ(average.y, 1.5f);
    EXPECT_FLOAT_EQ(average.z, 2);
}

TEST(MenuHelpers, VersionTexts) {
    VersionUtil::Numbers numbers;
    EXPECT_FALSE(VersionUtil::TryParseVersion(sr::Str("1.2"), numbers));
    EXPECT_EQ(numbers->Length(), 0);
    EXPECT_FALSE(VersionUtil::TryParseVersion(sr::Str("1.2.x"), numbers));
    EXPECT_EQ(numbers->Length(), 0);
    EXPECT_FALSE(VersionUtil::IsValidVersion(nullptr));
    ASSERT_TRUE(VersionUtil::TryParseVersion(sr::Str("01.2.3"), numbers));
    EXPECT_EQ(std::vector<int32_t>({(*numbers)[0], (*numbers)[1], (*numbers)[2]}), std::vector<int32_t>({1, 2, 3}));
    EXPECT_EQ(VersionUtil::FormatVersion(4, 10, 0)->ToUtf8(), "4.10.0");
    EXPECT_TRUE(VersionUtil::IsValidVersion(VersionUtil::FormatVersion(4, 10, 0)));

    EXPECT_EQ(VersionUtil::CompareVersions(sr::Str("1.10.0"), sr::Str("1.9.5"), 2), 1);  // numbers, not text order
    EXPECT_EQ(VersionUtil::CompareVersions(sr::Str("1.2.0"), sr::Str("1.2.9"), 2), 2);
    EXPECT_EQ(VersionUtil::CompareVersions(sr::Str("1.2.9"), sr::Str("1.2.0"), 1), 0);
    EXPECT_EQ(VersionUtil::CompareVersions(sr::Str("2.0.0"), sr::Str("1.0.0"), -1), 0);
    EXPECT_THROW(VersionUtil::CompareVersions(sr::Str("1.2"), sr::Str("1.2.0"), 2),
                 sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(VersionUtil::CompareVersions(sr::Str("1.2.0"), sr::Str("1.b.0"), 2),
                 sr::Error<System::FormatException>);
}

// Counts the calls that reach it by name.
class MenuInvokeProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuInvokeProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, total) = 0;
    SR_METHOD(Bump);
    void Bump(int32_t amount) { total += amount; }
};

class MenuHelperObjects : TestClassesOf<MenuInvokeProbe>, public GameFrameTest {};

TEST_F(MenuHelperObjects, SmoothDampAtTheTargetStopsTheVelocity) {
    float velocity = 42;
    EXPECT_FLOAT_EQ(GameUtil::SmoothDampTo(3, 3, velocity, 0.2f), 3);
    EXPECT_FLOAT_EQ(velocity, 0);
    velocity = 0;
    const float moved = GameUtil::SmoothDampTo(0, 10, velocity, 0.2f);
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 10);
    EXPECT_GT(velocity, 0);
}

TEST_F(MenuHelperObjects, NameLookUpWalksInactiveChildrenInOrder) {
    auto root = Make("Root");
    auto first = Make("Leaf");
    auto second = Make("Leaf");
    auto hidden = Make("Hidden");
    first->get_transform()->SetParent(root->get_transform());
    hidden->get_transform()->SetParent(first->get_transform());
    second->get_transform()->SetParent(root->get_transform());
    hidden->SetActive(false);

    EXPECT_EQ(GameUtil::FindChildByName(root, sr::Str("Leaf")).get(), first.get());
    EXPECT_EQ(GameUtil::FindChildByName(root, sr::Str("Root")).get(), root.get());
    EXPECT_EQ(GameUtil::FindChildByName(root, sr::Str("Hidden")).get(), hidden.get());
    EXPECT_EQ(GameUtil::FindChildByName(root, sr::Str("leaf")).get(), nullptr);  // ordinal
    EXPECT_THROW(GameUtil::FindChildByName(nullptr, sr::Str("Leaf")), sr::Error<System::NullReferenceException>);
}

TEST_F(MenuHelperObjects, InvokeByNameCallsOnlyAMethodThatIsThere) {
    auto probe = Add<MenuInvokeProbe>(Make("Probe"));
    auto arguments = sr::Array<sr::Ref<System::Object>>::New(1);
    (*arguments)[0] = sr::Box(int32_t{5});
    EXPECT_EQ(GameUtil::InvokeByName(probe, sr::Str("NoSuchMethod"), arguments).get(), nullptr);
    EXPECT_EQ(probe->total, 0);
    GameUtil::InvokeByName(probe, sr::Str("Bump"), arguments);
    EXPECT_EQ(probe->total, 5);
    EXPECT_THROW(GameUtil::InvokeByName(nullptr, sr::Str("Bump"), arguments), sr::Error<System::NullReferenceException>);
}

TEST_F(MenuHelperObjects, UnscaledDeltaIsClampedToItsMaximum) {
    auto timing = Add<Game::UnscaledTime>(Make("Timing"));
    EXPECT_FLOAT_EQ(Game::UnscaledTime::get_DeltaTime(), 0);
    Frame(0.05);
    EXPECT_NEAR(Game::UnscaledTime::get_DeltaTime(), 0.05f, 1e-4);
    OrvanEngine::Time::set_timeScale(0);
    Frame(2.0);
    EXPECT_FLOAT_EQ(Game::UnscaledTime::get_DeltaTime(), 0.1f);
    OrvanEngine::Time::set_timeScale(1);
    OrvanEngine::Object::DestroyImmediate(timing->get_gameObject());
    Frame(0.03);
    EXPECT_FLOAT_EQ(Game::UnscaledTime::get_DeltaTime(), 0.1f);  // kept while none is alive
}

TEST_F(MenuHelperObjects, StepClockHandsOutWholeMillisecondsAndDropsLongGaps) {
    auto stepClock = Add<Game::RealTimeStepClock>(Make("Steps"));
    Frame(0.0166);
    EXPECT_FLOAT_EQ(stepClock->get_StepDelta(), 0);  // the first step
    std::vector<int> steps;
    double real = 0, handedOut = 0;
    for (int i = 0; i < 4; ++i) {
        Frame(0.0166);
        real += 0.0166;
        handedOut += stepClock->get_StepDelta();
        steps.push_back(static_cast<int>(std::lround(stepClock->get_StepDelta() * 1000)));
    }
    EXPECT_EQ(steps, std::vector<int>({17, 16, 17, 16}));
    for (int i = 0; i < 60; ++i) {
        Frame(0.0166);
        real += 0.0166;
        handedOut += stepClock->get_StepDelta();
        EXPECT_LE(std::fabs(real - handedOut), 0.0006) << "frame " << i;
    }
    Frame(5.0);
    EXPECT_FLOAT_EQ(stepClock->get_StepDelta(), 1);
    Frame(0.002);
    EXPECT_NEAR(stepClock->get_StepDelta(), 0.002f, 0.0011f);  // the other 4 s are not paid out
    stepClock->Restart();
    Frame(0.02);
    EXPECT_NEAR(stepClock->get_StepDelta(), 0.02f, 0.0011f);
}

TEST(MenuHelpers, HeadlessHostIsNotReachable) {
    EXPECT_FALSE(Game::NetworkStatus::IsInternetReachable());
    EXPECT_FALSE(Game::NetworkStatus::get_IsOnline());
}

}  // namespace
}  // namespace gametest
