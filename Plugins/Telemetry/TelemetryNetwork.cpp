#include "Plugins/Telemetry/TelemetryNetwork.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Bridge/GameServerRequest.h"
#include "Plugins/Bridge/TransferStop.h"
#include "Plugins/Telemetry/TelemetryError.h"

namespace {

void NoteResult(const TelemetryHttpResult& r) {
    TelemetryError::setLastError(r.status ? r.status : int64_t(kTelemetryErrorNetworkFailure));
}

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// The threads are joined, never detached: a thread's own state (its
// captures and the thread object's record) is freed through the engine's
// allocators as the thread ends, so every one must have ended before the
// engine's shut-down takes the allocators down.
struct TaskList {
    std::mutex mutex;
    std::condition_variable done;
    size_t running = 0;
    std::vector<std::thread> threads;
    std::vector<std::thread::id> finished;  // signalled, ending or ended
};

// Under the list's mutex: the threads that have signalled their end, taken
// out of the list to be joined.
std::vector<std::thread> TakeFinished(TaskList& list, bool all) {
    std::vector<std::thread> taken;
    for (auto it = list.threads.begin(); it != list.threads.end();) {
        const bool over = all || std::find(list.finished.begin(), list.finished.end(), it->get_id()) != list.finished.end();
        if (over) {
            std::erase(list.finished, it->get_id());
            taken.push_back(std::move(*it));
            it = list.threads.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

void JoinAll(std::vector<std::thread>& threads) {
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
}

TaskList& Tasks() {
    // Never destroyed: a request still running at the exit (past the
    // clean-up's bound) keeps its thread in it.
    static TaskList& list = *new TaskList;
    return list;
}

}  // namespace

int32_t TelemetryRequestTable::claim() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Made) {
        m_States.assign(m_InitialSize, kFree);
        m_Made = true;
    }
    for (size_t i = 0; i < m_States.size(); ++i) {
        if (m_States[i] == kFree) {
            m_States[i] = kPending;
            return static_cast<int32_t>(i);
        }
    }
    m_States.push_back(kPending);
    return static_cast<int32_t>(m_States.size() - 1);
}

bool TelemetryRequestTable::cancel(int32_t id) {
    TelemetryError::setLastError(kTelemetryErrorNone);
    if (id == -1) {
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Made) {
        TelemetryError::setLastError(kTelemetryErrorNotInitialised);
        return false;
    }
    if (id < 0 || size_t(id) >= m_States.size()) {
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return false;
    }
    if (m_States[id] == kPending) m_States[id] = kCancelled;
    return true;
}

int TelemetryRequestTable::state(int32_t id) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return id >= 0 && size_t(id) < m_States.size() ? m_States[id] : kFree;
}

void TelemetryRequestTable::release(int32_t id) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (id >= 0 && size_t(id) < m_States.size()) m_States[id] = kFree;
}

size_t TelemetryRequestTable::size() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_States.size();
}

TelemetryDeliveryQueue TelemetryMainQueue() {
    return [](std::function<void()> task) { host::RunLoop::main().post(std::move(task)); };
}

std::string TelemetryStatusText(int64_t status) {
    switch (status) {
        case 200: return "no error";
        case 201: return "created";
        case 204: return "no content";
        case 400: return "bad request";
        case 401: return "unauthorized";
        case 403: return "forbidden";
        case 404: return "not found";
        case 408: return "request timed out";
        case 500: return "internal server error";
        case 502: return "bad gateway";
        case 503: return "service unavailable";
        default: return status >= 500 ? "server error" : status >= 400 ? "client error" : "success";
    }
}

TelemetryHttpResult TelemetryHttpPost(const std::string& url, const std::vector<std::string>& headers,
                                      const std::string& body, double timeoutSeconds) {
    TelemetryHttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.description = "Unknown error";
        return result;
    }
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    plugins::TrustGameServerRootFor(curl, url);
    plugins::EndWithTheExit(curl);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = status;
        result.description = TelemetryStatusText(status);
    } else {
        result.description = curl_easy_strerror(code);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}

int32_t TelemetryStartRequest(TelemetryRequestTable& table, std::function<TelemetryHttpResult()> work,
                              TelemetryNetworkResponseDelegate* delegate, const TelemetryDeliveryQueue& queue) {
    int32_t id = table.claim();
    TelemetryTasks::run([=, &table, work = std::move(work)] {
        TelemetryHttpResult r = work();
        if (table.state(id) != TelemetryRequestTable::kPending) {
            table.release(id);  // cancelled before it completed
            return;
        }
        NoteResult(r);
        auto deliver = [=, &table] {
            if (table.state(id) == TelemetryRequestTable::kPending)
                delegate->networkConnectionReturnResponse(r.status, r.description);
            table.release(id);
        };
        if (queue)
            queue(deliver);
        else
            deliver();
    });
    return id;
}

TelemetryRequestTable& TelemetryNetworkRequest::requestTable() {
    static TelemetryRequestTable& table = *new TelemetryRequestTable(0);  // see Tasks()
    return table;
}

int32_t TelemetryNetworkRequest::postData(const TelemetryBytes& data, const std::string& url,
                                          TelemetryNetworkResponseDelegate* delegate, float timeout,
                                          int64_t behaviour, const TelemetryDeliveryQueue& queue) {
    TelemetryError::setLastError(kTelemetryErrorNone);
    if (data.empty() || !delegate || url.empty()) {
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return -1;
    }
    const std::vector<std::string> headers{"Content-Type: application/x-www-form-urlencoded", "X_REQUEST_TYPE: KWTDK",
                                           "Cache-Control: no-cache"};
    std::string body(data.begin(), data.end());
    if (behaviour & kBehaviourSynchronous) {
        TelemetryHttpResult r = TelemetryHttpPost(url, headers, body, timeout);
        NoteResult(r);
        delegate->networkConnectionReturnResponse(r.status, r.description);
        return -1;
    }
    return TelemetryStartRequest(
        requestTable(), [=] { return TelemetryHttpPost(url, headers, body, timeout); }, delegate, queue);
}

bool TelemetryNetworkRequest::cancelRequest(int32_t id) { return requestTable().cancel(id); }

void TelemetryTasks::run(std::function<void()> work) {
    TaskList& list = Tasks();
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> lock(list.mutex);
        ended = TakeFinished(list, false);
        ++list.running;
        list.threads.emplace_back([work = std::move(work), &list]() mutable {
            work();
            work = nullptr;  // its captures go before the end is signalled
            std::lock_guard<std::mutex> lock(list.mutex);
            list.finished.push_back(std::this_thread::get_id());
            --list.running;
            list.done.notify_all();
        });
    }
    JoinAll(ended);
}

void TelemetryTasks::completeAllTasks() {
    TaskList& list = Tasks();
    std::vector<std::thread> ended;
    {
        std::unique_lock<std::mutex> lock(list.mutex);
        list.done.wait(lock, [&] { return list.running == 0; });
        ended = TakeFinished(list, true);
    }
    JoinAll(ended);
}

bool TelemetryTasks::waitForTasks(std::chrono::milliseconds bound) {
    TaskList& list = Tasks();
    std::vector<std::thread> ended;
    bool none;
    {
        std::unique_lock<std::mutex> lock(list.mutex);
        none = list.done.wait_for(lock, bound, [&] { return list.running == 0; });
        ended = TakeFinished(list, none);
    }
    JoinAll(ended);
    return none;
}

size_t TelemetryTasks::threadCount() {
    TaskList& list = Tasks();
    std::lock_guard<std::mutex> lock(list.mutex);
    return list.threads.size();
}
