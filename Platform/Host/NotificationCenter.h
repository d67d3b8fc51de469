#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

namespace host {

struct Notification {
    std::string name;
    const void* object = nullptr;
    Value userInfo;
};

// Named notifications delivered synchronously, on the posting thread, to the
// observers in the order they were added. An observer removed while a post
// is under way is not called afterwards, also by that post.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;
    using Token = uint64_t;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; a non-null sender only
    // those posted with that object.
    Token addObserver(const std::string& name, Observer fn, const void* sender = nullptr);
    void remove(Token token);
    void post(const std::string& name, const void* object = nullptr, Value userInfo = Value());
    void post(const Notification& notification);
    size_t observerCount() const;

private:
    struct Entry {
        Token token;
        std::string name;
        const void* sender;
        Observer fn;
        bool removed = false;
    };
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<Entry>> m_Entries;
    Token m_NextToken = 1;
};

}  // namespace host
