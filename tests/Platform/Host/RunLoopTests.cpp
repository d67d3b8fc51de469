#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/Clock.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/RunLoop.h"

using host::DisplayLink;
using host::RunLoop;
using host::VirtualClock;

TEST(RunLoop, TasksRunInOrderAndPostAfterZeroWaitsForTheNextTurn) {
    VirtualClock clock;
    RunLoop loop(&clock);
    std::vector<std::string> seen;
    loop.post([&] {
        seen.push_back("a");
        loop.postAfter(0, [&] { seen.push_back("later"); });
        loop.post([&] { seen.push_back("posted"); });
    });
    loop.post([&] { seen.push_back("b"); });
    ASSERT_TRUE(loop.runTurn());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(loop.runTurn());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "later", "posted"}));
    EXPECT_EQ(loop.refreshCount(), 0u);
    EXPECT_EQ(clock.now(), VirtualClock::kStart);
}

TEST(RunLoop, IdleTurnIsOneRefreshOnTheVirtualClock) {
    VirtualClock clock;
    RunLoop loop(&clock);
    loop.setRefreshRate(60);
    loop.runRefreshes(60);
    EXPECT_EQ(loop.refreshCount(), 60u);
    // Exactly one second, without rounding drift.
    EXPECT_EQ(clock.now(), VirtualClock::kStart + 1000000000ull);
    EXPECT_EQ(loop.lastRefreshTime(), clock.now());
    loop.runRefreshes(3);
    EXPECT_EQ(clock.now(), VirtualClock::kStart + 1050000000ull);
}

TEST(RunLoop, TimersFireAtTheFirstRefreshAtOrAfterTheirDeadline) {
    VirtualClock clock;
    RunLoop loop(&clock);
    std::vector<uint64_t> oneShot, repeating;
    loop.postAfter(0.040, [&] { oneShot.push_back(loop.refreshCount()); });  // 2.4 refreshes
    RunLoop::TimerId id = loop.addTimer(0.1, true, [&] { repeating.push_back(loop.refreshCount()); });
    RunLoop::TimerId cancelled = loop.addTimer(0.01, false, [&] { ADD_FAILURE() << "cancelled timer fired"; });
    loop.cancelTimer(cancelled);
    loop.runRefreshes(30);
    EXPECT_EQ(oneShot, (std::vector<uint64_t>{3}));
    EXPECT_EQ(repeating, (std::vector<uint64_t>{6, 12, 18, 24, 30}));
    loop.cancelTimer(id);
    loop.runRefreshes(12);
    EXPECT_EQ(repeating.size(), 5u);
}

TEST(RunLoop, StopEndsTheLoopAndKeepsTheRestQueued) {
    VirtualClock clock;
    RunLoop loop(&clock);
    int after = 0;
    loop.post([&] { loop.stop(); });
    loop.post([&] { ++after; });
    loop.run();
    EXPECT_TRUE(loop.isStopped());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(loop.pendingTaskCount(), 1u);
    loop.resetStop();
    loop.runTurn();
    EXPECT_EQ(after, 1);
}

TEST(RunLoop, PostFromAnotherThreadRunsOnTheLoop) {
    VirtualClock clock;
    RunLoop loop(&clock);
    std::thread::id ranOn;
    std::thread worker([&] {
        loop.post([&] {
            ranOn = std::this_thread::get_id();
            loop.stop();
        });
    });
    worker.join();
    loop.run();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(RunLoop, RealClockSleepsToTheRefreshDeadlines) {
    RunLoop loop(&host::DefaultRealClock());
    loop.setRefreshRate(1000);
    uint64_t start = host::DefaultRealClock().now();
    loop.runRefreshes(3);
    EXPECT_EQ(loop.refreshCount(), 3u);
    EXPECT_GE(host::DefaultRealClock().now(), start + 2000000ull);
    EXPECT_GE(loop.lastRefreshTime(), start);
}

TEST(Clock, ProcessClockIsVirtualUntilReplaced) {
    EXPECT_TRUE(host::GetClock().isVirtual());
    VirtualClock mine(5);
    host::SetClock(&mine);
    EXPECT_EQ(host::AbsoluteTime(), 5u);
    mine.advance(10);
    EXPECT_EQ(host::AbsoluteTime(), 15u);
    mine.waitUntil(7);  // never backwards
    EXPECT_EQ(host::AbsoluteTime(), 15u);
    host::SetClock(nullptr);
    EXPECT_EQ(&host::GetClock(), &host::DefaultVirtualClock());
    EXPECT_EQ(host::GetTimebase().numerator, 1u);
    EXPECT_EQ(host::GetTimebase().denominator, 1u);
    EXPECT_GT(host::DefaultVirtualClock().now(), 0u);
}

namespace {

// The shell's pattern: the tick pauses the link and queues the frame, the
// frame unpauses it.
struct PacedTarget {
    RunLoop& loop;
    int frames = 0;
    DisplayLink::Target target() {
        return [this](DisplayLink& link) {
            link.setPaused(true);
            loop.post([this, &link] {
                ++frames;
                link.setPaused(false);
            });
        };
    }
};

}  // namespace

TEST(DisplayLink, FiresEveryIntervalthRefresh) {
    struct Case {
        int interval;
        int refreshes;
        int frames;
    };
    const Case cases[] = {{1, 60, 60}, {2, 60, 30}, {3, 60, 20}, {4, 60, 15}, {6, 60, 10}, {60, 60, 1}, {0, 60, 60}};
    for (const Case& c : cases) {
        VirtualClock clock;
        RunLoop loop(&clock);
        PacedTarget paced{loop};
        DisplayLink link(paced.target());
        link.setFrameInterval(c.interval);
        link.addToRunLoop(loop);
        loop.runRefreshes(static_cast<uint64_t>(c.refreshes));
        EXPECT_EQ(paced.frames, c.frames) << "interval " << c.interval;
        EXPECT_EQ(link.fireCount(), static_cast<uint64_t>(c.frames));
        EXPECT_EQ(link.droppedCount(), 0u);
    }
}

TEST(DisplayLink, DropsRefreshesWhilePausedAndRestartsCountOnNewInterval) {
    VirtualClock clock;
    RunLoop loop(&clock);
    int fires = 0;
    DisplayLink link([&](DisplayLink&) { ++fires; });
    link.setFrameInterval(2);
    link.addToRunLoop(loop);
    loop.runRefreshes(3);  // fires at refresh 2; one tick counted since
    EXPECT_EQ(fires, 1);
    link.setPaused(true);
    loop.runRefreshes(10);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(link.droppedCount(), 10u);
    link.setPaused(false);
    link.setFrameInterval(1);
    loop.runRefreshes(60);
    EXPECT_EQ(fires, 61);
    EXPECT_EQ(link.timestamp(), loop.lastRefreshTime());
    EXPECT_EQ(link.duration(), 16666667u);
    link.invalidate();
    loop.runRefreshes(5);
    EXPECT_EQ(fires, 61);
}

TEST(DisplayLink, WillFireHookRunsBeforeEachTarget) {
    VirtualClock clock;
    RunLoop loop(&clock);
    std::vector<std::string> seen;
    loop.setDisplayLinkWillFire([&](DisplayLink&) { seen.push_back("hook"); });
    DisplayLink link([&](DisplayLink&) { seen.push_back("fire"); });
    link.setFrameInterval(2);
    link.addToRunLoop(loop);
    loop.runRefreshes(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"hook", "fire", "hook", "fire"}));
}
