#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/Logging/LogMessage.h"

using AnimationTest::ClipPtr;
using AnimationTest::NewRangeClip;

namespace {

// Records the fired event times; a test may act from inside a handler.
struct EventLog {
    std::vector<float> times;
    std::function<void(AnimationState&, AnimationEvent&)> handler;
};
EventLog* s_Log = nullptr;
bool Record(AnimationEvent& event, AnimationState* sender, Object*) {
    s_Log->times.push_back(event.time);
    if (s_Log->handler) s_Log->handler(*sender, event);
    return true;
}

class AnimationStateEvents : public ::testing::Test {
protected:
    void SetUp() override {
        s_Log = &log;
        AnimationClip::SetEventDispatch(&Record);
    }
    void TearDown() override {
        AnimationClip::SetEventDispatch(nullptr);
        s_Log = nullptr;
    }
    EventLog log;
};

double s_Now = 0;
double TestNow() { return s_Now; }

int s_UnknownWrapErrors = 0;
void CountErrors(const char* text, int, const char*, int, int, int, int) {
    if (std::string(text).find("Unknown wrapMode") != std::string::npos) ++s_UnknownWrapErrors;
}

}  // namespace

TEST(AnimationState, OnceStopsInTheUpdateThatPassesTheEndAndIsPosedAtTheEnd) {
    ClipPtr clip = NewRangeClip();
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapOnce, false, 0.0);
    state.SetEnabled(true);
    state.SetWeightImmediate(false, 1.0f);
    EXPECT_FALSE(state.UpdateAnimationState(0.6, nullptr));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.6f);
    EXPECT_TRUE(state.UpdateAnimationState(1.2, nullptr));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetWrappedTime(), 0.0f);
    // The final sample sees the end time.
    state.BeginFinalSample();
    EXPECT_EQ(state.GetWrappedTime(), 1.0f);
    EXPECT_TRUE(state.IsEnabled());
    state.EndFinalSample();
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetWeight(), 0.0f);
}

TEST(AnimationState, WrapModesAndStopTimes) {
    ClipPtr clip = NewRangeClip();
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    state.SetEnabled(true);
    EXPECT_FALSE(state.UpdateAnimationState(3.25, nullptr));  // a step longer than the clip
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.25f);
    EXPECT_EQ(state.GetStopTime(), std::numeric_limits<float>::infinity());

    state.SetWrapMode(AnimationState::kWrapOnce);
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetStopTime(), 0.0f);

    struct Case {
        int mode;
        float time;
        float wrapped;
    };
    const Case cases[] = {{0, 1.5f, 1.5f},  {1, 1.5f, 1.0f},  {1, -0.5f, 0.0f}, {2, 1.25f, 0.25f}, {2, -0.25f, 0.75f},
                          {4, 1.25f, 0.75f}, {4, 2.25f, 0.25f}, {8, 3.0f, 1.0f},  {3, 1.5f, 1.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AnimationState::WrapTime(0, 1, c.mode, c.time), c.wrapped) << c.mode;
}

TEST(AnimationState, UnknownWrapModeLogsAtEachMovingUpdate) {
    ClipPtr clip = NewRangeClip();
    AnimationState state;
    state.Init("Walk", clip.get(), 3, false, 0.0);
    state.SetEnabled(true);
    s_UnknownWrapErrors = 0;
    SetLogEntryCallback(&CountErrors);
    state.UpdateAnimationState(0.5, nullptr);
    state.UpdateAnimationState(1.5, nullptr);
    state.UpdateAnimationState(1.5, nullptr);  // does not move
    SetLogEntryCallback(nullptr);
    EXPECT_EQ(s_UnknownWrapErrors, 2);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
}

TEST(AnimationState, FadesAndEnabling) {
    ClipPtr clip = NewRangeClip();
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    state.Fade(false, 1.0f, 0.001f);
    EXPECT_EQ(state.GetFadeSpeed(), 100000.0f);
    state.UpdateAnimationState(0.016, nullptr);
    EXPECT_EQ(state.GetWeight(), 1.0f);
    EXPECT_FALSE(state.IsFading());

    state.Fade(false, 0.0f, 0.5f);  // speed -2
    state.Fade(false, 0.0f, 2.0f);  // slower toward the same target: kept
    EXPECT_EQ(state.GetFadeSpeed(), -2.0f);

    // Enabled after ten seconds disabled: one frame's advance.
    AnimationState::SetTimeSource(&TestNow);
    AnimationState later;
    later.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    s_Now = 10.0;
    later.SetEnabled(true);
    later.UpdateAnimationState(10.02, nullptr);
    EXPECT_NEAR(later.GetTime(), 0.02, 1e-6);
    AnimationState::SetTimeSource(nullptr);
}

TEST(AnimationState, ClipDestroyedLeavesTheStateWithoutClip) {
    ClipPtr clip = NewRangeClip();
    AnimationClip::SetClipChangedCallback(&AnimationState::OnClipChanged);
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    state.TakeDirtyBits();
    clip.reset();
    AnimationClip::SetClipChangedCallback(nullptr);
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_EQ(state.GetDirtyBits() & AnimationState::kRebuildCurves, uint32_t(AnimationState::kRebuildCurves));
    state.SetEnabled(true);
    state.UpdateAnimationState(0.5, nullptr);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
}

TEST_F(AnimationStateEvents, EventAtZeroOfALoopFiresOncePerLoop) {
    ClipPtr clip = NewRangeClip({0.0f, 0.5f});
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    state.SetEnabled(true);
    for (int frame = 1; frame <= 30; ++frame) state.UpdateAnimationState(frame * 0.1, nullptr);
    // Three seconds: 0 and 0.5 in each of the three loops, and 0 of the fourth.
    EXPECT_EQ(log.times, (std::vector<float>{0, 0.5f, 0, 0.5f, 0, 0.5f, 0}));
}

TEST_F(AnimationStateEvents, SpeedZeroHaltsOnTheEventAndSpeedOneGoesOnWithoutRefiring) {
    ClipPtr clip = NewRangeClip({0.25f, 0.5f});
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    state.SetEnabled(true);
    log.handler = [](AnimationState& s, AnimationEvent& e) {
        if (e.time == 0.25f) s.SetSpeed(0.0f);
    };
    state.UpdateAnimationState(0.4, nullptr);
    EXPECT_EQ(log.times, (std::vector<float>{0.25f}));
    EXPECT_EQ(state.GetWrappedTime(), 0.25f);
    EXPECT_EQ(state.GetEventSync(), AnimationState::kHaltedOnEvent);
    state.UpdateAnimationState(0.8, nullptr);
    EXPECT_EQ(state.GetWrappedTime(), 0.25f);

    log.handler = nullptr;
    state.SetSpeed(1.0f);
    state.UpdateAnimationState(1.1, nullptr);
    EXPECT_EQ(log.times, (std::vector<float>{0.25f, 0.5f}));

    // A handler keeping speed 1 does not interrupt the sweep.
    log.times.clear();
    log.handler = [](AnimationState& s, AnimationEvent&) { s.SetSpeed(1.0f); };
    state.UpdateAnimationState(2.1, nullptr);
    EXPECT_EQ(log.times, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(AnimationStateEvents, SettingTheTimeEndsTheSweep) {
    ClipPtr clip = NewRangeClip({0.1f, 0.2f, 0.3f});
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapLoop, false, 0.0);
    state.SetEnabled(true);
    log.handler = [](AnimationState& s, AnimationEvent& e) {
        if (e.time == 0.1f) s.SetTime(0.8f);
    };
    state.UpdateAnimationState(0.5, nullptr);
    EXPECT_EQ(log.times, (std::vector<float>{0.1f}));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.8f);
}

TEST_F(AnimationStateEvents, PingPongEndEventFiresOncePerTurn) {
    ClipPtr clip = NewRangeClip({0.5f, 1.0f});
    AnimationState state;
    state.Init("Walk", clip.get(), AnimationState::kWrapPingPong, false, 0.0);
    state.SetEnabled(true);
    for (int frame = 1; frame <= 20; ++frame) state.UpdateAnimationState(frame * 0.1, nullptr);
    // Up to the end (0.5, then 1 once at the turn), back down (0.5).
    EXPECT_EQ(log.times, (std::vector<float>{0.5f, 1.0f, 0.5f}));
    for (int frame = 21; frame <= 30; ++frame) state.UpdateAnimationState(frame * 0.1, nullptr);
    EXPECT_EQ(log.times, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.5f, 1.0f}));
    for (int frame = 31; frame <= 40; ++frame) state.UpdateAnimationState(frame * 0.1, nullptr);
    EXPECT_EQ(log.times, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f}));
}
