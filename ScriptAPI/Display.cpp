#include "ScriptAPI/Display.h"

#include "ScriptAPI/ApplicationInternalCalls.h"

namespace OrvanEngine {

void Display::EnsureStatics() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    displays = DisplayArray::New(1);
    (*displays)[0] = sr::New<Display>();
    main = (*displays)[0];
}

int32_t Display::get_renderingWidth() {
    int32_t width = 0, height = 0;
    ApplicationInternalCalls::Display_GetRenderingExt(nativeDisplay, &width, &height);
    return width;
}
int32_t Display::get_renderingHeight() {
    int32_t width = 0, height = 0;
    ApplicationInternalCalls::Display_GetRenderingExt(nativeDisplay, &width, &height);
    return height;
}
int32_t Display::get_systemWidth() {
    int32_t width = 0, height = 0;
    ApplicationInternalCalls::Display_GetSystemExt(nativeDisplay, &width, &height);
    return width;
}
int32_t Display::get_systemHeight() {
    int32_t width = 0, height = 0;
    ApplicationInternalCalls::Display_GetSystemExt(nativeDisplay, &width, &height);
    return height;
}
RenderBuffer Display::get_colorBuffer() {
    RenderBuffer color, depth;
    ApplicationInternalCalls::Display_GetRenderingBuffers(nativeDisplay, &color, &depth);
    return color;
}
RenderBuffer Display::get_depthBuffer() {
    RenderBuffer color, depth;
    ApplicationInternalCalls::Display_GetRenderingBuffers(nativeDisplay, &color, &depth);
    return depth;
}
void Display::Activate() { ApplicationInternalCalls::Display_Activate(nativeDisplay); }
void Display::SetRenderingResolution(int32_t width, int32_t height) {
    ApplicationInternalCalls::Display_SetRenderingResolution(nativeDisplay, width, height);
}

sr::Ref<Display> Display::get_main() {
    EnsureStatics();
    return main;
}
sr::Ref<Display::DisplayArray> Display::get_displays() {
    EnsureStatics();
    return displays;
}

void Display::add_onDisplaysUpdated(const sr::Ref<DisplaysUpdatedDelegate>& value) {
    EnsureStatics();
    onDisplaysUpdated = sr::Combine(onDisplaysUpdated, value);
}
void Display::remove_onDisplaysUpdated(const sr::Ref<DisplaysUpdatedDelegate>& value) {
    EnsureStatics();
    onDisplaysUpdated = sr::Remove(onDisplaysUpdated, value);
}

void Display::RecreateDisplayList(sr::Ref<HandleArray> handles) {
    EnsureStatics();
    const int32_t count = handles->Length();
    sr::Ref<DisplayArray> list = DisplayArray::New(count);
    for (int32_t i = 0; i < count; ++i) (*list)[i] = sr::New<Display>((*handles)[i]);
    displays = list;
    main = (*list)[0];
}

void Display::FireDisplaysUpdated() {
    EnsureStatics();
    sr::Ref<DisplaysUpdatedDelegate> handlers = onDisplaysUpdated;
    if (handlers.get()) handlers->Invoke();
}

}  // namespace OrvanEngine
