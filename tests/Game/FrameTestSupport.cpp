#include "tests/Game/FrameTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "Platform/Host/URLConnection.h"
#include "Runtime/Core/Objects/BehaviourManager.h"

namespace gametest {

namespace {

// The URL events of the running downloads, waiting for the next frame.
struct URLEvents {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> tasks;

    void Post(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            tasks.push_back(std::move(task));
        }
        arrived.notify_all();
    }
    void Deliver() {
        // The answers that come at once (a file's, the loopback's) are in
        // before the frame, as in a headless run, however busy the machine:
        // a frame's 0.1 s passes in no real time, so a test's five-second
        // time-out would otherwise come within the real time a loaded
        // machine takes to read a file. A silent server, or one a test
        // holds, is waited for 2 s at first, then 20 ms a frame (a held
        // answer let go still comes within its time-out), so it still times out.
        host::WaitForURLAnswers(std::chrono::seconds(2), std::chrono::milliseconds(50), std::chrono::milliseconds(20));
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready.swap(tasks);
        }
        for (auto& task : ready) task();
    }
};

URLEvents& Events() {
    static URLEvents* events = new URLEvents;  // the loading thread may post late
    return *events;
}

}  // namespace

void GameFrameTest::SetUp() {
    GameTest::SetUp();
    host::SetURLEventPoster([](std::function<void()> task) { Events().Post(std::move(task)); });
    clock.Start(kFrame);
}

void GameFrameTest::TearDown() {
    GameTest::TearDown();
    clock.Stop();
    host::SetURLEventPoster(nullptr);
}

void GameFrameTest::Frame(double seconds) {
    Events().Deliver();
    clock.RunFrame(seconds);
    GetBehaviourManager().Update();
}

}  // namespace gametest
