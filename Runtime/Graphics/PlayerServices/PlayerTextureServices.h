#pragma once
#include "Runtime/Player/Services/TextureServices.h"

// The player's texture services over the temporary render-texture pool:
// made at start-up, given 15 frames of age each frame and 0 when a level
// loads, emptied and destroyed at shut-down; and the frame's skinning batch
// of the visible skinned renderers.
class PoolPlayerTextureServices : public IPlayerTextureServices {
public:
    void CreateTempRenderTexturePool() override;
    void CollectUnusedTempRenderTextures(int frames) override;
    void DestroyAllTempRenderTextures() override;
    void DestroyTempRenderTexturePool() override;
    void UpdateSkinnedMeshes() override;

protected:
    ~PoolPlayerTextureServices() = default;
};

void InstallPlayerTextureServices();
void UninstallPlayerTextureServices();
