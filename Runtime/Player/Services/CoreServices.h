#pragma once
#include "Runtime/Core/Misc/EngineString.h"

class MessageIdentifier;
class Object;
struct MessageData;
namespace Orvan {
class Component;
}

// What the player asks of the engine core: the manager table, the delayed
// calls, the broadcast to active game objects, the path lookup of game
// objects, regular-file tests and the web streams. OrvanPlayerNullCore
// forwards the manager table, the delayed calls, the broadcast and the path
// lookup to the core.
namespace core_services {

// Manager-table slots the player reads.
enum ManagerSlot : int {
    kPlayerSettingsSlot = 0,
    kInputManagerSlot = 1,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kManagerSlotCount = 22,
};

// The manager of the slot, or null.
Object* GetManagerByIndex(int slot);
void SetManagerByIndex(int slot, Object* manager);
// The five settings managers before graphics exist; an error text, empty on
// success.
EngineString PlayerPreloadSettingsManagers(const char* fileName);
// Every global manager; an error text, empty on success.
EngineString PlayerLoadGlobalManagers(const char* fileName);
// Fills the table from the loaded managers, creating a missing one from code.
void CollectGameManagers();
// GameManager::PlayerLoopUpdate and GameManager::OnPlayerQuit of the slot's
// manager, when there is one.
void ManagerPlayerLoopUpdate(int slot);
void ManagerOnPlayerQuit(int slot);

// The path names an existing regular file.
bool IsRegularFile(const char* path);

// Finished web-stream work, integrated on the main thread.
void UpdateWebStreams();
// Waits for the web-cache writer thread to end (shut-down).
void WaitForWebCacheWriterThread();

// One delayed-call pass: the due calls whose mode flags share a bit with the
// mask.
void DelayedCallManagerUpdate(int modeMask);

// To every game object active when the sending starts that still exists and
// is active at its turn.
void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data);

// The transform of the first active game object the path names (a leading
// "/" limits the first element to root objects), or null.
Orvan::Component* FindGameObjectByPath(const char* path);

}  // namespace core_services
