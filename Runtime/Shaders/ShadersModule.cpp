#include "Runtime/Shaders/ShadersModule.h"

#include <string>
#include <vector>

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Player/Services/ShaderServices.h"
#include "Runtime/Shaders/ClearPass.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShadersClassRows.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/ShaderState.h"

ShaderSystemHooks& GetShaderSystemHooks() {
    static ShaderSystemHooks hooks;
    return hooks;
}

namespace {

// What the player asks of the shader system each frame and at shutdown.
class ShaderSystemServices final : public IShaderServices {
public:
    bool HasSubstanceSystem() override { return false; }
    void SubstanceSystemUpdate() override {}
    void UnloadQueuedShaders() override { Shader::ApplyScheduledErrorShaderReplacements(); }
    void ReleaseAllMaterialCachedProperties() override { GetShaderSystemHooks().releaseMaterialDisplayLists(); }
    void ReleaseShaderSystem() override { Shader::CleanupShaderSystem(); }
};

ShaderSystemServices s_Services;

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

// The name tables go at engine shutdown even when the graphics shutdown that
// runs CleanupShaderSystem did not; a second clean-up finds them empty.
void CleanupShaderNameTables() { Tintwork::CleanupTintworkNameTables(); }

}  // namespace

namespace {
constexpr int kStartShaderSystemOrder = 1;
}

void RegisterShadersModule(ModuleRegistry& registry) {
    registry.Register(&RegisterShadersClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<Shader>();
    registry.AddClass<CGProgram>();
    registry.AddClass<ScriptMapper>();
    registry.AddStartupPair(&InstallShaderSystem, &UninstallShaderSystem);
    registry.AddStartupPair(nullptr, &CleanupShaderNameTables);
    // After the built-in resources are registered at the same point: the
    // error shader is one of them.
    registry.AddEngineHook(kEngineHookFinishGraphicsSetup, &StartShaderSystem, kStartShaderSystemOrder);
}
