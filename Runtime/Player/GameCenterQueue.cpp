#include "Runtime/Player/GameCenterQueue.h"

#include <deque>
#include <mutex>

#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

struct Entry {
    const char* method;
    int argument;
};

struct Queue {
    std::recursive_mutex mutex;
    std::deque<Entry> entries;
};

Queue& GetQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void QueueGameCenterCallback(const char* method, int argument) {
    Queue& q = GetQueue();
    std::lock_guard<std::recursive_mutex> lock(q.mutex);
    q.entries.push_back(Entry{method, argument});
}

void QueueGameCenterCallbackNoArgs(const char* method) { QueueGameCenterCallback(method, kGameCenterNoArgument); }

void DeliverQueuedGameCenterCallback() {
    Queue& q = GetQueue();
    std::lock_guard<std::recursive_mutex> lock(q.mutex);
    if (q.entries.empty()) return;
    const Entry entry = q.entries.front();
    if (entry.method) {
        ScriptStaticCall call("OrvanEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", entry.method);
        if (entry.argument != kGameCenterNoArgument) call.AddInt(entry.argument);
        call.Invoke();
    }
    // The call may have queued more: the delivered entry is still the front.
    if (!q.entries.empty()) q.entries.pop_front();
}

std::vector<std::pair<std::string, int>> PeekGameCenterCallbackQueue() {
    Queue& q = GetQueue();
    std::lock_guard<std::recursive_mutex> lock(q.mutex);
    std::vector<std::pair<std::string, int>> out;
    for (const Entry& e : q.entries) out.emplace_back(e.method ? e.method : "", e.argument);
    return out;
}

void ClearGameCenterCallbackQueue() {
    Queue& q = GetQueue();
    std::lock_guard<std::recursive_mutex> lock(q.mutex);
    q.entries.clear();
}
