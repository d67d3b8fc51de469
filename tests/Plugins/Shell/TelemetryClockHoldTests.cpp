// A headless run's virtual clock waits for a telemetry request still out,
// so its answer is queued before time moves on.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Platform/Host/Clock.h"
#include "Plugins/Shell/TelemetryClockHold.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"
#include "tests/Plugins/Telemetry/LoopbackServer.h"

namespace {

TEST(TelemetryClockHoldTest, VirtualTimeMovesOnlyOnceTheAnswerIsQueued) {
    host::VirtualClock virtualClock;
    TelemetryHoldingClock clock(virtualClock);
    telemetrytest::LoopbackServer server;
    telemetrytest::RecordingDelegate delegate;
    telemetrytest::ManualQueue queue;
    server.hold(true);
    TelemetryNetworkRequest::postData(TelemetryBytesOf("x"), server.url("/p"), &delegate, 5, 0, queue.queue());
    ASSERT_TRUE(server.waitForRequests(1));
    std::thread answer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        server.hold(false);
    });
    const uint64_t deadline = virtualClock.now() + 1000000000ull;
    clock.waitUntil(deadline);
    EXPECT_EQ(clock.now(), deadline);
    queue.runWhen(0);  // only what was queued already
    EXPECT_EQ(delegate.count(), 1u);
    answer.join();
    clock.waitUntil(deadline + 1);  // nothing out: at once
    EXPECT_EQ(clock.now(), deadline + 1);
}

TEST(TelemetryClockHoldTest, OnlyAVirtualProcessClockIsHeldAndTheReleasePutsItBack) {
    host::SetClock(&host::DefaultRealClock());
    HoldVirtualTimeForTelemetry();
    EXPECT_EQ(&host::GetClock(), &host::DefaultRealClock());
    host::SetClock(nullptr);
    HoldVirtualTimeForTelemetry();
    EXPECT_NE(&host::GetClock(), &host::DefaultVirtualClock());
    EXPECT_TRUE(host::GetClock().isVirtual());
    EXPECT_EQ(host::GetClock().now(), host::DefaultVirtualClock().now());
    ReleaseVirtualTimeHold();
    EXPECT_EQ(&host::GetClock(), &host::DefaultVirtualClock());
}

}  // namespace
