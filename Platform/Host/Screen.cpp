#include "Platform/Host/Screen.h"

#include <algorithm>
#include <mutex>

#include "Platform/Host/NotificationCenter.h"

namespace host {
namespace {

struct Registry {
    std::mutex mutex;
    std::unique_ptr<Screen> mainScreen = std::make_unique<Screen>(0, Size{375, 667}, 2.0);
    std::vector<std::unique_ptr<Screen>> external;
    // Disconnected screens stay alive: observers and views may still hold them.
    std::vector<std::unique_ptr<Screen>> retired;
};

Registry& GetRegistry() {
    static Registry r;
    return r;
}

}  // namespace

Screen* Screen::main() { return GetRegistry().mainScreen.get(); }

std::vector<Screen*> Screen::screens() {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<Screen*> out{r.mainScreen.get()};
    for (const auto& s : r.external) out.push_back(s.get());
    return out;
}

Screen* Screen::find(int id) {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (id == 0) return r.mainScreen.get();
    for (const auto& s : r.external)
        if (s->id() == id) return s.get();
    return nullptr;
}

void Screen::configureMain(Size points, double scale) {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.mainScreen->m_Size = points;
    r.mainScreen->m_Scale = scale;
}

Screen* Screen::connect(int id, Size points, double scale) {
    if (Screen* existing = find(id)) return existing;
    Registry& r = GetRegistry();
    Screen* screen;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.external.push_back(std::make_unique<Screen>(id, points, scale));
        screen = r.external.back().get();
    }
    NotificationCenter::defaultCenter().post(kScreenDidConnectNotification, screen);
    return screen;
}

bool Screen::disconnect(int id) {
    if (id == 0) return false;
    Registry& r = GetRegistry();
    Screen* screen = nullptr;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = std::find_if(r.external.begin(), r.external.end(),
                               [id](const std::unique_ptr<Screen>& s) { return s->id() == id; });
        if (it == r.external.end()) return false;
        screen = it->get();
        screen->m_Connected = false;
        r.retired.push_back(std::move(*it));
        r.external.erase(it);
    }
    NotificationCenter::defaultCenter().post(kScreenDidDisconnectNotification, screen);
    return true;
}

void Screen::resetAll() {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.mainScreen->m_Size = Size{375, 667};
    r.mainScreen->m_Scale = 2.0;
    for (auto& s : r.external) {
        s->m_Connected = false;
        r.retired.push_back(std::move(s));
    }
    r.external.clear();
}

}  // namespace host
