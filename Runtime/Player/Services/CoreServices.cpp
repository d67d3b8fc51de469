#include "Runtime/Player/Services/CoreServices.h"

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
#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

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

Object* CoreServices::GetManagerByIndex(int slot) { return ::GetManagerByIndex(slot); }

void CoreServices::SetManagerByIndex(int slot, Object* manager) { ::SetManagerByIndex(slot, manager); }

EngineString CoreServices::PlayerPreloadSettingsManagers(const char* fileName) {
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

EngineString CoreServices::PlayerLoadGlobalManagers(const char* fileName) {
    if (HoldsManagers(fileName)) return ::PlayerLoadGlobalManagers(fileName);
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) LoadStandInManager(slot);
    const EngineString problems = ValidateManagerTable();
    if (!problems.empty()) return Format("PlayerLoadGlobalManagers: %s\n", problems.c_str());
    GetPersistentManager().RaiseIDFloors();
    return EngineString();
}

// The first scene's table: every manager loaded so far, missing ones (the
// level managers of a scene that stores none) created from code.
void CoreServices::CollectGameManagers() {
    AfterLoadQueue queue(kMemTempAlloc);
    RebuildManagerTableAfterLoad(queue);
}

void CoreServices::ManagerPlayerLoopUpdate(int slot) { ::ManagerPlayerLoopUpdate(slot); }

void CoreServices::ManagerOnPlayerQuit(int slot) { ::ManagerOnPlayerQuit(slot); }

bool CoreServices::IsRegularFile(const char* path) {
    if (!path || !*path) return false;
    // A relative path lies inside the stored data folder.
    std::string full = path[0] == '/' ? std::string(path) : std::string(JoinPath(GetGlobalPathString(), path).c_str());
    struct stat st {};
    return stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void CoreServices::UpdateWebStreams() { UpdateAllWebStreams(); }

void CoreServices::DelayedCallManagerUpdate(int modeMask) {
    if (DelayedCallManager* manager = GetDelayedCallManager()) manager->Update(modeMask);
}

void CoreServices::SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) {
    ::SendMessageToActiveGameObjects(message, data);
}

Orvan::Component* CoreServices::FindGameObjectByPath(const char* path) { return FindActiveTransformWithPath(path); }

namespace {
CoreServices s_Core;
ServiceSlot<ICoreServices> s_Slot(s_Core);
}  // namespace

ICoreServices& GetCoreServices() { return s_Slot.Get(); }
ICoreServices* SetCoreServices(ICoreServices* services) { return s_Slot.Set(services); }
