#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/HeadlessView.h"
#include "Platform/GL/RecordingGL.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/GfxDevice/GLES/GLESTestSupport.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace gles3test {

using glestest::TempFolder;
using glestest::TestServices;

// An OpenGL ES 3 device on the recording table, with limits a test may
// change before Start.
class RecordingES3Test : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start(const std::string& extensions = "GL_EXT_texture_format_BGRA8888",
               void (*limits)(::gl::RecordingGL&) = nullptr) {
        Stop();
        ResetGraphicsCaps();
        services = std::make_unique<TestServices>(temp.path());
        services->recording = true;
        SetGLESServices(services.get());
        gl = std::make_unique<::gl::RecordingGL>();
        gl->es3Core = true;
        gl->version = "OpenGL ES 3.0 Recording";
        gl->extensions = extensions;
        gl->SetInteger(GL_MAX_VERTEX_ATTRIBS, 16);
        gl->SetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 16);
        gl->SetInteger(GL_MAX_SAMPLES, 4);
        gl->SetInteger(GL_MAX_TEXTURE_SIZE, 4096);
        gl->SetInteger(GL_MAX_RENDERBUFFER_SIZE, 4096);
        gl->SetInteger(GL_MAX_COLOR_ATTACHMENTS, 4);
        gl->SetInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS, 1024);
        gl->SetInteger(GL_MAX_UNIFORM_BLOCK_SIZE, 16384);
        if (limits) limits(*gl);
        gl->Install();
        {
            LogCapture capture;
            device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
            creationOutput = capture.Output();
        }
        SetGfxDevice(device);
        gl->ClearLog();
    }
    void Stop() {
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
            device = nullptr;
        }
        if (gl) gl->Uninstall();
        gl.reset();
        SetGLESServices(nullptr);
        services.reset();
        ResetGraphicsCaps();
    }
    GfxDeviceGLES30& dev() { return *device; }

    TempFolder temp;
    std::unique_ptr<TestServices> services;
    std::unique_ptr<::gl::RecordingGL> gl;
    GfxDeviceGLES30* device = nullptr;
    std::string creationOutput;
};

// A real OpenGL ES 3 device on a headless view, whose framebuffer the test
// registers as the main framebuffer the way the application shell does.
class MesaES3Test : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        if (!::gl::Initialize()) return;
        ResetGraphicsCaps();
        services = std::make_unique<TestServices>(temp.path());
        SetGLESServices(services.get());
        if (!view.Create(3, kSize, kSize, true)) return;
        {
            LogCapture capture;
            device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
            creationOutput = capture.Output();
        }
        if (!device) return;
        SetGfxDevice(device);
        color = CreateMainColorSurfaceGLES30(nullptr, 0, view.colorRenderbuffer(), kSize, kSize, true, 1, true);
        depth = CreateMainDepthSurfaceGLES30(nullptr, 0, view.depthRenderbuffer(), kSize, kSize, true, 1, true);
        CreateMainFramebufferGLES30(color, depth, view.framebuffer());
        SetAndBindMainFramebufferGLES30(color, depth);
        const RenderSurfaceHandle backColor = dev().GetBackBufferColorSurface();
        dev().SetRenderTargets(1, &backColor, dev().GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
        dev().SetViewport(RectInt{0, 0, kSize, kSize});
    }
    void TearDown() override {
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
            device = nullptr;
        }
        DestroyMainSurfaceGLES30(color);
        DestroyMainSurfaceGLES30(depth);
        color = depth = nullptr;
        view.Destroy();
        SetGLESServices(nullptr);
        services.reset();
        ResetGraphicsCaps();
    }
    bool Ready() {
        if (device) return true;
        if (glestest::RunningUnderCI()) ADD_FAILURE() << "no OpenGL ES 3 device under CI: " << ::gl::UnavailableReason();
        return false;
    }
    GfxDeviceGLES30& dev() { return *device; }
    std::vector<uint8_t> Pixel(int x, int y) {
        std::vector<uint8_t> rgba(4);
        dev().CaptureScreenshot(x, y, 1, 1, rgba.data());
        return rgba;
    }

    TempFolder temp;
    std::unique_ptr<TestServices> services;
    ::gl::HeadlessView view;
    GfxDeviceGLES30* device = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    std::string creationOutput;
};

#define ORVAN_REQUIRE_ES3_DEVICE()                                                           \
    do {                                                                                     \
        if (!Ready()) GTEST_SKIP() << "no OpenGL ES 3 device on a headless EGL view";         \
    } while (0)

}  // namespace gles3test
