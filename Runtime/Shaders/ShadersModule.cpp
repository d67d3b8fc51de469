#include "Runtime/Shaders/ShadersModule.h"

#include <string>
#include <vector>

#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Player/Services/ShaderServices.h"
#include "Runtime/Shaders/ClearPass.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderMaterialServices.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShadersClassRows.h"
#include "Runtime/Shaders/Tintwork/GrabPassServices.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Shaders/Tintwork/ShaderState.h"

ShaderSystemHooks& GetShaderSystemHooks() {
    static ShaderSystemHooks hooks;
    return hooks;
}

namespace {

// What the player asks of the shader system each frame and at shutdown.
class ShaderSystemServices final : public IShaderServices {
public:
    bool HasSubstanceSystem() override { return GetShaderSystemHooks().hasSubstanceSystem(); }
    void SubstanceSystemUpdate() override { GetShaderSystemHooks().substanceSystemUpdate(); }
    void UnloadQueuedShaders() override { Shader::ApplyScheduledErrorShaderReplacements(); }
    void ReleaseAllMaterialCachedProperties() override {
        GetShaderSystemHooks().releaseMaterialDisplayLists();
        GetShaderSystemHooks().releaseMaterialProperties();
    }
    void ReleaseShaderSystem() override { Shader::CleanupShaderSystem(); }
};

ShaderSystemServices s_Services;

int ActiveColorSpace() { return GetRenderingEnvironment().GetActiveColorSpace(); }

void MarkOwnerDisplayListsStale(Material& owner) { owner.SetDisplayListsStale(); }

// The materials' side of the shader system: what shader reloads, texture
// changes and shutdown call on every material, the property blocks' colour
// space, and the material services the render loops draw through.
void InstallMaterialHooks() {
    ShaderSystemHooks& hooks = GetShaderSystemHooks();
    hooks.releaseMaterialDisplayLists = &Material::ReleaseAllDisplayLists;
    hooks.recomputeMaterialHashes = &Material::RecomputeAllHashes;
    hooks.releaseMaterialProperties = &Material::ReleaseAllProperties;
    Tintwork::PropertySheet::SetOwnerChangedFunction(&MarkOwnerDisplayListsStale);
    MaterialPropertyBlock::SetColorSpaceQuery(&ActiveColorSpace);
    InstallMaterialServices();
}

void UninstallMaterialHooks() {
    UninstallMaterialServices();
    MaterialPropertyBlock::SetColorSpaceQuery(nullptr);
    Tintwork::PropertySheet::SetOwnerChangedFunction(nullptr);
    ShaderSystemHooks& hooks = GetShaderSystemHooks();
    const ShaderSystemHooks fresh;
    hooks.releaseMaterialDisplayLists = fresh.releaseMaterialDisplayLists;
    hooks.recomputeMaterialHashes = fresh.recomputeMaterialHashes;
    hooks.releaseMaterialProperties = fresh.releaseMaterialProperties;
}

// Fallback, UsePass and Dependency names resolve to the runtime shader of
// the shader found; one without a runtime shader counts as not found.
Tintwork::ParsedShader* FindRuntimeShaderForDependency(const std::string& name, std::vector<int>& dependencies,
                                                       bool dependenciesOnly) {
    Shader::DependencyList list;
    list.reserve(dependencies.size());
    for (int instanceID : dependencies) list.push_back(PPtr<Shader>(instanceID));
    Shader* shader = FindShaderForDependency(name.c_str(), list, dependenciesOnly);
    dependencies.clear();
    for (const PPtr<Shader>& entry : list) dependencies.push_back(entry.GetInstanceID());
    return shader ? shader->GetRuntimeShader() : nullptr;
}

// The Tintwork runtime, the grab textures and the error shader before the
// first frame draws.
void StartShaderSystem() {
    Tintwork::InitTintwork();
    Tintwork::ResetGrabTextures();
    Shader::GetErrorShader();
}

void InstallShaderSystem() {
    Tintwork::SetShaderDependencyLookup(&FindRuntimeShaderForDependency);
    Tintwork::SetErrorShaderReplacementFunction(&Shader::ScheduleErrorShaderReplacement);
    SetShaderServices(&s_Services);
    GraphicsHelper::SetApplyClearPassFunction(&ApplyClearShaderPass);
}

void UninstallShaderSystem() {
    GraphicsHelper::SetApplyClearPassFunction(nullptr);
    SetShaderServices(nullptr);
    Tintwork::SetErrorShaderReplacementFunction(nullptr);
    Tintwork::SetShaderDependencyLookup(nullptr);
}

// Every material's sheet goes before the remaining objects are destroyed,
// so no sheet outlives the textures it names.
void ReleaseMaterialSheetsAtShutdown() { s_Services.ReleaseAllMaterialCachedProperties(); }

// The name tables go at engine shutdown even when the graphics shutdown that
// runs CleanupShaderSystem did not; a second clean-up finds them empty.
void CleanupShaderNameTables() { Tintwork::CleanupTintworkNameTables(); }

}  // namespace

namespace {
constexpr int kStartShaderSystemOrder = 1;
// Before the core destroys the remaining objects (order 0).
constexpr int kReleaseMaterialSheetsOrder = -1;
}

void RegisterShadersModule(ModuleRegistry& registry) {
    registry.Register(&RegisterShadersClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<Shader>();
    registry.AddClass<CGProgram>();
    registry.AddClass<ScriptMapper>();
    registry.AddClass<Material>();
    registry.AddClass<ComputeShader>();
    registry.AddStartupPair(&InstallShaderSystem, &UninstallShaderSystem);
    registry.AddStartupPair(&InstallMaterialHooks, &UninstallMaterialHooks);
    registry.AddStartupPair(&Tintwork::InstallPoolGrabPassServices, &Tintwork::UninstallPoolGrabPassServices);
    registry.AddStartupPair(nullptr, &CleanupShaderNameTables);
    // After the built-in resources are registered at the same point: the
    // error shader is one of them.
    registry.AddEngineHook(kEngineHookFinishGraphicsSetup, &StartShaderSystem, kStartShaderSystemOrder);
    registry.AddEngineHook(kEngineHookDestroyRemainingObjects, &ReleaseMaterialSheetsAtShutdown,
                           kReleaseMaterialSheetsOrder);
}
