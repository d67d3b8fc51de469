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
        std::deque<std::function<void()>> ready;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Lets the loading thread move on; no result depends on how long.
            arrived.wait_for(lock, std::chrono::milliseconds(2), [&] { return !tasks.empty(); });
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
