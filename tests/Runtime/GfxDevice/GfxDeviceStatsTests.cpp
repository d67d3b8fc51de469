#include <gtest/gtest.h>

#include "RecorderFixture.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

namespace {
double s_Now = 0.0;
double FakeClock() { return s_Now; }
}  // namespace

TEST(GfxDeviceStats, ScreenMemoryKeepsBytesGivenAsNegative) {
    GfxDeviceStats stats;
    EXPECT_EQ(49152, stats.GetScreenBytes());
    stats.SetScreenParams(1024, 768, 4, 4, 4, 0);
    EXPECT_EQ(9437184, stats.GetScreenBytes());
    stats.SetScreenParams(1024, 768, -1, -1, -1, 4);
    EXPECT_EQ(4, stats.GetSamples());
    EXPECT_EQ(28311552, stats.GetScreenBytes());
}

TEST(GfxDeviceStats, EndTimingWithoutNewBeginAddsFromTheSameStart) {
    SetGfxDeviceStatsClock(&FakeClock);
    GfxDeviceStats stats;
    s_Now = 10.0;
    stats.BeginTiming();
    EXPECT_TRUE(stats.IsTimingActive());
    s_Now = 10.5;
    stats.EndTiming();
    EXPECT_FALSE(stats.IsTimingActive());
    s_Now = 11.0;
    stats.EndTiming();
    EXPECT_FLOAT_EQ(0.5f + 1.0f, stats.GetFrameTime());
    stats.ResetClientStats();
    EXPECT_EQ(0.f, stats.GetFrameTime());
    SetGfxDeviceStatsClock(nullptr);
}

using GfxDeviceFrameStatsTest = RecorderTest;

TEST_F(GfxDeviceFrameStatsTest, SnapshotsAndRestores) {
    dev().GetFrameStatsCurrent().AddDrawCall(12, 36);
    dev().AddBatchingStats(4, 8, 2);
    const GfxDeviceStats first = dev().GetFrameStats();
    const GfxDeviceStats second = dev().GetFrameStats();
    EXPECT_TRUE(first == second);
    EXPECT_EQ(1, first.GetDrawStats().calls);
    EXPECT_EQ(12, first.GetDrawStats().triangles);
    EXPECT_EQ(12, first.GetDrawStats().primitives);
    EXPECT_EQ(1, first.GetDrawStats().batches);
    EXPECT_EQ(2, first.GetDrawStats().batchedObjects);

    dev().ResetFrameStats();
    EXPECT_EQ(0, dev().GetFrameStatsCurrent().GetDrawStats().calls);
    dev().RestoreFrameStats();
    EXPECT_EQ(1, dev().GetFrameStatsCurrent().GetDrawStats().calls);
    EXPECT_EQ(36, dev().GetFrameStatsCurrent().GetDrawStats().vertices);
}

TEST(GfxDeviceStats, PrimitiveCountsOfEveryTopologyNeverGoBelowZero) {
    struct Case {
        int topology, count, primitives;
    };
    const Case cases[] = {
        {kPrimitiveTriangles, 7, 2},      {kPrimitiveTriangleStrip, 5, 3}, {kPrimitiveTriangleStrip, 1, 0},
        {kPrimitiveTriangleStrip, 0, 0},  {kPrimitiveQuads, 9, 4},         {kPrimitiveLines, 5, 2},
        {kPrimitiveLineStrip, 1, 0},      {kPrimitiveLineStrip, 3, 2},     {kPrimitivePoints, 4, 4},
        {99, 6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.primitives, GetPrimitiveCount(c.count, c.topology)) << c.topology << " of " << c.count;
}
