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
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace gles3test {

using glestest::TempFolder;
using glestest::TestServices;

// An OpenGL ES 3 device on the recording table, with limits a test may
// change before Start.
class RecordingES3Test : public glestest::RecordingFixture<GfxDeviceGLES30, CreateGfxDeviceGLES30> {
protected:
    void SetUp() override { Start(); }

    void Start(const std::string& extensions = "GL_EXT_texture_format_BGRA8888",
               void (*limits)(::gl::RecordingGL&) = nullptr) {
        StartWith(extensions, [limits](::gl::RecordingGL& table) {
            table.es3Core = true;
            table.version = "OpenGL ES 3.0 Recording";
            table.SetInteger(GL_MAX_VERTEX_ATTRIBS, 16);
            table.SetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 16);
            table.SetInteger(GL_MAX_SAMPLES, 4);
            table.SetInteger(GL_MAX_TEXTURE_SIZE, 4096);
            table.SetInteger(GL_MAX_RENDERBUFFER_SIZE, 4096);
            table.SetInteger(GL_MAX_COLOR_ATTACHMENTS, 4);
            table.SetInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS, 1024);
            table.SetInteger(GL_MAX_UNIFORM_BLOCK_SIZE, 16384);
            if (limits) limits(table);
        });
    }
};

// A real OpenGL ES 3 device on a headless view, whose framebuffer the test
// registers as the main framebuffer the way the application shell does.
class MesaES3Test : public glestest::MesaFixture<GfxDeviceGLES30, CreateGfxDeviceGLES30, 3> {
protected:
    void AttachBackBuffer() override {
        color = CreateMainColorSurfaceGLES30(nullptr, 0, view.colorRenderbuffer(), kSize, kSize, true, 1, true);
        depth = CreateMainDepthSurfaceGLES30(nullptr, 0, view.depthRenderbuffer(), kSize, kSize, true, 1, true);
        CreateMainFramebufferGLES30(color, depth, view.framebuffer());
        SetAndBindMainFramebufferGLES30(color, depth);
        const RenderSurfaceHandle backColor = dev().GetBackBufferColorSurface();
        dev().SetRenderTargets(1, &backColor, dev().GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
    }
    void DetachBackBuffer() override {
        DestroyMainSurfaceGLES30(color);
        DestroyMainSurfaceGLES30(depth);
    }
};

#define ORVAN_REQUIRE_ES3_DEVICE()                                                           \
    do {                                                                                     \
        if (!Ready()) GTEST_SKIP() << "no OpenGL ES 3 device on a headless EGL view";         \
    } while (0)

}  // namespace gles3test
