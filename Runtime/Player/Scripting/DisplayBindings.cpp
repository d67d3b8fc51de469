// Bodies of OrvanEngine.Display and the hand-over of the display list.
#include "Runtime/Player/Scripting/DisplayBindings.h"

#include "Runtime/Player/ApplicationEvents.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Player/Scripting/PlayerScriptingModule.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

ScriptDisplayServices s_Services;

// The script-side record: a render-texture ID, then the buffer.
struct ScriptRenderBuffer {
    int renderTextureInstanceID;
    void* buffer;
};

void Display_GetSurfaceSize(void* screen, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (s_Services.getSurfaceSize) s_Services.getSurfaceSize(screen, width, height);
}

void Display_GetRenderingBuffers(void* screen, ScriptRenderBuffer* color, ScriptRenderBuffer* depth) {
    void* colorBuffer = nullptr;
    void* depthBuffer = nullptr;
    if (s_Services.getSurfaceBuffers) s_Services.getSurfaceBuffers(screen, &colorBuffer, &depthBuffer);
    color->buffer = colorBuffer;
    depth->buffer = depthBuffer;
}

void Display_SetRenderingResolution(void* screen, int width, int height) {
    if (s_Services.setRenderingResolution) s_Services.setRenderingResolution(screen, width, height);
}

void Display_Activate(void*) {}

}  // namespace

void SetScriptDisplayServices(const ScriptDisplayServices& services) { s_Services = services; }

void SendDisplayListToScripts(void* const* screens, size_t count) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (!common.displaysRecreateDisplayList || !common.intPtr) return;
    ScriptingArrayPtr handles = ScriptingArrayNew(common.intPtr, int(sizeof(void*)), int(count));
    for (size_t i = 0; i < count; ++i)
        *static_cast<void**>(ScriptingArrayElementPtr(handles, int(i), int(sizeof(void*)))) = screens[i];
    ScriptingInvocation invocation(common.displaysRecreateDisplayList);
    invocation.arguments.AddArray(handles);
    invocation.Invoke();
    MarkDisplaysUpdatedPending();
}

void RegisterDisplayBindings() {
    // Both extents are the rendering surface's size.
    AddInternalCall("OrvanEngine.Display::GetSystemExtImpl", &Display_GetSurfaceSize);
    AddInternalCall("OrvanEngine.Display::GetRenderingExtImpl", &Display_GetSurfaceSize);
    AddInternalCall("OrvanEngine.Display::GetRenderingBuffersImpl", &Display_GetRenderingBuffers);
    AddInternalCall("OrvanEngine.Display::SetRenderingResolutionImpl", &Display_SetRenderingResolution);
    AddInternalCall("OrvanEngine.Display::ActivateDisplayImpl", &Display_Activate);
}
