// The player's graphics services over the process device. The application
// layer registers the device creators and chooses the interface before the
// graphics start-up asks for the device.
#include "Runtime/GfxDevice/PlayerServices/GfxPlayerServices.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/Services/GfxServices.h"

namespace {
PlayerGfxClient s_PlayerGfxClient = PlayerGfxClient::None;
}  // namespace

void SetPlayerGfxClient(PlayerGfxClient client) { s_PlayerGfxClient = client; }

namespace gfx_services {

bool CreateGfxDevice() {
    SetSelectedGraphicsAPI(int(GetSelectedRenderingAPI()));
    if (s_PlayerGfxClient == PlayerGfxClient::None) return InitializeGfxDevice();
    // The host asked for the device client around the real device.
    const int flags = s_PlayerGfxClient == PlayerGfxClient::Threaded ? kGfxClientThreaded : 0;
    GfxDevice* device = CreateGfxDeviceClient(RendererForGraphicsAPI(GetSelectedGraphicsAPI()), flags);
    SetGfxDevice(device);
    GetGraphicsCaps().ComputeDerivedFlags();
    return device != nullptr;
}

bool IsGfxDevicePresent() { return ::IsGfxDevicePresent(); }
EngineString CheckGPUSupport() { return EngineString(); }

bool IsValidState() { return GetGfxDevice().IsValidState(); }
bool HandleInvalidState() { return GetGfxDevice().HandleInvalidState(); }
bool IsInsideFrame() { return GetGfxDevice().IsInsideFrame(); }
void BeginFrame() { GetGfxDevice().BeginFrame(); }
void EndFrame() { GetGfxDevice().EndFrame(); }
// The device's present reaches the application layer through its services
// (CallbackPresentWithFrameStats).
void PresentFrameToTarget() { GetGfxDevice().PresentFrameToTarget(nullptr); }
void ResetFrameStats() { GetGfxDevice().ResetFrameStats(); }
void BeginFrameStats() { GetGfxDevice().BeginFrameStats(); }
void FinishRendering() { GetGfxDevice().FinishRendering(); }
void InvalidateState() { GetGfxDevice().InvalidateState(); }

}  // namespace gfx_services
