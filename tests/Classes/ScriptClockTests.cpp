#include <gtest/gtest.h>

#include "Classes/ScriptClock.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Runtime/Scripting/Components/ScriptRandom.h"

namespace {

using System::DateTime;

class ScriptClock : public ::testing::Test {
protected:
    void SetUp() override { host::SetClock(&clock); }
    void TearDown() override {
        InstallScriptClock(host::HostOptions());
        sr::SetNowSource(nullptr);
        host::SetClock(nullptr);
    }
    host::VirtualClock clock;
};

TEST_F(ScriptClock, NowFixesTheDateAndTheFramesAdvanceIt) {
    host::HostOptions options;
    std::string error;
    const char* argv[] = {"player", "--now", "2026-01-01T12:00:00Z", "--seed", "7"};
    ASSERT_TRUE(host::ParseHostOptions(5, argv, options, &error)) << error;
    clock.advance(123456789);  // whatever the clock read before, the date starts at --now
    InstallScriptClock(options);
    const DateTime start(2026, 1, 1, 12, 0, 0, System::DateTimeKind::Local);
    EXPECT_EQ(DateTime::get_Now().ticks, start.ticks);
    EXPECT_EQ(DateTime::get_UtcNow().ticks, start.ticks);

    // Frame 60 of a 60-frame-per-second run is one second later.
    host::RunLoop loop;
    loop.setRefreshRate(60);
    loop.runRefreshes(60);
    EXPECT_EQ(DateTime::get_Now().ticks, start.AddSeconds(1).ticks);
    EXPECT_EQ(DateTime::get_Now().ToString("yyyy-MM-dd HH:mm:ss")->ToUtf8(), "2026-01-01 12:00:01");
    EXPECT_EQ(sr::NowNanoseconds(), static_cast<int64_t>(clock.now()));

    // --seed is the seed of a Random made without one.
    EXPECT_EQ(sr::New<System::Random>()->Next(), System::Random(7).Next());

    // It also starts the engine's shared generator, whatever it drew before
    // (seeded from the wall clock, it drew differently at each launch).
    ScriptRandomNext();
    const ScriptRandomState drawn = GetScriptRandomState();
    InstallScriptClock(options);
    const uint32_t first = ScriptRandomNext();
    SetScriptRandomState(drawn);
    InstallScriptClock(options);
    EXPECT_EQ(ScriptRandomNext(), first);
    ScriptRandomState seven = ScriptRandomSeedState(7);
    EXPECT_EQ(first, ScriptRandomStep(seven));
}

TEST_F(ScriptClock, WithoutNowTheDateIsTheSystemClock) {
    InstallScriptClock(host::HostOptions());
    const DateTime now = DateTime::get_UtcNow();
    clock.advance(3600000000000ull);  // an hour of frames does not move the system's date
    EXPECT_LT((DateTime::get_UtcNow() - now).get_TotalMinutes(), 10.0);
    EXPECT_GE(now.get_Year(), 2025);
}

}  // namespace
