#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"

namespace telemetrytest {

// An HTTP server on 127.0.0.1 with an ephemeral port that records every
// POST (and GET) and answers with the scripted status, after the scripted
// delay (real time). While held, answers wait.
class LoopbackServer {
public:
    struct Request {
        std::string path;
        std::string method;
        httplib::Headers headers;
        std::string body;
        std::string header(const char* name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
    };

    LoopbackServer() {
        const auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Requests.push_back({req.path, req.method, req.headers, req.body});
            m_Changed.notify_all();
            m_Changed.wait(lock, [this] { return !m_Hold; });
            if (m_Delay.count() > 0) {
                const std::chrono::milliseconds delay = m_Delay;
                lock.unlock();
                std::this_thread::sleep_for(delay);
                lock.lock();
            }
            res.status = m_Status;
        };
        m_Server.Post(".*", answer);
        m_Server.Get(".*", answer);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        hold(false);
        m_Server.stop();
        m_Thread.join();
    }
    std::string url(const std::string& path = std::string()) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    void setStatus(int status) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Status = status;
    }
    void setDelay(std::chrono::milliseconds delay) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Delay = delay;
    }
    void hold(bool held) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Hold = held;
        m_Changed.notify_all();
    }
    // Waits (at most five real seconds) until n requests have arrived.
    bool waitForRequests(size_t n) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_Requests.size() >= n; });
    }
    std::vector<Request> requests() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Request> m_Requests;
    int m_Status = 200;
    std::chrono::milliseconds m_Delay{0};
    bool m_Hold = false;
};

// A delegate that records what it hears.
struct RecordingDelegate : TelemetryNetworkResponseDelegate {
    std::mutex mutex;
    std::vector<std::pair<int64_t, std::string>> heard;
    void networkConnectionReturnResponse(int64_t status, const std::string& description) override {
        std::lock_guard<std::mutex> lock(mutex);
        heard.emplace_back(status, description);
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return heard.size();
    }
};

// Deliveries collected here and run by hand.
class ManualQueue {
public:
    TelemetryDeliveryQueue queue() {
        return [this](std::function<void()> task) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Tasks.push_back(std::move(task));
        };
    }
    // Waits (at most five real seconds) for n deliveries, then runs them all.
    bool runWhen(size_t n) {
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Tasks.size() >= n) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            tasks.swap(m_Tasks);
        }
        for (auto& t : tasks) t();
        return tasks.size() >= n;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Tasks;
};

// Runs the main run loop's queued tasks, without moving its clock, until
// the condition holds (at most five real seconds).
inline bool PumpMainQueueUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        if (host::RunLoop::main().pendingTaskCount() > 0)
            host::RunLoop::main().runTurn();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace telemetrytest
