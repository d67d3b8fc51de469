#include "Runtime/Player/Services/TextureServices.h"

#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

// An empty temporary render-texture pool; the frame's skinning batch.
class NullPlayerTextureServices final : public IPlayerTextureServices {
public:
    void CreateTempRenderTexturePool() override {}
    void CollectUnusedTempRenderTextures(int) override {}
    void DestroyAllTempRenderTextures() override {}
    void DestroyTempRenderTexturePool() override {}
    void UpdateSkinnedMeshes() override { SkinnedMeshRenderer::SkinVisibleRenderers(1); }
};

NullPlayerTextureServices s_Null;
ServiceSlot<IPlayerTextureServices> s_Slot(s_Null);

}  // namespace

IPlayerTextureServices& GetPlayerTextureServices() { return s_Slot.Get(); }
IPlayerTextureServices* SetPlayerTextureServices(IPlayerTextureServices* services) { return s_Slot.Set(services); }
