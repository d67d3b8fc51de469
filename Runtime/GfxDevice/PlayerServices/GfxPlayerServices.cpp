// The player's graphics services over the process device. The application
// layer registers the device creators and chooses the interface before the
// graphics start-up asks for the device.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/Services/GfxServices.h"

namespace gfx_services {

bool CreateGfxDevice() {
    SetSelectedGraphicsAPI(int(GetSelectedRenderingAPI()));
    return InitializeGfxDevice();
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
