#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        time = std::make_unique<TimeManager>(kMemBaseObject, kCreateObjectDefault);
        time->ResetClocks();
    }
    // One frame of `seconds` real time.
    void Frame(double seconds) {
        playertest::AdvanceClock(seconds);
        time->Update();
    }
    // Past the two shaped frames after a reset and one measured frame.
    void StartMeasuring() {
        Frame(0.016);
        Frame(0.016);
        Frame(0.016);
    }
    std::unique_ptr<TimeManager> time;
};

TEST_F(TimeManagerTest, DefaultsAndTheTwoFramesAfterAReset) {
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time->GetMaximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(time->GetTimeScale(), 1.0f);
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), 50.0f);

    Frame(0.5);  // kept: no advance
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_EQ(time->GetFrameCount(), 1);
    Frame(0.5);  // one standard step, whatever passed
    EXPECT_DOUBLE_EQ(time->GetCurTime(), double(0.02f));
    EXPECT_EQ(time->GetActiveClock().smoothingWeight, 0.0f);
    EXPECT_EQ(time->GetRealFrameDelta(), 0.0);  // not measured on these frames
    EXPECT_EQ(time->GetFrameCount(), 2);
    EXPECT_EQ(time->GetRenderFrameCount(), 2);
}

TEST_F(TimeManagerTest, AtScaleOneTheTimeIsTheClockMinusAFixedOrigin) {
    StartMeasuring();
    const double base = time->GetCurTime();
    for (int i = 0; i < 5; ++i) Frame(0.016);
    EXPECT_NEAR(time->GetCurTime(), base + 5 * 0.016, 1e-9);
    EXPECT_NEAR(time->GetDeltaTime(), 0.016, 1e-6);
    EXPECT_NEAR(time->GetInvDeltaTime(), 1.0 / 0.016, 1e-2);
    EXPECT_NEAR(time->GetRealFrameDelta(), 0.016, 1e-9);
    // The first smoothed value after a restart is the delta itself.
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.016, 1e-6);
}

TEST_F(TimeManagerTest, TimeScaleZeroStandsStill) {
    StartMeasuring();
    time->SetTimeScale(0.0f);
    while (time->NextFixedStep()) {
    }
    const double stopped = time->GetCurTime();
    Frame(0.016);
    Frame(0.016);
    EXPECT_DOUBLE_EQ(time->GetCurTime(), stopped);
    EXPECT_EQ(time->GetDeltaTime(), 0.0f);
    EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
    EXPECT_FALSE(time->NextFixedStep());
    EXPECT_NEAR(time->GetRealFrameDelta(), 0.016, 1e-9);
}

TEST_F(TimeManagerTest, ALongFrameIsCutToTheMaximumButRealTimeIsNot) {
    StartMeasuring();
    time->SetTimeScale(0.5f);
    const double before = time->GetCurTime();
    Frame(2.0);
    EXPECT_NEAR(time->GetCurTime() - before, (1.0f / 3.0f) * 0.5f, 1e-7);
    EXPECT_NEAR(time->GetRealFrameDelta(), 2.0, 1e-9);
}

TEST_F(TimeManagerTest, AnAlmostEmptyFrameStillAdvancesTheMinimumScaled) {
    StartMeasuring();
    time->SetTimeScale(2.0f);
    const double before = time->GetCurTime();
    Frame(0.0);
    EXPECT_NEAR(time->GetCurTime() - before, 2.0 * 0.00001, 1e-9);
}

TEST_F(TimeManagerTest, TimeScaleRange) {
    struct Case {
        float scale;
        bool kept;
    } cases[] = {{100.0f, true}, {0.0f, true}, {3.5f, true}, {100.5f, false}, {-0.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        time->SetTimeScale(1.0f);
        LogCapture log;
        time->SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(time->GetTimeScale(), c.kept ? c.scale : 1.0f);
        if (c.kept) {
            EXPECT_TRUE(log.Messages().empty());
        } else {
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_EQ(log.Messages()[0], "Time.timeScale is out of range. Needs to be between 0 and 100.");
            EXPECT_EQ(log.Entries()[0].mode & kLogError, kLogError);
        }
    }
}

TEST_F(TimeManagerTest, CheckConsistencyRepairsStoredSettings) {
    struct Case {
        float fixedStep, maximum, expectedFixed, expectedMaximum;
    } cases[] = {
        {0.0f, 0.5f, 0.0001f, 0.5f},
        {20.0f, 0.5f, 10.0f, 10.0f},
        {0.02f, 0.01f, 0.02f, 0.02f},
        {0.02f, 1.0f / 3.0f, 0.02f, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        time->SetMaximumDeltaTime(c.maximum);
        time->SetFixedDeltaTime(c.fixedStep);
        EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), c.expectedFixed);
        EXPECT_FLOAT_EQ(time->GetMaximumDeltaTime(), c.expectedMaximum);
    }
}

TEST_F(TimeManagerTest, LevelLoadAndPauseShapeTheNextFrames) {
    StartMeasuring();
    time->SetTimeScale(2.0f);
    Frame(0.016);
    time->OnLevelLoaded();
    Frame(0.016);
    EXPECT_NEAR(time->GetTimeSinceLevelLoad(), 0.0, 1e-12);
    Frame(0.016);
    EXPECT_NEAR(time->GetTimeSinceLevelLoad(), double(2.0f * 0.02f), 1e-9);

    Frame(0.016);
    const double lastMeasured = time->GetRealtimeAtFrameStart();
    time->NotePauseChange(true);
    const double beforePause = time->GetCurTime();
    Frame(30.0);  // a long pause: one scaled standard step
    EXPECT_NEAR(time->GetCurTime() - beforePause, double(2.0f * 0.02f), 1e-9);
    Frame(0.016);
    // The unscaled delta spans back to the last measured frame.
    EXPECT_NEAR(time->GetRealFrameDelta(), time->GetRealtimeAtFrameStart() - lastMeasured, 1e-9);
    EXPECT_NEAR(time->GetRealFrameDelta(), 30.016, 1e-6);
}

TEST_F(TimeManagerTest, FixedStepsAfterAReset) {
    EXPECT_TRUE(time->NextFixedStep());
    EXPECT_EQ(time->GetCurTime(), 0.0);  // the fixed clock, not moved
    EXPECT_TRUE(time->IsUsingFixedTimeStep());
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_FALSE(time->NextFixedStep());
    EXPECT_FALSE(time->IsUsingFixedTimeStep());

    Frame(0.016);  // kept
    EXPECT_FALSE(time->NextFixedStep());
    Frame(0.016);  // 0.02: one step due
    EXPECT_TRUE(time->NextFixedStep());
    EXPECT_NEAR(time->GetCurTime(), 0.02, 1e-7);
    EXPECT_FALSE(time->NextFixedStep());

    // A frame of 0.0625 s carries three steps of 0.02 s.
    StartMeasuring();
    while (time->NextFixedStep()) {
    }
    Frame(0.0625);
    int steps = 0;
    while (time->NextFixedStep()) ++steps;
    EXPECT_EQ(steps, 3);
}

TEST(TimeManagerSerialization, TypeTreeAndBinaryForm) {
    TimeManager time(kMemBaseObject, kCreateObjectDefault);
    TypeTree root;
    TypeTreeTransfer transfer(0, root, &time, int32_t(sizeof(TimeManager)));
    time.TransferTypeTree(transfer);
    EXPECT_EQ(std::string(root.m_Name.c_str()), "Base");
    EXPECT_EQ(std::string(root.m_Type.c_str()), "TimeManager");
    EXPECT_EQ(root.m_ByteSize, 12);
    const char* names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    ASSERT_EQ(root.m_Children.size(), 3u);
    int i = 0;
    for (const TypeTree& child : root.m_Children) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(std::string(child.m_Name.c_str()), names[i]);
        EXPECT_EQ(std::string(child.m_Type.c_str()), "float");
        EXPECT_EQ(child.m_ByteSize, 4);
        EXPECT_EQ(child.m_MetaFlag, 2048);
        ++i;
    }
}

TEST(TimeManagerSerialization, CalcInverseDeltaTime) {
    EXPECT_FLOAT_EQ(CalcInverseDeltaTime(0.02f), 50.0f);
    EXPECT_EQ(CalcInverseDeltaTime(0.00001f), 1.0f);
    EXPECT_EQ(CalcInverseDeltaTime(0.0f), 1.0f);
    EXPECT_EQ(CalcInverseDeltaTime(-1.0f), 1.0f);
}

// Only a real time manager in the time manager's slot is the time manager,
// whichever objects the slot held before.
TEST(TimeManagerSlot, AnswersOnlyARealTimeManagerAsTheSlotChanges) {
    Object* saved = GetCoreServices().GetManagerByIndex(ICoreServices::kTimeManagerSlot);
    TimeManager time(kMemBaseObject, kCreateObjectDefault);
    InputManager other(kMemBaseObject, kCreateObjectDefault);
    for (int round = 0; round < 2; ++round) {
        GetCoreServices().SetManagerByIndex(ICoreServices::kTimeManagerSlot, &time);
        EXPECT_EQ(GetTimeManager(), &time) << "round " << round;
        GetCoreServices().SetManagerByIndex(ICoreServices::kTimeManagerSlot, &other);
        EXPECT_EQ(GetTimeManager(), nullptr) << "round " << round;
        GetCoreServices().SetManagerByIndex(ICoreServices::kTimeManagerSlot, nullptr);
        EXPECT_EQ(GetTimeManager(), nullptr) << "round " << round;
    }
    GetCoreServices().SetManagerByIndex(ICoreServices::kTimeManagerSlot, saved);
}

}  // namespace
