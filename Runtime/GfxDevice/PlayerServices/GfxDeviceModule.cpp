// The player's graphics services over the process device. The application
// layer registers the device creators and chooses the interface before the
// graphics start-up asks for the device.
#include "Runtime/GfxDevice/PlayerServices/GfxDeviceModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/PlayerServices/GfxPlayerServices.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/GfxServices.h"

namespace {

PlayerGfxClient s_PlayerGfxClient = PlayerGfxClient::None;

class DeviceGfxServices final : public IGfxServices {
public:
    bool CreateGfxDevice() override {
        SetSelectedGraphicsAPI(int(GetSelectedRenderingAPI()));
        if (s_PlayerGfxClient == PlayerGfxClient::None) return InitializeGfxDevice();
        // The host asked for the device client around the real device.
        const int flags = s_PlayerGfxClient == PlayerGfxClient::Threaded ? kGfxClientThreaded : 0;
        GfxDevice* device = CreateGfxDeviceClient(RendererForGraphicsAPI(GetSelectedGraphicsAPI()), flags);
        SetGfxDevice(device);
        ComputePrePassSupport(GetGraphicsCaps());
        return device != nullptr;
    }
    bool IsGfxDevicePresent() override { return ::IsGfxDevicePresent(); }
    EngineString CheckGPUSupport() override { return EngineString(CheckGPUSupported(GetGraphicsCaps()).c_str()); }
    bool IsValidState() override { return GetGfxDevice().IsValidState(); }
    bool HandleInvalidState() override { return GetGfxDevice().HandleInvalidState(); }
    bool IsInsideFrame() override { return GetGfxDevice().IsInsideFrame(); }
    void BeginFrame() override { GetGfxDevice().BeginFrame(); }
    void EndFrame() override { GetGfxDevice().EndFrame(); }
    // The device's present reaches the application layer through its services
    // (CallbackPresentWithFrameStats).
    void PresentFrameToTarget() override { GetGfxDevice().PresentFrameToTarget(nullptr); }
    void ResetFrameStats() override { GetGfxDevice().ResetFrameStats(); }
    void BeginFrameStats() override { GetGfxDevice().BeginFrameStats(); }
    void FinishRendering() override { GetGfxDevice().FinishRendering(); }
    void InvalidateState() override { GetGfxDevice().InvalidateState(); }
};

DeviceGfxServices s_Services;

}  // namespace

void SetPlayerGfxClient(PlayerGfxClient client) { s_PlayerGfxClient = client; }

void RegisterGfxDeviceModule(ModuleRegistry&) { SetGfxServices(&s_Services); }
