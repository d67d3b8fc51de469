// The player's serialization services: the persistent manager's life, its
// path remaps, and the level files read through it. The preload manager is
// the core's.
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"

#include <typeinfo>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Player/Services/SerializeServices.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/PlayerServices/PersistentLevelLoading.h"

namespace {

class PersistentSerializeServices final : public ISerializeServices {
public:
    void CreatePathNamePersistentManager() override {
        InitPersistentManager();
        PathNamePersistentManager* manager = GetPathNamePersistentManager();
        if (!manager || m_LevelLoading) return;
        // Services someone else installed (a test's) stay in place.
        const LevelLoadingServices& installed = GetLevelLoadingServices();
        if (typeid(installed) != typeid(LevelLoadingServices)) return;
        m_LevelLoading = ORVAN_NEW(PersistentLevelLoading, kMemManager, *manager);
        SetLevelLoadingServices(m_LevelLoading);
    }

    void DestroyPersistentManager() override {
        if (m_LevelLoading) {
            if (&GetLevelLoadingServices() == m_LevelLoading) SetLevelLoadingServices(nullptr);
            ORVAN_DELETE(m_LevelLoading, kMemManager);
            m_LevelLoading = nullptr;
        }
        CleanupPersistentManager();
    }

    bool IsPersistentManagerCreated() override { return GetPathNamePersistentManager() != nullptr; }

    void SetPathRemap(const char* logicalPath, const char* realPath) override {
        if (PathNamePersistentManager* manager = GetPathNamePersistentManager())
            manager->SetPathRemap(logicalPath, realPath);
    }

    const char* GetPathRemap(const char* logicalPath) override {
        PathNamePersistentManager* manager = GetPathNamePersistentManager();
        return manager ? manager->FindPathRemap(logicalPath) : nullptr;
    }

    std::string WhyFileCannotOpen(const char* path) override {
        PathNamePersistentManager* manager = GetPathNamePersistentManager();
        return manager ? std::string(manager->OpenStreamOrWhyNot(path).c_str()) : std::string();
    }

private:
    PersistentLevelLoading* m_LevelLoading = nullptr;
};

PersistentSerializeServices s_Services;

}  // namespace

void RegisterSerializeModule(ModuleRegistry&) { SetSerializeServices(&s_Services); }
