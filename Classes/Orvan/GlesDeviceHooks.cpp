#include "Classes/Orvan/GlesDeviceHooks.h"

#include "Classes/Orvan/DeviceInfo.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostSystem.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES20/GLES20Startup.h"
#include "Runtime/GfxDevice/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Classes/Orvan/GlesSurface.h"
#if ORVAN_HAS_GLES30
#include "Runtime/GfxDevice/GLES30/GLES30Startup.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"
#endif

void AppStartDeviceRendering(unsigned& width, unsigned& height);

namespace {

gl::Context* s_MainGLContextCopy = nullptr;
gl::Context* s_MainDisplayContext = nullptr;

gl::Context* FetchMainDisplayContext() {
    if (!s_MainDisplayContext) s_MainDisplayContext = GetMainScreenContextGLES();
    return s_MainDisplayContext;
}

// The devices' services on the host: the hooks, and the present through the
// application layer.
class HostGLESServices : public IGLESServices {
public:
    bool CreateAndBindContext(int apiLevel) override { return InitializeGLESDeviceContext(apiLevel); }
    void MakeContextCurrent() override { AcquireMainGLContext(); }
    void ReleaseContext() override { ReleaseGLContext(); }
    void PresentFrame(const GfxDeviceStats&) override { CallbackPresentWithFrameStats(); }
    int GetPhysicalMemoryMB() override { return ::GetPhysicalMemoryMB(); }
    int GetDeviceGeneration() override { return ::GetDeviceGeneration(); }
    std::string GetSystemVersion() override {
        const char* version = ::GetSystemVersion();
        return version ? version : "";
    }
    bool MustResetContext() override {
        bool reset = false;
        GLESHandleInvalidState(&reset);
        return reset;
    }
};

#if ORVAN_HAS_GLES30
void RegisterFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer) {
    CreateMainFramebufferGLES30(color, depth, int64_t(framebuffer));
}

const GLESExternalSurfaceFunctions& GLES30Functions() {
    static const GLESExternalSurfaceFunctions functions = [] {
        GLESExternalSurfaceFunctions f;
        f.createColor = &CreateMainColorSurfaceGLES30;
        f.createDepth = &CreateMainDepthSurfaceGLES30;
        f.destroy = &DestroyMainSurfaceGLES30;
        f.registerFramebuffer = &RegisterFramebufferGLES30;
        f.setBackBufferTarget = &SetAndBindMainFramebufferGLES30;
        return f;
    }();
    return functions;
}
#endif

}  // namespace

bool InitializeGLESDeviceContext(int) {
    s_MainGLContextCopy = AppGetMainGLContext();
    unsigned width = 0, height = 0;
    AppStartDeviceRendering(width, height);
    s_MainDisplayContext = GetMainScreenContextGLES();
    if (!s_MainDisplayContext) s_MainDisplayContext = GetMainScreenContextGLES();
    if (s_MainDisplayContext) SetCurrentGLContext(s_MainDisplayContext);
    if (RenderManager* manager = FindRenderManager())
        manager->SetWindowRect(Rectf(0.f, 0.f, float(width), float(height)));
    return s_MainGLContextCopy != nullptr;
}

bool GLESIsValidState() { return true; }

bool GLESHandleInvalidState(bool* needsReset) {
    if (needsReset) *needsReset = false;
    return true;
}

void AcquireMainGLContext() { SetCurrentGLContext(FetchMainDisplayContext()); }
void ReleaseGLContext() { SetCurrentGLContext(nullptr); }
void DestroyGLESDeviceContext() {}

void InstallGLESSurfaceServices() {
    SetBackBufferSetter(apiOpenGLES2, &SetBackBufferSurfaces);
#if ORVAN_HAS_GLES30
    SetGLES3ExternalSurfaceFunctions(&GLES30Functions());
    SetBackBufferSetter(apiOpenGLES3, &SetMainFramebufferGLES30);
#else
    // Until the ES 3 device is built, ES 3 contexts are not offered; the
    // ES 2 setter serves them should one be chosen.
    SetBackBufferSetter(apiOpenGLES3, &SetBackBufferSurfaces);
#endif
}

void InstallGLESDevices() {
    static HostGLESServices services;
    SetGLESServices(&services);
    RegisterGfxDeviceGLES20();
#if ORVAN_HAS_GLES30
    RegisterGfxDeviceGLES30();
#endif
    InstallGLESSurfaceServices();
}

void ResetGLESDeviceHooksForTesting() {
    s_MainGLContextCopy = nullptr;
    s_MainDisplayContext = nullptr;
}

gl::Context* GetKeptMainDisplayContext() { return s_MainDisplayContext; }
