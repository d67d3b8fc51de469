#pragma once

// What the player asks of meshes and textures: the temporary render-texture
// pool and the skinned meshes. OrvanPlayerNullTextures has none of them; the
// graphics library takes its place when it lands.
namespace texture_services {

void CreateTempRenderTexturePool();
// Destroys the free textures last used more than that many frames ago.
void CollectUnusedTempRenderTextures(int frames);
void DestroyAllTempRenderTextures();
void DestroyTempRenderTexturePool();
void UpdateSkinnedMeshes();

}  // namespace texture_services
