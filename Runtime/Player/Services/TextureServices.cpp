#include "Runtime/Player/Services/TextureServices.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

// No temporary render-texture pool and no skinning until the graphics
// module installs its services.
class NullPlayerTextureServices final : public IPlayerTextureServices {
public:
    void CreateTempRenderTexturePool() override {}
    void CollectUnusedTempRenderTextures(int) override {}
    void DestroyAllTempRenderTextures() override {}
    void DestroyTempRenderTexturePool() override {}
    void UpdateSkinnedMeshes() override {}
};

NullPlayerTextureServices s_Null;
ServiceSlot<IPlayerTextureServices> s_Slot(s_Null);

}  // namespace

IPlayerTextureServices& GetPlayerTextureServices() { return s_Slot.Get(); }
IPlayerTextureServices* SetPlayerTextureServices(IPlayerTextureServices* services) { return s_Slot.Set(services); }
