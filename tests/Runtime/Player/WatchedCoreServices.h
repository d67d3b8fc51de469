#pragma once
#include <functional>

#include "Runtime/Player/Services/CoreServices.h"

// The core's services with the broadcast watched and the path lookup
// answered by the test, installed through the core-services interface while
// either is set.
namespace watched_core {

class WatchedCoreServices final : public CoreServices {
public:
    std::function<void(const MessageIdentifier&, const MessageData&)> broadcast;
    std::function<Orvan::Component*(const char*)> pathFinder;

    void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) override {
        if (broadcast) broadcast(message, data);
        CoreServices::SendMessageToActiveGameObjects(message, data);
    }
    Orvan::Component* FindGameObjectByPath(const char* path) override {
        if (!pathFinder) return CoreServices::FindGameObjectByPath(path);
        if (!path || !*path) return nullptr;
        return pathFinder(path);
    }
};

inline WatchedCoreServices& Watched() {
    static WatchedCoreServices services;
    return services;
}

inline void Update() {
    WatchedCoreServices& watched = Watched();
    SetCoreServices(watched.broadcast || watched.pathFinder ? &watched : nullptr);
}

// Sees every SendMessageToActiveGameObjects; empty removes it.
inline void SetBroadcastObserver(std::function<void(const MessageIdentifier&, const MessageData&)> observer) {
    Watched().broadcast = std::move(observer);
    Update();
}

// Answers FindGameObjectByPath; empty restores the core's own search.
inline void SetPathFinder(std::function<Orvan::Component*(const char* path)> finder) {
    Watched().pathFinder = std::move(finder);
    Update();
}

}  // namespace watched_core
