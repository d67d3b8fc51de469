// The core stand-in: a 22-slot manager table filled with the managers the
// data would hold (the time manager for real, the others as the class
// table's placeholders) and an empty scene. Web streams and the core's
// built-in delayed calls are the core's own.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/DelayedCallService.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/Null/Core/NullCoreControl.h"

namespace {

Object* s_Managers[core_services::kManagerSlotCount] = {};

std::function<void(const MessageIdentifier&, const MessageData&)>& BroadcastObserver() {
    static std::function<void(const MessageIdentifier&, const MessageData&)> observer;
    return observer;
}
std::function<Orvan::Component*(const char*)>& PathFinder() {
    static std::function<Orvan::Component*(const char*)> finder;
    return finder;
}
std::function<void(int)>& DelayedCallObserver() {
    static std::function<void(int)> observer;
    return observer;
}

// The class of each global slot (0 to 16).
constexpr int kGlobalSlotClasses[] = {
    kClassPlayerSettings,   kClassInputManager,  kClassTagManager,      kClassAudioManager,
    kClassScriptMapper,     kClassScriptRuntimeManager, kClassGraphicsSettings, kClassTimeManager,
    kClassDelayedCallManager, kClassPhysicsManager, kClassBuildSettings,  kClassQualitySettings,
    kClassResourceManager,  kClassNetworkManager, kClassMasterServerInterface, kClassNavMeshLayers,
    kClassPhysics2DSettings,
};
constexpr int kGlobalSlotCount = int(sizeof(kGlobalSlotClasses) / sizeof(kGlobalSlotClasses[0]));

// As if read from the data file: defaults, repaired, then woken.
Object* LoadManager(int slot) {
    Object* manager = Object::CreateByClassID(kGlobalSlotClasses[slot]);
    if (!manager) return nullptr;
    manager->Reset();
    manager->CheckConsistency();
    manager->OnAfterLoad(kAfterLoadFromFile);
    return manager;
}

GameManager* GetGameManager(int slot) {
    Object* object = core_services::GetManagerByIndex(slot);
    return Object::IsDerivedFrom(object, kClassGameManager) ? static_cast<GameManager*>(object) : nullptr;
}

}  // namespace

namespace core_services {

Object* GetManagerByIndex(int slot) {
    return slot >= 0 && slot < kManagerSlotCount ? s_Managers[slot] : nullptr;
}

void SetManagerByIndex(int slot, Object* manager) {
    if (slot >= 0 && slot < kManagerSlotCount) s_Managers[slot] = manager;
}

EngineString PlayerPreloadSettingsManagers(const char*) {
    const int slots[] = {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot,
                         kQualitySettingsSlot};
    for (int i = 0; i < 5; ++i) {
        const int slot = slots[i];
        if (!s_Managers[slot]) s_Managers[slot] = LoadManager(slot);
        if (!s_Managers[slot]) return Format("Could..... not preload global game manager #%i   i=%i", slot, i);
    }
    return EngineString();
}

EngineString PlayerLoadGlobalManagers(const char*) {
    for (int slot = 0; slot < kGlobalSlotCount; ++slot)
        if (!s_Managers[slot]) s_Managers[slot] = LoadManager(slot);
    return EngineString();
}

void CollectGameManagers() {}

void ManagerPlayerLoopUpdate(int slot) {
    if (GameManager* manager = GetGameManager(slot)) manager->PlayerLoopUpdate();
}

void ManagerOnPlayerQuit(int slot) {
    if (GameManager* manager = GetGameManager(slot)) manager->OnPlayerQuit();
}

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
    // Until the delayed-call manager exists, the core's built-in list of
    // calls is driven by the frame's passes.
    if (&GetDelayedCallService() == &GetBuiltInDelayedCallService()) GetBuiltInDelayedCallService().Update(modeMask);
}

void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) {
    if (BroadcastObserver()) BroadcastObserver()(message, data);
}

Orvan::Component* FindGameObjectByPath(const char* path) {
    if (!path || !*path || !PathFinder()) return nullptr;
    return PathFinder()(path);
}

}  // namespace core_services

namespace null_core {

void SetBroadcastObserver(std::function<void(const MessageIdentifier&, const MessageData&)> observer) {
    BroadcastObserver() = std::move(observer);
}
void SetPathFinder(std::function<Orvan::Component*(const char*)> finder) { PathFinder() = std::move(finder); }
void SetDelayedCallObserver(std::function<void(int)> observer) { DelayedCallObserver() = std::move(observer); }
void ClearManagerTable() {
    for (Object*& slot : s_Managers) slot = nullptr;
}

}  // namespace null_core
