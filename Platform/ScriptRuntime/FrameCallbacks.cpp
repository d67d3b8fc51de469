#include "Platform/ScriptRuntime/FrameCallbacks.h"

#include <cstring>
#include <vector>

namespace sr {
namespace {

struct FrameCallbackEntry {
    const char* owner;
    FrameCallback callback;
};

std::vector<FrameCallbackEntry>& FrameCallbackEntries() {
    static std::vector<FrameCallbackEntry> entries;
    return entries;
}

// While a pass runs, an entry taken out keeps its slot with no callback (the
// pass reads by index, so erasing would skip the entry after it); the pass
// drops such slots when it ends.
int s_RunningPasses = 0;

}  // namespace

void SetFrameCallback(const char* owner, FrameCallback callback) {
    if (owner == nullptr) return;
    std::vector<FrameCallbackEntry>& entries = FrameCallbackEntries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (std::strcmp(it->owner, owner) != 0) continue;
        if (callback || s_RunningPasses > 0) it->callback = callback;
        else entries.erase(it);
        return;
    }
    if (callback) entries.push_back({owner, callback});
}

void RunFrameCallbacks() {
    // Read by index: a callback may register another (it runs in this round).
    std::vector<FrameCallbackEntry>& entries = FrameCallbackEntries();
    struct PassScope {
        std::vector<FrameCallbackEntry>& entries;
        explicit PassScope(std::vector<FrameCallbackEntry>& e) : entries(e) { ++s_RunningPasses; }
        ~PassScope() {
            if (--s_RunningPasses == 0)
                std::erase_if(entries, [](const FrameCallbackEntry& e) { return !e.callback; });
        }
    } scope(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (FrameCallback callback = entries[i].callback) callback();
    }
}

}  // namespace sr
