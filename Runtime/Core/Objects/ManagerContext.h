#pragma once
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/EngineString.h"

class AfterLoadQueue;
class Object;

// The fixed table of the engine's managers: any engine code finds a manager
// with one array read. Slots 0 to 16 hold the global managers (loaded from
// the main data file), 17 to 21 the managers of the loaded level. Main
// thread only.
enum ManagerSlot : int {
    kManagerPlayerSettings = 0,
    kManagerInput = 1,
    kManagerTag = 2,
    kManagerAudio = 3,
    kManagerScriptMapper = 4,
    kManagerScriptRuntime = 5,
    kManagerGraphicsSettings = 6,
    kManagerTime = 7,
    kManagerDelayedCall = 8,
    kManagerPhysics = 9,
    kManagerBuildSettings = 10,
    kManagerQualitySettings = 11,
    kManagerResource = 12,
    kManagerNetwork = 13,
    kManagerMasterServerInterface = 14,
    kManagerNavMeshLayers = 15,
    kManagerPhysics2DSettings = 16,
    kManagerSceneSettings = 17,
    kManagerRenderSettings = 18,
    kManagerHalo = 19,
    kManagerLightmapSettings = 20,
    kManagerNavMeshSettings = 21,
    kManagerCount = 22,
    kGlobalManagerCount = 17,  // a slot is global exactly when its number is 16 or less
};

struct ManagerTable {
    Object* managers[kManagerCount];
    // The class registered under each slot's class name; -1 when none.
    int classIDs[kManagerCount];
};

ManagerTable& GetManagerTable();

// Null for an empty slot or a number outside the table.
inline Object* GetManagerByIndex(int slot) {
    return unsigned(slot) < unsigned(kManagerCount) ? GetManagerTable().managers[slot] : nullptr;
}
inline Object* GetManagerByIndexUntyped(int slot) { return GetManagerByIndex(slot); }
inline bool IsManagerPresent(int slot) { return GetManagerByIndex(slot) != nullptr; }
// Every change of a slot goes through here (the time manager's interface is
// taken when its slot is set).
void SetManagerByIndex(int slot, Object* manager);
// The class ID of the slot (-1 before FillManagerClassIDs).
int GetManagerClassID(int slot);
// The class name the table gives the slot.
const char* GetManagerSlotClassName(int slot);

// Fills the 22 class IDs from the registered class names (engine start-up,
// once all classes are registered).
void FillManagerClassIDs();

// Start-up loaders: an empty text on success, the error text otherwise.
// The five managers needed before graphics, from the named data file.
EngineString PlayerPreloadSettingsManagers(const char* fileName);
// Every global manager from the named data file (missing ones created from
// code), then the table check; on success the instance-ID floors are raised.
EngineString PlayerLoadGlobalManagers(const char* fileName);
// Refills the table from the loaded managers by derivation and reports
// missing or duplicated global managers (" Missing X", " Too many instances of X").
EngineString ValidateManagerTable();
// After a level (or the first scene) was read: wakes the queued managers
// (after-load mode 3) and refills the table by exact class, creating every
// missing manager from code.
void RebuildManagerTableAfterLoad(AfterLoadQueue& queue);
// The instance IDs of the table's level managers, in slot order.
void CollectLevelManagerIDs(DynamicArray<int>& out);
// Destroys the level managers through the destroy rules (before a new level
// replaces them); each destruction empties its slot.
void DestroyLevelManagers();
bool IsPlaying();

// GameManager::PlayerLoopUpdate and GameManager::OnPlayerQuit of a slot's
// manager, when the slot holds one (the player calls slots 13 and 14).
void ManagerPlayerLoopUpdate(int slot);
void ManagerOnPlayerQuit(int slot);

// The global managers of a loaded data file: (class ID, persistent instance
// ID) for every object whose class derives from GlobalGameManager, sorted by
// class ID.
struct ManagerIndexEntry {
    int classID;
    int instanceID;
};
using ManagerIndex = std::vector<ManagerIndexEntry>;
ManagerIndex BuildGlobalManagerIndex(const char* fileName);
// The object of the first entry of exactly that class, loaded when needed;
// null when the index has none.
Object* FindManagerInIndex(const ManagerIndex& index, int classID);
