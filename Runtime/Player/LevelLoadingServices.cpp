#include "Runtime/Player/LevelLoadingServices.h"

#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/Services/LightmapServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

// Notes every reference the remap transfer visits and leaves it unchanged.
class ReferenceCollector final : public GenerateIDFunctor {
public:
    explicit ReferenceCollector(std::vector<int>& found) : m_Found(found) {}
    int MapID(int instanceID, int) override {
        if (instanceID != 0) m_Found.push_back(instanceID);
        return instanceID;
    }

private:
    std::vector<int>& m_Found;
};

LevelLoadingServices& Defaults() {
    static LevelLoadingServices services;
    return services;
}

LevelLoadingServices* s_Installed = nullptr;
void (*s_KeyboardHide)() = nullptr;

}  // namespace

void LevelLoadingServices::ReadLevelFiles(const char*, const char*) {}
void LevelLoadingServices::ReadLevelFilesOfKind(const char* levelPath, const char* sharedAssetsPath, int) {
    ReadLevelFiles(levelPath, sharedAssetsPath);
}
void LevelLoadingServices::MoveReadObjectsToQueue(AfterLoadQueue&) {}
bool LevelLoadingServices::IsMemoryStreamFile(const char*) { return false; }
void LevelLoadingServices::UnloadStream(const char*) {}
bool LevelLoadingServices::HasPendingIntegration() { return false; }
void LevelLoadingServices::IntegrateAll() { GetPersistentManager().FinishThreadedLoads(); }

void LevelLoadingServices::CollectReferencedObjectIDs(Object& object, std::set<int>& out) {
    std::vector<int> pending{object.GetInstanceID()};
    std::vector<int> found;
    ReferenceCollector collector(found);
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        if (!out.insert(id).second) continue;
        // Only what is loaded is kept alive; nothing is loaded for it.
        Object* target = Object::FindLoadedObject(id);
        if (!target) continue;
        found.clear();
        RemapTransfer transfer(kTransferNoOptions, false);
        transfer.SetGenerateIDFunctor(&collector);
        target->TransferRemap(transfer);
        for (int reference : found)
            if (!out.count(reference)) pending.push_back(reference);
    }
}

void LevelLoadingServices::UnloadUnusedAssets() { RunCollectUnusedAssets(true); }
Object* LevelLoadingServices::GetBuiltinResource(int, const char*) { return nullptr; }

Object* LevelLoadingServices::GetCurrentLightmapSettings() { return GetManagerByIndex(kManagerLightmapSettings); }
int LevelLoadingServices::GetLightmapCount(Object& settings) { return GetLightmapServices().GetLightmapCount(settings); }
int LevelLoadingServices::GetLightmapsMode(Object& settings) { return GetLightmapServices().GetLightmapsMode(settings); }
void LevelLoadingServices::AppendLightmaps(Object& current, Object& loaded) {
    GetLightmapServices().AppendLightmaps(current, loaded);
}
bool LevelLoadingServices::GetRendererLightmapIndex(Object&, int&) { return false; }
void LevelLoadingServices::SetRendererLightmapIndex(Object&, int) {}

bool LevelLoadingServices::IsComponentOfScript(Object& component, Object& script) {
    if (!Object::IsDerivedFrom(&component, kClassScriptBehaviour)) return false;
    ScriptingHooks& hooks = GetScriptingHooks();
    void* scriptClass = hooks.GetScriptAssetClass(script);
    return scriptClass && hooks.GetScriptClass(static_cast<ScriptBehaviour&>(component)) == scriptClass;
}

void LevelLoadingServices::CollectScriptGarbage() { GetScriptingServices().CollectScriptCycles(); }

void LevelLoadingServices::PhysicsAfterLoad() {
    if (Object* physics = GetManagerByIndex(kManagerPhysics)) physics->OnAfterLoad(kAfterLoadDefault);
}

void LevelLoadingServices::HideKeyboard() {
    if (s_KeyboardHide) s_KeyboardHide();
}

LevelLoadingServices& GetLevelLoadingServices() { return s_Installed ? *s_Installed : Defaults(); }

void SetLevelLoadingServices(LevelLoadingServices* services) { s_Installed = services; }

void SetLevelLoadingKeyboardHide(void (*hide)()) { s_KeyboardHide = hide; }
