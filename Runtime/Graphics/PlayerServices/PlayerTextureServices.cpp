#include "Runtime/Graphics/PlayerServices/PlayerTextureServices.h"

#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

void PoolPlayerTextureServices::CreateTempRenderTexturePool() { ::CreateTempRenderTexturePool(); }

void PoolPlayerTextureServices::CollectUnusedTempRenderTextures(int frames) {
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) pool->Update(frames);
}

void PoolPlayerTextureServices::DestroyAllTempRenderTextures() {
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) pool->ReleaseAll();
}

void PoolPlayerTextureServices::DestroyTempRenderTexturePool() { ::DestroyTempRenderTexturePool(); }

void PoolPlayerTextureServices::UpdateSkinnedMeshes() { SkinnedMeshRenderer::SkinVisibleRenderers(1); }

namespace {

class InstalledTextureServices final : public PoolPlayerTextureServices {};
InstalledTextureServices s_Services;

}  // namespace

void InstallPlayerTextureServices() { SetPlayerTextureServices(&s_Services); }

void UninstallPlayerTextureServices() {
    if (&GetPlayerTextureServices() == &s_Services) SetPlayerTextureServices(nullptr);
}
