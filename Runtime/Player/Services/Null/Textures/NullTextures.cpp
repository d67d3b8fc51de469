// The textures stand-in: an empty temporary render-texture pool, no skinned mesh.
#include "Runtime/Player/Services/TextureServices.h"

namespace texture_services {
void CreateTempRenderTexturePool() {}
void CollectUnusedTempRenderTextures(int) {}
void DestroyAllTempRenderTextures() {}
void DestroyTempRenderTexturePool() {}
void UpdateSkinnedMeshes() {}
}  // namespace texture_services
