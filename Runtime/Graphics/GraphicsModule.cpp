#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Culling/SceneSettings.h"
#include "Runtime/Graphics/AnimationBinding.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/GraphicsClassRows.h"
#include "Runtime/Graphics/GraphicsTextureServices.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/LOD/LODGroup.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

namespace {

// A device reset re-uploads every texture and lets every render texture be
// recreated, from its settings, when it is next bound.
void ReloadTexturesAfterReset() { Texture::ReloadAll(true, true, false); }

void InstallResourceResetSteps() {
    SetGfxResourceReloadFunction(kReloadTextures, &ReloadTexturesAfterReset);
    SetGfxResourceReloadFunction(kReloadRenderTextures, &RenderTexture::ReleaseEveryRenderTexture);
}

void UninstallResourceResetSteps() {
    SetGfxResourceReloadFunction(kReloadTextures, nullptr);
    SetGfxResourceReloadFunction(kReloadRenderTextures, nullptr);
}

}  // namespace

void RegisterGraphicsModule(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<Mesh>();
    registry.AddClass<Texture>();
    registry.AddClass<Texture2D>();
    registry.AddClass<Cubemap>();
    registry.AddClass<Texture3D>();
    registry.AddClass<SparseTexture>();
    registry.AddClass<RenderTexture>();
    registry.AddClass<Pipeline>();
    registry.AddClass<Renderer>(&Renderer::InitializeClass, &Renderer::PostInitializeClass, &Renderer::CleanupClass);
    registry.AddClass<MeshRenderer>(&MeshRenderer::InitializeClass);
    registry.AddClass<MeshFilter>(&MeshFilter::InitializeClass, nullptr, &MeshFilter::CleanupClass);
    registry.AddClass<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                           &SkinnedMeshRenderer::CleanupClass);
    registry.AddClass<SpriteRenderer>(&SpriteRenderer::InitializeClass, nullptr, &SpriteRenderer::CleanupClass);
    registry.AddClass<Sprite>();
    registry.AddClass<SceneSettings>(&SceneSettings::InitializeClass, nullptr, &SceneSettings::CleanupClass);
    registry.AddClass<LODGroup>(&LODGroup::InitializeClass, nullptr, &LODGroup::CleanupClass);
    registry.AddStartupPair(&CreateIntermediateRendererPools, &DestroyIntermediateRendererPools);
    registry.AddStartupPair(&InstallTextureServices, &UninstallTextureServices);
    registry.AddStartupPair(&Mesh::InitializeClass, &Mesh::CleanupClass);
    registry.AddStartupPair(&RegisterRendererAnimationBindings, &UnregisterRendererAnimationBindings);
    registry.AddStartupPair(&InstallSkinningJobScheduler, &UninstallSkinningJobScheduler);
    registry.AddStartupPair(&InstallResourceResetSteps, &UninstallResourceResetSteps);
    registry.AddStartupPair(&InitializeLODGroupManager, &CleanupLODGroupManager);
}
