#include "Classes/Orvan/DisplayScriptServices.h"

#include <vector>

#include "Classes/Orvan/DisplayManager.h"
#include "Platform/Host/Screen.h"
#include "Runtime/Player/Scripting/DisplayBindings.h"

namespace {

// Scripts name the main screen by the null handle until the engine has sent
// them the list.
const host::Screen* ScreenOf(void* handle) {
    return handle ? static_cast<const host::Screen*>(handle) : host::Screen::main();
}

void GetSurfaceSize(void* handle, int* width, int* height) { GetDisplaySystemExtent(ScreenOf(handle), width, height); }

void GetSurfaceBuffers(void* handle, void** color, void** depth) {
    RenderSurfaceBase* colorBuffer = nullptr;
    RenderSurfaceBase* depthBuffer = nullptr;
    GetDisplayRenderingBuffers(ScreenOf(handle), &colorBuffer, &depthBuffer);
    *color = colorBuffer;
    *depth = depthBuffer;
}

void SetRenderingResolution(void* handle, int width, int height) {
    SetDisplayRenderingResolution(ScreenOf(handle), width, height);
}

void ReceiveDisplayList(const std::vector<const host::Screen*>& screens) {
    std::vector<void*> handles;
    handles.reserve(screens.size());
    for (const host::Screen* screen : screens) handles.push_back(const_cast<host::Screen*>(screen));
    SendDisplayListToScripts(handles.data(), handles.size());
}

}  // namespace

void InstallDisplayScriptServices() {
    ScriptDisplayServices services;
    services.getSurfaceSize = &GetSurfaceSize;
    services.getSurfaceBuffers = &GetSurfaceBuffers;
    services.setRenderingResolution = &SetRenderingResolution;
    SetScriptDisplayServices(services);
    SetDisplayListReceiver(&ReceiveDisplayList);
}
