#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerStage.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

using playertest::StageTrace;

constexpr int kHookMark = 10000;  // hook slot N appears in the trace as 10000 + N

template <int Slot>
void RecordingHook() {
    StageTrace::Record(kHookMark + Slot);
}

template <int... Slots>
void FillAllHooks(std::integer_sequence<int, Slots...>) {
    ((GetPlayerLoopHooks().slots[Slots] = &RecordingHook<Slots>), ...);
}

// The null device, told whether it is valid and whether it recovers; it
// counts its presents.
class ControlledGfx final : public NullGfxServices {
public:
    bool valid = true;
    bool recovers = true;
    uint64_t presents = 0;

    bool IsValidState() override { return valid; }
    bool HandleInvalidState() override {
        if (recovers) valid = true;
        return valid;
    }
    void PresentFrameToTarget() override {
        ++presents;
        NullGfxServices::PresentFrameToTarget();
    }
};

ControlledGfx* s_Gfx = nullptr;

class PlayerLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillAllHooks(std::make_integer_sequence<int, kPlayerLoopHookCount>());
        time = GetTimeManager();
        ASSERT_NE(time, nullptr);
        time->SetTimeScale(1.0f);
        time->ResetClocks();
        s_Gfx = &gfx;
        previousGfx = SetGfxServices(&gfx);
    }
    void TearDown() override {
        for (PlayerLoopHook& slot : GetPlayerLoopHooks().slots) slot = nullptr;
        SetGfxServices(previousGfx);
        s_Gfx = nullptr;
        if (time) time->SetTimeScale(1.0f);
    }
    static int Count(const std::vector<int>& trace, int entry) {
        int n = 0;
        for (int e : trace) n += e == entry;
        return n;
    }

    TimeManager* time = nullptr;
    ControlledGfx gfx;
    IGfxServices* previousGfx = nullptr;
};

int Hook(int slot) { return kHookMark + slot; }
int Fixed(int place) { return kPlayerStageFixedStepBase + place; }
int Render(int place) { return kPlayerStageRenderBlockBase + place; }

TEST_F(PlayerLoopTest, OneFrameRunsEveryStepInOrderWithTheHooksInTheirPlaces) {
    StageTrace trace;
    // Right after a reset the frame keeps its time and takes exactly one
    // fixed step (at fixed time 0).
    ASSERT_TRUE(PlayerLoop());

    std::vector<int> expected;
    for (int s = 1; s <= 12; ++s) expected.push_back(s);
    expected.push_back(Hook(17));
    for (int s = 13; s <= 17; ++s) expected.push_back(s);
    expected.insert(expected.end(), {Fixed(1), Hook(8), Fixed(2), Fixed(3), Fixed(4), Hook(3), Hook(13), Fixed(5),
                                     Hook(4), Hook(10), Fixed(6), Hook(0), Fixed(7), Fixed(8)});
    expected.insert(expected.end(), {18, Hook(5), Hook(9), 19, 20, 21, Hook(11), 22, 23, 24, Hook(2), Hook(13),
                                     Hook(1), 25, 26, 27, 28, 29, 30, 31, Hook(7), 32, 33, 34, 35, 36, 37, 38,
                                     Hook(18), Hook(19), Hook(14), Hook(15), 39, Render(1), Hook(16), Render(2),
                                     Render(3), Render(4)});
    for (int s = 40; s <= 49; ++s) expected.push_back(s);
    EXPECT_EQ(trace.entries, expected);
    // Slots 12 and 20 are filled but have no call site; slot 6 waits for a
    // stopped clock.
    EXPECT_EQ(Count(trace.entries, Hook(12)), 0);
    EXPECT_EQ(Count(trace.entries, Hook(20)), 0);
    EXPECT_EQ(Count(trace.entries, Hook(6)), 0);
    EXPECT_EQ(GetPlayerLoopState().frameStats.fixedStepCount, 0);  // zeroed by the present
    EXPECT_TRUE(GetPlayerLoopState().presentedOnce);
    EXPECT_FALSE(GetPlayerLoopState().framePendingPresent);
}

TEST_F(PlayerLoopTest, AFrameCoveringThreeFixedStepsRunsTheFirstStepHookOnce) {
    ASSERT_TRUE(PlayerLoop());  // kept time, one step at 0
    ASSERT_TRUE(PlayerLoop());  // +0.02: one step
    playertest::AdvanceClock(0.0625);
    StageTrace trace;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(Count(trace.entries, Hook(8)), 1);
    for (int place = 1; place <= 8; ++place) EXPECT_EQ(Count(trace.entries, Fixed(place)), 3) << place;
    EXPECT_EQ(Count(trace.entries, Hook(4)), 3);
    EXPECT_EQ(Count(trace.entries, Hook(13)), 4);  // three fixed steps and the frame
}

TEST_F(PlayerLoopTest, AStoppedClockRunsTheZeroTimeScaleHookAndNoFixedStep) {
    ASSERT_TRUE(PlayerLoop());
    time->SetTimeScale(0.0f);
    StageTrace trace;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(Count(trace.entries, Hook(6)), 1);
    EXPECT_EQ(Count(trace.entries, Fixed(1)), 0);
}

TEST_F(PlayerLoopTest, ANestedCallIsRefusedAndTheOuterFrameGoesOn) {
    static bool nestedResult = false;
    GetPlayerLoopHooks().slots[kHookNavMesh] = [] { nestedResult = PlayerLoop(); };
    LogCapture log;
    StageTrace trace;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_TRUE(nestedResult);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "PlayerLoop called recursively!");
    EXPECT_EQ(log.Entries()[0].mode & kLogError, kLogError);
    EXPECT_EQ(trace.entries.back(), 49);
    EXPECT_EQ(Count(trace.entries, 49), 1);
    EXPECT_FALSE(GetPlayerLoopState().inPlayerLoop);
}

TEST_F(PlayerLoopTest, AnExceptionLeavingTheFrameClearsTheGuard) {
    GetPlayerLoopHooks().slots[kHookNavMesh] = [] { throw std::runtime_error("script"); };
    EXPECT_THROW(PlayerLoop(), std::runtime_error);
    EXPECT_FALSE(GetPlayerLoopState().inPlayerLoop);
    GetPlayerLoopHooks().slots[kHookNavMesh] = nullptr;
    EXPECT_TRUE(PlayerLoop());
}

TEST_F(PlayerLoopTest, ALostDeviceThatCannotRecoverSkipsTheWholeFrame) {
    s_Gfx->valid = false;
    s_Gfx->recovers = false;
    LogCapture log;
    StageTrace trace;
    EXPECT_FALSE(PlayerLoop());
    EXPECT_EQ(trace.entries, (std::vector<int>{1, 2}));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Skipped frame because GfxDevice is in invalid state (device lost)");
    EXPECT_EQ(log.Entries()[0].mode, kLogLog);
    EXPECT_EQ(s_Gfx->presents, 0u);

    // A device that recovers runs the frame.
    s_Gfx->recovers = true;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(s_Gfx->presents, 1u);
}

TEST_F(PlayerLoopTest, ADeviceLostAtRenderTimeDrawsNothingButFinishesTheFrame) {
    GetPlayerLoopHooks().slots[kHookCanvasUpdateCameraPositions] = [] {
        StageTrace::Record(Hook(18));
        s_Gfx->valid = false;
        s_Gfx->recovers = false;
    };
    LogCapture log;
    StageTrace trace;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(Count(trace.entries, Hook(16)), 0);  // nothing drawn
    EXPECT_EQ(Count(trace.entries, Render(4)), 1);  // still presented
    EXPECT_EQ(trace.entries.back(), 49);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Skipped rendering frame because GfxDevice is in invalid state (device lost)");
}

TEST_F(PlayerLoopTest, AnAppliedResolutionRequestClearsBothPresentFlags) {
    ASSERT_TRUE(PlayerLoop());
    ASSERT_TRUE(GetPlayerLoopState().presentedOnce);
    GetScreenManager().RequestResolution(640, 480, 1, -1);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_FALSE(GetPlayerLoopState().presentedOnce);
    EXPECT_FALSE(GetPlayerLoopState().framePendingPresent);
    // Consumed: the next frame applies nothing.
    EXPECT_FALSE(GetScreenManager().ApplyRequestedResolution());
}

TEST_F(PlayerLoopTest, TheRenderFrameCounterCountsFinishedFrames) {
    const int before = GetRenderFrameCounter();
    PlayerLoop();
    PlayerLoop();
    EXPECT_EQ(GetRenderFrameCounter(), before + 2);
}

}  // namespace
