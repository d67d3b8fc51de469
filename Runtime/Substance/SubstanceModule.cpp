#include "Runtime/Substance/SubstanceModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstanceClassRows.h"
#include "Runtime/Substance/SubstanceSystem.h"

namespace {

bool HasSystem() { return GetSubstanceSystem() != nullptr; }
void UpdateSystem() {
    if (SubstanceSystem* system = GetSubstanceSystem()) system->Update(false);
}
bool HasPendingWork() {
    SubstanceSystem* system = GetSubstanceSystem();
    return system && system->HasPendingWork();
}
bool UpdateFromPreload(bool force) {
    SubstanceSystem* system = GetSubstanceSystem();
    return system && system->Update(force);
}
uint64_t StateLooks() {
    SubstanceSystem* system = GetSubstanceSystem();
    return system ? system->GetStateLooks() : 0;
}
void BeginLevel() {
    if (SubstanceSystem* system = GetSubstanceSystem()) system->BeginLevel();
}
void WaitForLevel(LoadProgress* progress) {
    if (SubstanceSystem* system = GetSubstanceSystem()) system->WaitForProcessing(progress);
}
Material* CloneProcedural(Material& source) {
    return ProceduralMaterial::Clone(static_cast<ProceduralMaterial&>(source));
}

void InstallSubstanceHooks() {
    ShaderSystemHooks& shaders = GetShaderSystemHooks();
    shaders.hasSubstanceSystem = &HasSystem;
    shaders.substanceSystemUpdate = &UpdateSystem;
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.proceduralHasPendingWork = &HasPendingWork;
    hooks.proceduralUpdate = &UpdateFromPreload;
    hooks.proceduralBeginLevel = &BeginLevel;
    hooks.proceduralWaitForProcessing = &WaitForLevel;
    hooks.proceduralStateLooks = &StateLooks;
    SetPreloadManagerHooks(hooks);
    Texture::SetProceduralReloadFunction(&ProceduralMaterial::ReloadAll);
    Material::SetProceduralCloneFunction(&CloneProcedural);
}

void UninstallSubstanceHooks() {
    Material::SetProceduralCloneFunction(nullptr);
    Texture::SetProceduralReloadFunction(nullptr);
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.proceduralHasPendingWork = nullptr;
    hooks.proceduralUpdate = nullptr;
    hooks.proceduralBeginLevel = nullptr;
    hooks.proceduralWaitForProcessing = nullptr;
    hooks.proceduralStateLooks = nullptr;
    SetPreloadManagerHooks(hooks);
    ShaderSystemHooks& shaders = GetShaderSystemHooks();
    shaders.hasSubstanceSystem = [] { return false; };
    shaders.substanceSystemUpdate = [] {};
}

}  // namespace

void RegisterSubstanceModule(ModuleRegistry& registry) {
    registry.Register(&RegisterSubstanceClassRows);
    registry.Register(&RegisterShadersModule);
    registry.Register(&RegisterGraphicsModule);
    registry.AddClass<SubstanceArchive>(nullptr, &CreateSubstanceSystem, &DestroySubstanceSystem);
    registry.AddClass<ProceduralMaterial>();
    registry.AddClass<ProceduralTexture>();
    registry.AddStartupPair(&InstallSubstanceHooks, &UninstallSubstanceHooks);
}
