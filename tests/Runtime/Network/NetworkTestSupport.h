#pragma once
// What the network tests share: recorded logs and script messages, managers
// made and destroyed as objects, and a pump loop bounded in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Network/NetworkManager.h"

namespace nettest {

using namespace OrvanNet;

struct Event {
    NetworkManager* from;
    std::string message;
    int value;
    bool recordDisconnected;  // for "OnPlayerDisconnected": the record was still there, marked
};
inline std::vector<Event> g_Events;
inline std::vector<std::string> g_Logs;

inline void RecordLog(const char* text, int, const char*, int, int, int, int) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    g_Logs.push_back(t);
}
inline int Silence(int, const char*, va_list) { return 0; }

struct ManagerDeleter {
    void operator()(NetworkManager* m) const { DestroySingleObject(m); }
};
using ManagerPtr = std::unique_ptr<NetworkManager, ManagerDeleter>;

inline ManagerPtr NewManager() {
    Object* o = Object::CreateByClassID(kClassNetworkManager, 0, kMemBaseObject, kCreateObjectDefault);
    if (!o) std::abort();
    return ManagerPtr(static_cast<NetworkManager*>(o));
}

inline bool Logged(const std::string& text) { return std::find(g_Logs.begin(), g_Logs.end(), text) != g_Logs.end(); }
inline int CountEvents(NetworkManager* m, const std::string& message, int value) {
    return int(std::count_if(g_Events.begin(), g_Events.end(),
                             [&](const Event& e) { return e.from == m && e.message == message && e.value == value; }));
}

// Pumps every manager until `done` holds or `ms` pass.
inline bool PumpUntil(std::initializer_list<NetworkManager*> managers, const std::function<bool()>& done, uint32_t ms = 3000) {
    uint64_t end = GetTimeMs() + ms;
    while (GetTimeMs() < end) {
        for (NetworkManager* m : managers) m->PumpNetwork();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace nettest
