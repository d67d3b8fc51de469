#include "Runtime/Graphics/PlayerServices/GraphicsPlayerModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/LOD/LODRegistry.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/PlayerServices/PlayerTextureServices.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/ColorSpace.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/QualityTargets.h"

namespace {

// The level-of-detail values go to the LOD registry once it exists.
class TextureQualityTargets final : public StoredQualityTargets {
public:
    bool HasLODGroupManager() override { return GetLODRegistry() != nullptr; }
    void SetLODBias(float bias) override {
        StoredQualityTargets::SetLODBias(bias);
        if (LODRegistry* registry = GetLODRegistry()) registry->SetLODBias(bias);
    }
    void SetMaximumLODLevel(int level) override {
        StoredQualityTargets::SetMaximumLODLevel(level);
        if (LODRegistry* registry = GetLODRegistry()) registry->SetMaximumLODLevel(level);
    }
    void SetAnisotropicFilteringMode(int mode) override {
        StoredQualityTargets::SetAnisotropicFilteringMode(mode);
        Texture::SetAnisotropicFilteringMode(mode, false);
    }
    void SetMasterTextureLimit(int limit, bool reloadTextures) override {
        StoredQualityTargets::SetMasterTextureLimit(limit, reloadTextures);
        Texture::SetMasterTextureLimit(limit, reloadTextures);
    }
};

TextureQualityTargets s_QualityTargets;

Object* FindBuiltinResource(int classID, const char* name) {
    return GetBuiltinResourceManager().GetResource(classID, name);
}

bool IsDynamicBatchingEnabled() {
    const BuildSettings* settings = HasBuildSettings();
    return !settings || settings->enableDynamicBatching;
}

void InstallTextureQualityTargets() {
    SetQualityTargets(&s_QualityTargets);
    Texture::SetActiveColorSpaceFunction(&GetActiveColorSpace);
    SpriteRenderer::SetActiveColorSpaceFunction(&GetActiveColorSpace);
    SpriteRenderer::SetBuiltinResourceFinder(&FindBuiltinResource);
    MeshRenderer::SetDynamicBatchingQuery(&IsDynamicBatchingEnabled);
}

void UninstallTextureQualityTargets() {
    MeshRenderer::SetDynamicBatchingQuery(nullptr);
    SpriteRenderer::SetBuiltinResourceFinder(nullptr);
    SpriteRenderer::SetActiveColorSpaceFunction(nullptr);
    Texture::SetActiveColorSpaceFunction(nullptr);
    SetQualityTargets(nullptr);
}

// The skinned renderers read the player setting "gpuSkinning" and the
// current quality level's blend weights.
void InstallSkinnedMeshSettings() {
    SkinnedMeshHooks hooks = GetSkinnedMeshHooks();
    hooks.gpuSkinningEnabled = [] {
        const PlayerSettings* settings = HasPlayerSettings();
        return settings && settings->gpuSkinning;
    };
    hooks.qualityBlendWeights = [] {
        const QualitySettings* quality = HasQualitySettings();
        return quality && !quality->m_QualitySettings.empty() ? quality->GetCurrent().blendWeights : 4;
    };
    SetSkinnedMeshHooks(hooks);
}

void UninstallSkinnedMeshSettings() {
    SkinnedMeshHooks hooks = GetSkinnedMeshHooks();
    hooks.gpuSkinningEnabled = nullptr;
    hooks.qualityBlendWeights = nullptr;
    SetSkinnedMeshHooks(hooks);
}

}  // namespace

void RegisterGraphicsPlayerModule(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsModule);
    registry.AddStartupPair(&InstallTextureQualityTargets, &UninstallTextureQualityTargets);
    registry.AddStartupPair(&InstallSkinnedMeshSettings, &UninstallSkinnedMeshSettings);
    registry.AddStartupPair(&InstallPlayerTextureServices, &UninstallPlayerTextureServices);
}
