#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Plugins/Telemetry/TelemetryCodecs.h"

// What both telemetry transports report to (KWTNetworkResponseDelegate):
// 200 for success, 0 for a transport failure or time-out, else the status.
class TelemetryNetworkResponseDelegate {
public:
    virtual void networkConnectionReturnResponse(int64_t status, const std::string& description) = 0;

protected:
    ~TelemetryNetworkResponseDelegate() = default;
};

// A transport's request table: the index of an entry is the request id
// (-1: none); 0 free, 1 pending, 2 cancelled. Claims take the lowest free
// entry, else grow the table. Any thread; the lock is never held while a
// delegate runs.
class TelemetryRequestTable {
public:
    enum : int { kFree = 0, kPending = 1, kCancelled = 2 };
    explicit TelemetryRequestTable(size_t initialSize) : m_InitialSize(initialSize) {}
    int32_t claim();
    // False (last error 3) before any claim, false (last error 1) for -1 or
    // an id outside the table; otherwise a pending entry becomes cancelled.
    bool cancel(int32_t id);
    int state(int32_t id);
    // Ends a request, delivered or not: its entry is free again.
    void release(int32_t id);
    size_t size();

private:
    std::mutex m_Mutex;
    std::vector<int> m_States;
    bool m_Made = false;
    size_t m_InitialSize;
};

// Where the transports' completions are delivered: by default the main
// run loop's queue. Tests may deliver on the completing thread.
using TelemetryDeliveryQueue = std::function<void(std::function<void()>)>;
TelemetryDeliveryQueue TelemetryMainQueue();

// One HTTP POST on the calling thread: status 0 with the transport's error
// text when there is no response.
struct TelemetryHttpResult {
    int64_t status = 0;
    std::string description;
};
TelemetryHttpResult TelemetryHttpPost(const std::string& url, const std::vector<std::string>& headers,
                                      const std::string& body, double timeoutSeconds);
// The text for an HTTP status ("OK", "Internal Server Error", ...).
std::string TelemetryStatusText(int64_t status);

// Runs the request on a background task under a claimed id and delivers
// its result through the queue (or on the task's thread without one),
// unless the id was cancelled first; a cancelled id is freed either way.
// The result's status also becomes the last error (4 without a response).
int32_t TelemetryStartRequest(TelemetryRequestTable& table, std::function<TelemetryHttpResult()> work,
                              TelemetryNetworkResponseDelegate* delegate, const TelemetryDeliveryQueue& queue);

// The form POST (KWTNetworkRequest): "POST" with the form content type and
// "X_REQUEST_TYPE: KWTDK", the body as given.
class TelemetryNetworkRequest {
public:
    static constexpr int64_t kBehaviourSynchronous = 1;
    // The request id, or -1 (synchronous, or refused: last error 1).
    static int32_t postData(const TelemetryBytes& data, const std::string& url,
                            TelemetryNetworkResponseDelegate* delegate, float timeout, int64_t behaviour,
                            const TelemetryDeliveryQueue& queue = nullptr);
    static bool cancelRequest(int32_t id);
    static TelemetryRequestTable& requestTable();
};

// Running background puts, so that shutdown can wait for them. Each runs on
// a thread of its own, joined once it has ended (by the next run, or by the
// waits below), so that no thread of theirs outlives a wait that saw none
// running.
class TelemetryTasks {
public:
    static void run(std::function<void()> work);
    // Waits until none runs; every thread has ended on return.
    static void completeAllTasks();
    // Waits until none runs, at most the bound; false when some still run.
    // The threads that have ended are joined.
    static bool waitForTasks(std::chrono::milliseconds bound);
    // The threads not yet joined.
    static size_t threadCount();
};
