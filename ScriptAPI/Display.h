#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"

namespace OrvanEngine {

// One buffer of a display's rendering surface; the display calls fill only
// the pointer.
struct RenderBuffer {
    SR_STRUCT_IN("OrvanEngine", RenderBuffer);

public:
    SR_FIELD(int32_t, m_RenderTextureInstanceID) = 0;
    SR_FIELD(void*, m_BufferPtr) = nullptr;
};

// Runs when the engine has replaced the display list.
using DisplaysUpdatedDelegate = sr::Delegate<void()>;

// A screen the application renders to. Until the engine reports its screens
// there is one display, the default (handle 0).
class Display final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Display, System::Object);

public:
    using DisplayArray = sr::Array<sr::Ref<Display>>;
    using HandleArray = sr::Array<void*>;

    Display() = default;
    explicit Display(void* handle) : nativeDisplay(handle) {}

    int32_t get_renderingWidth();
    int32_t get_renderingHeight();
    int32_t get_systemWidth();
    int32_t get_systemHeight();
    RenderBuffer get_colorBuffer();
    RenderBuffer get_depthBuffer();
    void Activate();
    void SetRenderingResolution(int32_t width, int32_t height);

    static sr::Ref<Display> get_main();
    static sr::Ref<DisplayArray> get_displays();
    static void add_onDisplaysUpdated(const sr::Ref<DisplaysUpdatedDelegate>& value);
    static void remove_onDisplaysUpdated(const sr::Ref<DisplaysUpdatedDelegate>& value);

    // Called by the engine. A null array throws NullReferenceException; an
    // empty one leaves no displays and then throws IndexOutOfRangeException
    // for the missing main display.
    static void RecreateDisplayList(sr::Ref<HandleArray> handles);
    static void FireDisplaysUpdated();

    void* GetNativeDisplay() const noexcept { return nativeDisplay; }

    SR_STATIC_METHOD(RecreateDisplayList);
    SR_STATIC_METHOD(FireDisplaysUpdated);

private:
    // The statics as the class's first use leaves them.
    static void EnsureStatics();

    // The platform screen; null for the default display.
    SR_PRIVATE_FIELD(void*, nativeDisplay) = nullptr;
    SR_STATIC_FIELD(sr::Ref<DisplayArray>, displays);
    SR_STATIC_FIELD(sr::Ref<Display>, main);
    SR_STATIC_FIELD(sr::Ref<DisplaysUpdatedDelegate>, onDisplaysUpdated);
};

}  // namespace OrvanEngine
