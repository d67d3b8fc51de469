#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/HeadlessView.h"
#include "Platform/GL/RecordingGL.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace glestest {

inline bool RunningUnderCI() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// A fresh folder for this test, removed when the object goes.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        static int counter = 0;
        m_Path = root / ("gles-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

// The device's neighbours for tests: caches in a temporary folder, a
// context that is whatever the test made current, presents counted, and a
// decoder that tests may replace.
class TestServices : public IGLESServices {
public:
    explicit TestServices(std::string caches) : m_Caches(std::move(caches)) {}
    bool CreateAndBindContext(int apiLevel) override {
        if (recording) return true;
        return IGLESServices::CreateAndBindContext(apiLevel);
    }
    std::string GetCachesFolder() override { return m_Caches; }
    void PresentFrame(const GfxDeviceStats&) override { ++presents; }
    int GetPhysicalMemoryMB() override { return physicalMemoryMB; }
    bool DecompressImage(int format, int width, int height, const uint8_t* source, int dw, int dh,
                         uint8_t* destination) override {
        ++decompressions;
        if (!decoder) return IGLESServices::DecompressImage(format, width, height, source, dw, dh, destination);
        decoder(format, dw, dh, destination);
        return true;
    }
    std::string GetCurrentShaderName() override { return "Test/Shader"; }

    bool recording = false;
    int presents = 0;
    int decompressions = 0;
    int physicalMemoryMB = 1000;
    void (*decoder)(int format, int width, int height, uint8_t* rgba) = nullptr;

private:
    std::string m_Caches;
};

inline std::vector<uint8_t> RGBA(int r, int g, int b, int a) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// Pixel coordinates: (0, 0) at the bottom left, one unit a pixel.
inline void SetPixelProjection(GfxDevice& device, int size) {
    Matrix4x4f projection;
    projection.SetOrtho(0.f, float(size), 0.f, float(size), -1.f, 1.f);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
}

// Opaque drawing, no depth test, both faces.
inline void SetOpaqueState(GfxDevice& device) {
    device.SetBlendState(device.CreateBlendState(GfxBlendState()), 0.f);
    GfxDepthState depth;
    depth.depthWrite = 0;
    depth.depthFunc = kFuncAlways;
    device.SetDepthState(device.CreateDepthState(depth));
    GfxRasterState raster;
    raster.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
}

// A device on the recording table: every GL call it makes is logged; the
// extension string and the rest of the table are the test's.
template <class Device, GfxDevice* (*Create)()>
class RecordingFixture : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    // A fresh device; prepare fills the table in before the device reads it.
    template <class Prepare>
    void StartWith(const std::string& extensions, Prepare&& prepare) {
        Stop();
        ResetGraphicsCaps();
        services = std::make_unique<TestServices>(temp.path());
        services->recording = true;
        SetGLESServices(services.get());
        gl = std::make_unique<::gl::RecordingGL>();
        gl->extensions = extensions;
        prepare(*gl);
        gl->Install();
        {
            LogCapture capture;
            device = static_cast<Device*>(Create());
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
    Device& dev() { return *device; }

    TempFolder temp;
    std::unique_ptr<TestServices> services;
    std::unique_ptr<::gl::RecordingGL> gl;
    Device* device = nullptr;
    std::string creationOutput;
};

// The surfaceless display of Mesa, or a skip (a failure under CI).
#define ORVAN_REQUIRE_EGL()                                                                 \
    do {                                                                                    \
        if (!::gl::Initialize()) {                                                          \
            if (::glestest::RunningUnderCI())                                               \
                FAIL() << "no headless EGL display under CI: " << ::gl::UnavailableReason(); \
            GTEST_SKIP() << "no headless EGL display: " << ::gl::UnavailableReason();       \
        }                                                                                   \
    } while (0)

// A real device of the API level on a headless view, whose framebuffer the
// test makes the back buffer the way the application shell does.
template <class Device, GfxDevice* (*Create)(), int ApiLevel>
class MesaFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        if (!::gl::Initialize()) return;
        ResetGraphicsCaps();
        services = std::make_unique<TestServices>(temp.path());
        SetGLESServices(services.get());
        if (!view.Create(ApiLevel, kSize, kSize, true)) return;
        {
            LogCapture capture;
            device = static_cast<Device*>(Create());
            creationOutput = capture.Output();
        }
        if (!device) return;
        SetGfxDevice(device);
        AttachBackBuffer();
        dev().SetViewport(RectInt{0, 0, kSize, kSize});
    }
    void TearDown() override {
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
            device = nullptr;
        }
        DetachBackBuffer();
        color = depth = nullptr;
        view.Destroy();
        SetGLESServices(nullptr);
        services.reset();
        ResetGraphicsCaps();
    }
    // The view's renderbuffers as color and depth, bound as the back buffer.
    virtual void AttachBackBuffer() = 0;
    // Frees color and depth (either may be null) once the device is gone.
    virtual void DetachBackBuffer() = 0;

    // Skips (or fails under CI) when the test could not get its device.
    bool Ready() {
        if (device) return true;
        if (RunningUnderCI())
            ADD_FAILURE() << "no OpenGL ES " << ApiLevel << " device under CI: " << ::gl::UnavailableReason();
        return false;
    }
    Device& dev() { return *device; }
    // RGBA of one pixel of the back buffer, (0, 0) at the bottom left.
    std::vector<uint8_t> Pixel(int x, int y) {
        std::vector<uint8_t> rgba(4);
        dev().CaptureScreenshot(x, y, 1, 1, rgba.data());
        return rgba;
    }

    TempFolder temp;
    std::unique_ptr<TestServices> services;
    ::gl::HeadlessView view;
    Device* device = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    std::string creationOutput;
};

// An OpenGL ES 2 device on the recording table.
class RecordingDeviceTest : public RecordingFixture<GfxDeviceGLES20, CreateGfxDeviceGLES20> {
protected:
    void SetUp() override { Start(kDefaultExtensions); }

    void Start(const std::string& extensions) {
        StartWith(extensions, [](::gl::RecordingGL&) {});
    }

    static constexpr const char* kDefaultExtensions =
        "GL_EXT_discard_framebuffer GL_OES_mapbuffer GL_EXT_map_buffer_range GL_OES_packed_depth_stencil "
        "GL_OES_depth24 GL_OES_depth_texture GL_EXT_blend_minmax GL_OES_texture_npot GL_APPLE_texture_max_level";
};

// A real OpenGL ES 2 device whose back buffer is the headless view's
// framebuffer.
class MesaDeviceTest : public MesaFixture<GfxDeviceGLES20, CreateGfxDeviceGLES20, 2> {
protected:
    void AttachBackBuffer() override {
        color = CreateColorSurfaceForGLName(nullptr, 0, view.colorRenderbuffer(), kSize, kSize, true, 1, true);
        depth = CreateDepthSurfaceForGLName(nullptr, 0, view.depthRenderbuffer(), kSize, kSize, true, 1, true);
        SetFramebufferForTargets(color, depth, view.framebuffer());
        SetBackBufferSurfacesAndClear(color, depth);
    }
    void DetachBackBuffer() override {
        DeleteSurfaceForGLName(color);
        DeleteSurfaceForGLName(depth);
    }
};

#define ORVAN_REQUIRE_DEVICE()                                                    \
    do {                                                                          \
        if (!Ready()) GTEST_SKIP() << "no OpenGL ES 2 device on a headless view"; \
    } while (0)

}  // namespace glestest
