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
// objects, regular-file tests and the web streams. CoreServices answers with
// the core; tests install a derived object to watch or replace an answer.
class ICoreServices {
public:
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
    virtual Object* GetManagerByIndex(int slot) = 0;
    virtual void SetManagerByIndex(int slot, Object* manager) = 0;
    // The five settings managers before graphics exist; an error text, empty
    // on success.
    virtual EngineString PlayerPreloadSettingsManagers(const char* fileName) = 0;
    // Every global manager; an error text, empty on success.
    virtual EngineString PlayerLoadGlobalManagers(const char* fileName) = 0;
    // Fills the table from the loaded managers, creating a missing one from code.
    virtual void CollectGameManagers() = 0;
    // GameManager::PlayerLoopUpdate and GameManager::OnPlayerQuit of the
    // slot's manager, when there is one.
    virtual void ManagerPlayerLoopUpdate(int slot) = 0;
    virtual void ManagerOnPlayerQuit(int slot) = 0;

    // The path names an existing regular file.
    virtual bool IsRegularFile(const char* path) = 0;

    // Finished web-stream work, integrated on the main thread.
    virtual void UpdateWebStreams() = 0;
    // Waits for the web-cache writer thread to end (shut-down).
    virtual void WaitForWebCacheWriterThread() = 0;

    // One delayed-call pass: the due calls whose mode flags share a bit with
    // the mask.
    virtual void DelayedCallManagerUpdate(int modeMask) = 0;

    // To every game object active when the sending starts that still exists
    // and is active at its turn.
    virtual void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) = 0;

    // The transform of the first active game object the path names (a
    // leading "/" limits the first element to root objects), or null.
    virtual Orvan::Component* FindGameObjectByPath(const char* path) = 0;

protected:
    ~ICoreServices() = default;
};

// The core's answers. A named file without any global manager stands for one
// holding every global manager with its defaults, which are then made from
// code as if read from it; a file with managers goes through the core's
// loaders unchanged. Paths name game objects through the core's
// active-transform search.
class CoreServices : public ICoreServices {
public:
    Object* GetManagerByIndex(int slot) override;
    void SetManagerByIndex(int slot, Object* manager) override;
    EngineString PlayerPreloadSettingsManagers(const char* fileName) override;
    EngineString PlayerLoadGlobalManagers(const char* fileName) override;
    void CollectGameManagers() override;
    void ManagerPlayerLoopUpdate(int slot) override;
    void ManagerOnPlayerQuit(int slot) override;
    bool IsRegularFile(const char* path) override;
    void UpdateWebStreams() override;
    void WaitForWebCacheWriterThread() override {}
    void DelayedCallManagerUpdate(int modeMask) override;
    void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data) override;
    Orvan::Component* FindGameObjectByPath(const char* path) override;
};

// The installed services, or the core's own.
ICoreServices& GetCoreServices();
// Null puts the core's own back; answers the previous object.
ICoreServices* SetCoreServices(ICoreServices* services);
