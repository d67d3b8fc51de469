#include "Platform/Host/NotificationCenter.h"

#include <algorithm>

namespace host {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Observer fn, const void* sender) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto entry = std::make_shared<Entry>();
    entry->token = m_NextToken++;
    entry->name = name;
    entry->sender = sender;
    entry->fn = std::move(fn);
    m_Entries.push_back(entry);
    return entry->token;
}

void NotificationCenter::remove(Token token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                           [token](const std::shared_ptr<Entry>& e) { return e->token == token; });
    if (it == m_Entries.end()) return;
    (*it)->removed = true;
    m_Entries.erase(it);
}

void NotificationCenter::post(const std::string& name, const void* object, Value userInfo) {
    Notification n;
    n.name = name;
    n.object = object;
    n.userInfo = std::move(userInfo);
    post(n);
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& e : m_Entries) {
            if (!e->name.empty() && e->name != notification.name) continue;
            if (e->sender && e->sender != notification.object) continue;
            targets.push_back(e);
        }
    }
    for (const auto& e : targets) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (e->removed) continue;
        }
        e->fn(notification);
    }
}

size_t NotificationCenter::observerCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries.size();
}

}  // namespace host
