// The core services of the player: the manager table, the delayed calls, the
// broadcast and the path lookup of game objects are the engine core's own.
// The observers let tests see what the player asks for.
//
// No main data file holding managers is made yet: a named file without any
// global manager stands for one holding every global manager with its
// defaults, which are then made from code as if read from it. A file with
// managers goes through the core's loaders unchanged.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/Null/Core/NullCoreControl.h"

namespace {

std::function<void(const MessageIdentifier&, const MessageData&)>& BroadcastObserver() {
    static std::function<void(const MessageIdentifier&, const MessageData&)> observer;
    return observer;
}
std::function<void(int)>& DelayedCallObserver() {
    static std::function<void(int)> observer;
    return observer;
}

bool HoldsManagers(const char* fileName) { return !BuildGlobalManagerIndex(fileName).empty(); }

// As if read from the data file: defaults, repaired, then woken.
void LoadStandInManager(int slot) {
    if (IsManagerPresent(slot)) return;
    Object* manager = Object::CreateByClassID(GetManagerClassID(slot));
    if (!manager) return;
    manager->Reset();
    manager->CheckConsistency();
    manager->OnAfterLoad(kAfterLoadFromFile);
    ::SetManagerByIndex(slot, manager);
}

}  // namespace

namespace core_services {

Object* GetManagerByIndex(int slot) { return ::GetManagerByIndex(slot); }

void SetManagerByIndex(int slot, Object* manager) { ::SetManagerByIndex(slot, manager); }

EngineString PlayerPreloadSettingsManagers(const char* fileName) {
    if (HoldsManagers(fileName)) return ::PlayerPreloadSettingsManagers(fileName);
    const int slots[] = {kManagerPlayerSettings, kManagerInput, kManagerBuildSettings, kManagerGraphicsSettings,
                         kManagerQualitySettings};
    for (int i = 0; i < 5; ++i) {
        LoadStandInManager(slots[i]);
        if (!IsManagerPresent(slots[i]))
            return Format("Could..... not preload global game manager #%i   i=%i", slots[i], i);
    }
    return EngineString();
}

EngineString PlayerLoadGlobalManagers(const char* fileName) {
    if (HoldsManagers(fileName)) return ::PlayerLoadGlobalManagers(fileName);
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) LoadStandInManager(slot);
    const EngineString problems = ValidateManagerTable();
    if (!problems.empty()) return Format("PlayerLoadGlobalManagers: %s\n", problems.c_str());
    GetPersistentManager().RaiseIDFloors();
    return EngineString();
}

// The first scene's table: every manager loaded so far, missing ones (the
// level managers of a scene that stores none) created from code.
void CollectGameManagers() {
    AfterLoadQueue queue(kMemTempAlloc);
    RebuildManagerTableAfterLoad(queue);
}

void ManagerPlayerLoopUpdate(int slot) { ::ManagerPlayerLoopUpdate(slot); }

void ManagerOnPlayerQuit(int slot) { ::ManagerOnPlayerQuit(slot); }

bool IsRegularFile(const char* path) {
    if (!path || !*path) return false;
    // A relative path lies inside the stored data folder.
    std::string full = path[0] == '/' ? std::string(path) : std::string(JoinPath(GetGlobalPathString(), path).c_str());
    struct stat st {};
    return stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void UpdateWebStreams() { UpdateAllWebStreams(); }
void WaitForWebCacheWriterThread() {}

void DelayedCallManagerUpdate(int modeMask) {
    if (DelayedCallObserver()) DelayedCallObserver()(modeMask);
    if (DelayedCallManager* manager = GetDelayedCallManager()) manager->Update(modeMask);
}

void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) {
    if (BroadcastObserver()) BroadcastObserver()(message, data);
    ::SendMessageToActiveGameObjects(message, data);
}

Orvan::Component* FindGameObjectByPath(const char* path) { return FindActiveTransformWithPath(path); }

}  // namespace core_services

namespace null_core {

void SetBroadcastObserver(std::function<void(const MessageIdentifier&, const MessageData&)> observer) {
    BroadcastObserver() = std::move(observer);
}
void SetDelayedCallObserver(std::function<void(int)> observer) { DelayedCallObserver() = std::move(observer); }
void ClearManagerTable() {
    for (int slot = 0; slot < kManagerCount; ++slot) ::SetManagerByIndex(slot, nullptr);
}

}  // namespace null_core
