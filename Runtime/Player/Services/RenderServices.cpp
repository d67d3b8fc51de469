#include "Runtime/Player/Services/RenderServices.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

// No camera, no renderer scene.
class NullRenderServices final : public IRenderServices {
public:
    void RenderOffscreenCameras() override {}
    void RenderCameras() override {}
    void SceneUpdateDeferredNodes() override {}
    void SceneEndFrame() override {}
    void UpdateQueuedRenderers() override {}
};

NullRenderServices s_Null;
ServiceSlot<IRenderServices> s_Slot(s_Null);

}  // namespace

IRenderServices& GetRenderServices() { return s_Slot.Get(); }
IRenderServices* SetRenderServices(IRenderServices* services) { return s_Slot.Set(services); }
