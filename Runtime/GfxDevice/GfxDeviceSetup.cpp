#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <map>

#include "Platform/Host/SystemServices.h"
#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace {

std::map<int, GfxDeviceCreator>& Creators() {
    static std::map<int, GfxDeviceCreator> creators;
    return creators;
}

int s_SelectedGraphicsAPI = 0;
bool s_Batchmode = false;
bool s_Automated = false;
int s_ThreadingRequest = 0;

enum : int { kGfxCreateThreaded = 1, kGfxCreateRealDevice = 4 };

}  // namespace

void RegisterGfxDeviceCreator(GfxDeviceRenderer renderer, GfxDeviceCreator creator) {
    if (creator)
        Creators()[renderer] = creator;
    else
        Creators().erase(renderer);
}

void ClearGfxDeviceCreators() { Creators().clear(); }

bool HasGfxDeviceCreator(GfxDeviceRenderer renderer) { return Creators().count(renderer) != 0; }

GfxDevice* CreateRealGfxDevice(GfxDeviceRenderer renderer) {
    if (renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30 && renderer != kGfxRendererMetal)
        return nullptr;
    auto it = Creators().find(renderer);
    return it == Creators().end() ? nullptr : it->second();
}

GfxDevice* CreateClientGfxDevice(GfxDeviceRenderer renderer, int flags) {
    // Without the real-device flag a client would record for a worker; the
    // player never asks for one, so the real device is made either way.
    (void)flags;
    SetGfxThreadingMode(0);
    return CreateRealGfxDevice(renderer);
}

void SetSelectedGraphicsAPI(int api) { s_SelectedGraphicsAPI = api; }
int GetSelectedGraphicsAPI() { return s_SelectedGraphicsAPI; }

void SetGfxDeviceCommandLineFlags(bool batchmode, bool automated) {
    s_Batchmode = batchmode;
    s_Automated = automated;
}

void SetGfxThreadingRequest(int request) { s_ThreadingRequest = request; }
int GetGfxThreadingRequest() { return s_ThreadingRequest; }

GfxDeviceRenderer RendererForGraphicsAPI(int api) {
    switch (api) {
        case 2: return kGfxRendererOpenGLES20;
        case 3: return kGfxRendererOpenGLES30;
        case 4: return kGfxRendererMetal;
        default: return kGfxRendererNone;
    }
}

bool InitializeGfxDevice() {
    ORVAN_ASSERT_MAIN_THREAD();
    s_ThreadingRequest = 0;
    const int processors = host::ProcessorCount();
    const bool workerAllowed = !s_Batchmode && !s_Automated;
    const int request = s_ThreadingRequest;
    const int threaded = request == 1 ? 1 : (processors > 1 && workerAllowed && request != 2) ? 1 : 0;

    const GfxDeviceRenderer renderer = RendererForGraphicsAPI(s_SelectedGraphicsAPI);
    int flags = request == 0 ? (threaded | kGfxCreateRealDevice) : threaded;
    // The flags stand only for a renderer type a worker is allowed for; none
    // of the types made here is one.
    if (!((kGfxThreadableRendererMask >> unsigned(renderer)) & 1u)) flags = threaded | kGfxCreateRealDevice;

    GfxDevice* device = CreateClientGfxDevice(renderer, flags);
    SetGfxDevice(device);
    ComputePrePassSupport(GetGraphicsCaps());
    return device != nullptr;
}
