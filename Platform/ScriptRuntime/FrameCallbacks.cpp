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

}  // namespace

void SetFrameCallback(const char* owner, FrameCallback callback) {
    if (owner == nullptr) return;
    std::vector<FrameCallbackEntry>& entries = FrameCallbackEntries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (std::strcmp(it->owner, owner) != 0) continue;
        if (callback) it->callback = callback;
        else entries.erase(it);
        return;
    }
    if (callback) entries.push_back({owner, callback});
}

void RunFrameCallbacks() {
    // Read by index: a callback may register another (it runs in this round).
    std::vector<FrameCallbackEntry>& entries = FrameCallbackEntries();
    for (size_t i = 0; i < entries.size(); ++i) entries[i].callback();
}

}  // namespace sr
