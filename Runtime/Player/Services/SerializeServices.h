#pragma once
#include <string>

// What the player asks of serialization and asset loading: the persistent
// manager's life and path remapping, and the preload manager's frame and
// shut-down. The serialization module installs the services over the real
// persistent manager; the null object keeps a persistent manager's existence
// and its remaps only. The preload manager is the core's in both.
class ISerializeServices {
public:
    virtual void CreatePathNamePersistentManager() = 0;
    virtual void DestroyPersistentManager() = 0;
    virtual bool IsPersistentManagerCreated() = 0;
    // Reads of the logical path go to the real one.
    virtual void SetPathRemap(const char* logicalPath, const char* realPath) = 0;
    // The real path of a remapped logical one, or null.
    virtual const char* GetPathRemap(const char* logicalPath) = 0;
    // Opens the serialized file of the (logical) path: empty when it is
    // open, else why it cannot be ("it is missing", "it is truncated: ...").
    // The null object opens nothing and finds nothing wrong.
    virtual std::string WhyFileCannotOpen(const char* path) {
        (void)path;
        return {};
    }

    // Once per frame: finished asynchronous loads are integrated.
    virtual void PreloadManagerUpdate();
    // Finishes the current work; queued operations are cancelled and released.
    virtual void PreloadManagerStopThread();
    virtual void DestroyPreloadManager() {}

protected:
    ~ISerializeServices() = default;
};

// The installed services, or the null object.
ISerializeServices& GetSerializeServices();
// Null puts the null object back; answers the previous object.
ISerializeServices* SetSerializeServices(ISerializeServices* services);
