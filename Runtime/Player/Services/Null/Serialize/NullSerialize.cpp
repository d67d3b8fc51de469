// The serialization stand-in: a persistent manager that exists and keeps
// its path remappings; the preload manager is the core's.
#include <map>
#include <string>

#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/Services/SerializeServices.h"

namespace {

struct State {
    bool persistentManager = false;
    std::map<std::string, std::string> remaps;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

namespace serialize_services {

void CreatePathNamePersistentManager() { GetState().persistentManager = true; }
void DestroyPersistentManager() {
    GetState().persistentManager = false;
    GetState().remaps.clear();
}
bool IsPersistentManagerCreated() { return GetState().persistentManager; }

void SetPathRemap(const char* logicalPath, const char* realPath) {
    GetState().remaps[logicalPath ? logicalPath : ""] = realPath ? realPath : "";
}

const char* GetPathRemap(const char* logicalPath) {
    auto& remaps = GetState().remaps;
    auto it = remaps.find(logicalPath ? logicalPath : "");
    return it != remaps.end() ? it->second.c_str() : nullptr;
}

// The core's preload manager runs the queued operations until the
// serialization layer brings its own.
void PreloadManagerUpdate() { GetPreloadManager().Pump(); }

void PreloadManagerStopThread() {
    if (auto* threaded = dynamic_cast<ThreadedPreloadManager*>(&GetPreloadManager())) threaded->Stop();
}

void DestroyPreloadManager() {}

}  // namespace serialize_services
