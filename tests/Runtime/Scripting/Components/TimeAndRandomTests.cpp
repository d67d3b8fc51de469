#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Runtime/Scripting/Components/ScriptRandom.h"
#include "Runtime/Scripting/Components/ScriptTimeSource.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

// Holds the program's generator state for one test.
class RandomState : public ::testing::Test {
protected:
    void SetUp() override { saved = GetScriptRandomState(); }
    void TearDown() override { SetScriptRandomState(saved); }
    ScriptRandomState saved{};
};

TEST_F(RandomState, OneStepOfTheKnownStateGivesItsKnownOutput) {
    ScriptRandomState state{1, 2, 3, 4};
    EXPECT_EQ(ScriptRandomStep(state), 2061u);
    EXPECT_EQ(state.x, 2u);
    EXPECT_EQ(state.y, 3u);
    EXPECT_EQ(state.z, 4u);
    EXPECT_EQ(state.w, 2061u);
    const ScriptRandomState seeded = ScriptRandomSeedState(1);
    EXPECT_EQ(seeded.y, 1812433254u);
}

TEST_F(RandomState, UnitValuesReachBothEnds) {
    // w is the output: choose states whose next step yields 0 and 0x7FFFFF.
    auto nextOutputOf = [](ScriptRandomState s) { return ScriptRandomStep(s); };
    ScriptRandomState zero{0, 0, 0, 0};
    ASSERT_EQ(nextOutputOf(zero) & 0x7FFFFF, 0u);
    SetScriptRandomState(zero);
    EXPECT_EQ(OrvanEngine::Random::get_value(), 0.0f);
    // t = x ^ x<<11 and w = w ^ w>>19 ^ t ^ t>>8; with w = 0 and x = 0x7FFFFF
    // the low bits of the output are searched for exactly 0x7FFFFF.
    ScriptRandomState full{};
    bool found = false;
    for (uint32_t w = 0; w < 1u << 23 && !found; ++w) {
        ScriptRandomState s{0, 0, 0, w};
        if ((nextOutputOf(s) & 0x7FFFFF) == 0x7FFFFF) {
            full = s;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    SetScriptRandomState(full);
    EXPECT_EQ(OrvanEngine::Random::get_value(), 1.0f);
    // Range(0, 10) is 10 at t = 0 and 0 at t = 1.
    SetScriptRandomState(zero);
    EXPECT_EQ(OrvanEngine::Random::Range(0.0f, 10.0f), 10.0f);
    SetScriptRandomState(full);
    EXPECT_EQ(OrvanEngine::Random::Range(0.0f, 10.0f), 0.0f);
}

TEST_F(RandomState, IntegerRangesKeepTheirBounds) {
    SetScriptRandomState({1, 2, 3, 4});
    EXPECT_EQ(OrvanEngine::Random::Range(7, 7), 7);
    EXPECT_EQ(GetScriptRandomState().w, 4u) << "equal bounds take no step";
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(OrvanEngine::Random::Range(5, 2));
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5}));
    for (int i = 0; i < 200; ++i) {
        const int32_t value = OrvanEngine::Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_NE(value, INT32_MAX);
    }
    SetScriptRandomState({1, 2, 3, 4});
    EXPECT_EQ(OrvanEngine::Random::Range(0, 10), int32_t(2061u % 10u));
}

TEST_F(RandomState, ASeedRestartsTheSequenceFromItsSeededState) {
    OrvanEngine::Random::InitState(-5);
    const ScriptRandomState seeded = ScriptRandomSeedState(uint32_t(-5));
    const ScriptRandomState now = GetScriptRandomState();
    EXPECT_EQ(now.x, seeded.x);
    EXPECT_EQ(now.w, seeded.w);
    const float first = OrvanEngine::Random::get_value();
    OrvanEngine::Random::get_value();
    OrvanEngine::Random::InitState(-5);
    EXPECT_EQ(OrvanEngine::Random::get_value(), first);
}

TEST_F(RandomState, PointsOnTheUnitSphereHaveLengthOne) {
    for (int i = 0; i < 50; ++i) {
        const OrvanEngine::Vector3 p = OrvanEngine::Random::get_onUnitSphere();
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0f, 1e-5f);
    }
}

class FakeTime final : public ScriptTimeSource {
public:
    double GetActiveTime() const override { return 12.5; }
    double GetLevelLoadOffset() const override { return -12.0; }
    float GetDeltaTime() const override { return 0.02f; }
    float GetSmoothDeltaTime() const override { return 0.021f; }
    double GetUnscaledTime() const override { return 13.0; }
    double GetUnscaledDeltaTime() const override { return 0.03; }
    float GetFixedDeltaTime() const override { return 0.02f; }
    float GetMaximumDeltaTime() const override { return 0.33333334f; }
    float GetTimeScale() const override { return scale; }
    void SetTimeScale(float value) override { scale = value; }
    int32_t GetFrameCount() const override { return 42; }
    double GetRealtime() const override { return 99.0; }
    float scale = 1.0f;
};

class ScriptTime : public ::testing::Test {
protected:
    void SetUp() override {
        previous = GetScriptTimeSource();
        SetScriptTimeSource(&time);
    }
    void TearDown() override { SetScriptTimeSource(previous); }
    FakeTime time;
    ScriptTimeSource* previous = nullptr;
    scriptingtest::LogRecorder log;
};

TEST_F(ScriptTime, TheClockValuesComeFromTheTimeManager) {
    using OrvanEngine::Time;
    EXPECT_EQ(Time::get_time(), 12.5f);
    EXPECT_EQ(Time::get_timeSinceLevelLoad(), 0.5f);
    EXPECT_EQ(Time::get_deltaTime(), 0.02f);
    EXPECT_EQ(Time::get_smoothDeltaTime(), 0.021f);
    EXPECT_EQ(Time::get_unscaledTime(), 13.0f);
    EXPECT_EQ(Time::get_unscaledDeltaTime(), 0.03f);
    EXPECT_EQ(Time::get_maximumDeltaTime(), 0.33333334f);
    EXPECT_EQ(Time::get_frameCount(), 42);
    EXPECT_EQ(Time::get_realtimeSinceStartup(), 99.0f);
}

TEST_F(ScriptTime, TimeScalesOutsideZeroToHundredAreRefusedWithTheMessage) {
    using OrvanEngine::Time;
    const float refused[] = {100.5f, -0.1f, std::nanf("")};
    Time::set_timeScale(2.0f);
    for (float value : refused) {
        Time::set_timeScale(value);
        EXPECT_EQ(Time::get_timeScale(), 2.0f);
    }
    EXPECT_EQ(log.With("Time.timeScale is out of range. Needs to be between 0 and 100.").size(), 3u);
    Time::set_timeScale(100.0f);
    EXPECT_EQ(Time::get_timeScale(), 100.0f);
}

}  // namespace
