#pragma once

// What the player asks of serialization and asset loading: the persistent
// manager's life and path remapping, and the preload manager's frame and
// shut-down. OrvanSerializePlayerServices answers them with the real
// persistent manager; the preload manager is still the core's.
namespace serialize_services {

void CreatePathNamePersistentManager();
void DestroyPersistentManager();
bool IsPersistentManagerCreated();
// Reads of the logical path go to the real one.
void SetPathRemap(const char* logicalPath, const char* realPath);
// The real path of a remapped logical one, or null.
const char* GetPathRemap(const char* logicalPath);

// Once per frame: finished asynchronous loads are integrated.
void PreloadManagerUpdate();
// Finishes the current work; queued operations are cancelled and released.
void PreloadManagerStopThread();
void DestroyPreloadManager();

}  // namespace serialize_services
