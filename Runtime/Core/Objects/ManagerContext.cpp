#include "Runtime/Core/Objects/ManagerContext.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/PersistentManager.h"

namespace {

constexpr const char* kSlotClassNames[kManagerCount] = {
    "PlayerSettings", "InputManager",      "TagManager",         "AudioManager",          "ScriptMapper",
    "ScriptRuntimeManager", "GraphicsSettings", "TimeManager",   "DelayedCallManager",    "PhysicsManager",
    "BuildSettings",  "QualitySettings",   "ResourceManager",    "NetworkManager",        "MasterServerInterface",
    "NavMeshLayers",  "Physics2DSettings", "SceneSettings",      "RenderSettings",        "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

constexpr ManagerTable MakeEmptyTable() {
    ManagerTable table{};
    for (int& classID : table.classIDs) classID = -1;
    return table;
}

// Constant-initialised: every slot is null before any engine code runs.
constinit ManagerTable s_Table = MakeEmptyTable();

// The settings managers needed before graphics exist, in loading order.
constexpr int kPreloadSlots[5] = {kManagerPlayerSettings, kManagerInput, kManagerBuildSettings,
                                  kManagerGraphicsSettings, kManagerQualitySettings};

// As if the manager had been read from a file holding its defaults.
Object* CreateManagerFromCode(int classID) {
    Object* manager = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (!manager) return nullptr;
    manager->Reset();
    manager->OnAfterLoad(kAfterLoadDefault);
    manager->SetName(Object::ClassIDToString(classID));
    return manager;
}

// The time manager's slot seen through its interface, cast when the slot is
// set: the delayed calls, the cameras and the text read the clock many
// times a frame, and a cross-cast walks the class's type information each
// time.
const ITimeManager* s_TimeInterface = nullptr;

}  // namespace

ManagerTable& GetManagerTable() { return s_Table; }

void SetManagerByIndex(int slot, Object* manager) {
    if (unsigned(slot) >= unsigned(kManagerCount)) return;
    s_Table.managers[slot] = manager;
    if (slot == kManagerTime) s_TimeInterface = dynamic_cast<const ITimeManager*>(manager);
}

const ITimeManager* GetTimeManagerInterface() {
    ORVAN_DEBUG_ASSERT(s_TimeInterface == dynamic_cast<const ITimeManager*>(s_Table.managers[kManagerTime]));
    return s_TimeInterface;
}

int GetManagerClassID(int slot) { return unsigned(slot) < unsigned(kManagerCount) ? s_Table.classIDs[slot] : -1; }

const char* GetManagerSlotClassName(int slot) {
    return unsigned(slot) < unsigned(kManagerCount) ? kSlotClassNames[slot] : "";
}

void FillManagerClassIDs() {
    for (int slot = 0; slot < kManagerCount; ++slot) s_Table.classIDs[slot] = -1;
    for (int slot = 0; slot < kManagerCount; ++slot) s_Table.classIDs[slot] = Object::StringToClassID(kSlotClassNames[slot]);
}

ManagerIndex BuildGlobalManagerIndex(const char* fileName) {
    ManagerIndex index;
    PersistentManager& persistent = GetPersistentManager();
    MutexLock lock(persistent.GetMutex());
    std::vector<int> localIDs;
    if (!persistent.GetLocalIDsOfFile(fileName, localIDs)) return index;
    for (int localID : localIDs) {
        const int classID = persistent.GetClassIDOfObject(fileName, localID);
        if (!Object::IsDerivedFromClassID(classID, kClassGlobalGameManager)) continue;
        index.push_back(ManagerIndexEntry{classID, persistent.GetInstanceIDOfObject(fileName, localID)});
    }
    std::sort(index.begin(), index.end(),
              [](const ManagerIndexEntry& a, const ManagerIndexEntry& b) { return a.classID < b.classID; });
    return index;
}

Object* FindManagerInIndex(const ManagerIndex& index, int classID) {
    auto it = std::lower_bound(index.begin(), index.end(), classID,
                               [](const ManagerIndexEntry& entry, int id) { return entry.classID < id; });
    if (it == index.end() || it->classID != classID) return nullptr;
    return PPtr<Object>::Resolve(it->instanceID);
}

EngineString PlayerPreloadSettingsManagers(const char* fileName) {
    const ManagerIndex index = BuildGlobalManagerIndex(fileName);
    for (int i = 0; i < 5; ++i) {
        const int slot = kPreloadSlots[i];
        const int classID = GetManagerClassID(slot);
        SetManagerByIndex(slot, FindManagerInIndex(index, classID));
        Object* manager = GetManagerByIndex(slot);
        if (!manager || !Object::IsDerivedFrom(manager, classID))
            return Format("Could..... not preload global game manager #%i   i=%i", slot, i);
    }
    return EngineString();
}

EngineString PlayerLoadGlobalManagers(const char* fileName) {
    const ManagerIndex index = BuildGlobalManagerIndex(fileName);
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
        const int classID = GetManagerClassID(slot);
        Object* manager = nullptr;
        if (classID != -1) {
            manager = FindManagerInIndex(index, classID);
            if (!manager) {
                manager = CreateManagerFromCode(classID);
                ConsolePrintf("Loading manager failed, creating from code %d\n", classID);
            }
        }
        SetManagerByIndex(slot, manager);
    }
    const EngineString problems = ValidateManagerTable();
    if (!problems.empty()) return Format("PlayerLoadGlobalManagers: %s\n", problems.c_str());
    GetPersistentManager().RaiseIDFloors();
    return EngineString();
}

EngineString ValidateManagerTable() {
    EngineString text;
    std::vector<Object*> managers;
    Object::FindAllDerivedObjects(kClassGameManager, &managers, false);
    for (int slot = 0; slot < kManagerCount; ++slot) {
        SetManagerByIndex(slot, nullptr);
        const int classID = GetManagerClassID(slot);
        if (classID == -1) continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers) {
            if (!Object::IsDerivedFrom(manager, classID)) continue;
            if (count++ == 0) found = manager;
        }
        if (count == 1) {
            SetManagerByIndex(slot, found);
        } else if (slot < kGlobalManagerCount) {
            text += count == 0 ? " Missing " : " Too many instances of ";
            text += Object::ClassIDToString(classID);
        }
    }
    return text;
}

void RebuildManagerTableAfterLoad(AfterLoadQueue& queue) {
    queue.RunBucket(AfterLoadQueue::kBucketManagers, kAfterLoadManagersAfterLevelLoad);

    std::vector<Object*> managers;
    Object::FindAllDerivedObjects(kClassGameManager, &managers, false);
    std::map<int, std::vector<Object*>> byClass;
    for (Object* manager : managers) byClass[manager->GetStoredClassID()].push_back(manager);
    for (auto& [classID, group] : byClass) std::sort(group.begin(), group.end(), std::less<Object*>());

    for (int slot = 0; slot < kManagerCount; ++slot) {
        SetManagerByIndex(slot, nullptr);
        const int classID = GetManagerClassID(slot);
        if (classID == -1) continue;
        auto it = byClass.find(classID);
        if (it == byClass.end() || it->second.empty()) {
            SetManagerByIndex(slot, CreateManagerFromCode(classID));
            continue;
        }
        if (it->second.size() > 1) {
            EngineString text = "Multiple managers are loaded of type: ";
            text += Object::ClassIDToString(classID);
            LogMessage(text, 0, __FILE__, __LINE__, kLogError, 0, 0);
        }
        SetManagerByIndex(slot, it->second.front());
    }
}

void CollectLevelManagerIDs(DynamicArray<int>& out) {
    for (Object* manager : s_Table.managers)
        if (Object::IsDerivedFrom(manager, kClassLevelGameManager)) out.push_back(manager->GetInstanceID());
}

void DestroyLevelManagers() {
    DynamicArray<int> ids(kMemDynamicArray);
    CollectLevelManagerIDs(ids);
    for (int id : ids) DestroyObjectWithChecks(Object::LookupWithoutLoading(id), false);
}

bool IsPlaying() { return true; }

void ManagerPlayerLoopUpdate(int slot) {
    if (auto* manager = TypeKeyedCast<GameManager>(GetManagerByIndex(slot))) manager->PlayerLoopUpdate();
}

void ManagerOnPlayerQuit(int slot) {
    if (auto* manager = dynamic_cast<GameManager*>(GetManagerByIndex(slot))) manager->OnPlayerQuit();
}

void RegisterManagerClassIDs(ModuleRegistry& registry) {
    registry.AddEngineHook(kEngineHookFillManagerClassIDs, &FillManagerClassIDs);
}
