// The player's serialization services: the persistent manager's life, its
// path remaps, and the level files read through it. The preload manager is
// still the core's.
#include "Runtime/Player/Services/SerializeServices.h"

#include <typeinfo>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/PlayerServices/PersistentLevelLoading.h"

namespace {

PersistentLevelLoading* s_LevelLoading = nullptr;

}  // namespace

namespace serialize_services {

void CreatePathNamePersistentManager() {
    InitPersistentManager();
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    if (!manager || s_LevelLoading) return;
    // Services someone else installed (a test's) stay in place.
    if (typeid(GetLevelLoadingServices()) != typeid(LevelLoadingServices)) return;
    s_LevelLoading = ORVAN_NEW(PersistentLevelLoading, kMemManager, *manager);
    SetLevelLoadingServices(s_LevelLoading);
}

void DestroyPersistentManager() {
    if (s_LevelLoading) {
        if (&GetLevelLoadingServices() == s_LevelLoading) SetLevelLoadingServices(nullptr);
        ORVAN_DELETE(s_LevelLoading, kMemManager);
        s_LevelLoading = nullptr;
    }
    CleanupPersistentManager();
}

bool IsPersistentManagerCreated() { return GetPathNamePersistentManager() != nullptr; }

void SetPathRemap(const char* logicalPath, const char* realPath) {
    if (PathNamePersistentManager* manager = GetPathNamePersistentManager()) manager->SetPathRemap(logicalPath, realPath);
}

const char* GetPathRemap(const char* logicalPath) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager ? manager->FindPathRemap(logicalPath) : nullptr;
}

void PreloadManagerUpdate() { GetPreloadManager().Pump(); }

void PreloadManagerStopThread() {
    if (auto* threaded = dynamic_cast<ThreadedPreloadManager*>(&GetPreloadManager())) threaded->Stop();
}

void DestroyPreloadManager() {}

}  // namespace serialize_services
