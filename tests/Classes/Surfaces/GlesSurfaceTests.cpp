// The OpenGL ES display surfaces on headless contexts requested as ES 2 and
// as ES 3, each with a device of that level: the objects of each picture
// road, the scaled present, GL error reports, context restoration and an
// external display's resolution request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesDeviceHooks.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/Host/Layer.h"
#include "Platform/Host/Screen.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#if __has_include("Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h")
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#define ORVAN_TEST_GLES30 1
#endif

namespace {

class GlesSurfaceTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
        version = GetParam();
#ifndef ORVAN_TEST_GLES30
        if (version == 3) GTEST_SKIP() << "the OpenGL ES 3 device is not built";
#endif
        ResetGLESHelperForTesting();
        ASSERT_TRUE(ProbeGLES(version));
        context = AppGetMainGLContext();
        ASSERT_TRUE(gl::SetCurrentContext(context));
        SetSelectedRenderingAPIForTesting(version == 3 ? apiOpenGLES3 : apiOpenGLES2);
        GetGLESSurfaceCaps() = GLESSurfaceCaps();
        InitRenderingGLES();
        InstallGLESSurfaceServices();
        SetGLESServices(nullptr);  // the device keeps the current context
#ifdef ORVAN_TEST_GLES30
        device = version == 3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
#else
        device = CreateGfxDeviceGLES20();
#endif
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device);
    }
    void TearDown() override {
        if (!context) return;
        gl::SetCurrentContext(context);
        DisplayManager::Release();
        for (OrvanDisplaySurfaceGLES* s : made) Destroy(s);
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
        }
        gl::SetCurrentContext(nullptr);
        gl::DestroyContext(context);
        ResetGLESHelperForTesting();
        ResetSelectedRenderingAPIForTesting();
    }

    // A record over a layer of the screen size, made as a display's first
    // creation makes it.
    OrvanDisplaySurfaceGLES* Make(unsigned screenW, unsigned screenH, unsigned renderW, unsigned renderH, int samples) {
        auto* s = new OrvanDisplaySurfaceGLES();
        layers.push_back(std::make_unique<host::Layer>());
        host::Layer& layer = *layers.back();
        layer.setKind(host::LayerKind::GL);
        layer.setBounds(host::Size{double(screenW), double(screenH)});
        s->layer = &layer;
        s->context = context;
        s->api = OrvanSelectedRenderingAPI();
        s->screenWidth = screenW;
        s->screenHeight = screenH;
        s->renderWidth = renderW;
        s->renderHeight = renderH;
        s->sampleCount = GetGLESSurfaceCaps().msaaSupported ? samples : 0;
        s->color32Bit = 1;
        s->depth24Bit = 1;
        CreateSystemSurfaceGLES(s);
        CreateRenderSurfaceGLES(s);
        CreateDepthBufferGLES(s);
        CreateEngineBuffersGLES(s);
        made.push_back(s);
        return s;
    }
    static void Destroy(OrvanDisplaySurfaceGLES* s) {
        DestroySystemSurfaceGLES(s);
        DestroyRenderSurfaceGLES(s);
        DestroyDepthBufferGLES(s);
        DestroyEngineBuffersGLES(s);
        delete s;
    }

    int version = 0;
    gl::Context* context = nullptr;
    GfxDevice* device = nullptr;
    std::vector<std::unique_ptr<host::Layer>> layers;
    std::vector<OrvanDisplaySurfaceGLES*> made;
};

TEST_P(GlesSurfaceTest, EachPictureRoadMakesExactlyItsObjects) {
    struct Case {
        const char* name;
        unsigned renderW, renderH;
        int samples;
        bool render, msaa, system;
    } cases[] = {
        {"screen size", 64, 48, 0, false, false, false},
        {"half size", 32, 24, 0, true, false, true},
        // Multisampling needs the APPLE extension under ES 2, which Mesa
        // lacks: the depth buffer is then single-sampled and no MSAA
        // objects exist.
        {"screen size, 4 samples", 64, 48, 4, false, version >= 3, version >= 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvanDisplaySurfaceGLES* s = Make(64, 48, c.renderW, c.renderH, c.samples);
        EXPECT_NE(s->screenFramebuffer, 0u);
        EXPECT_NE(s->screenColorRenderbuffer, 0u);
        EXPECT_NE(s->depthRenderbuffer, 0u);
        EXPECT_EQ(s->renderFramebuffer != 0, c.render);
        EXPECT_EQ(s->renderColorTexture != 0, c.render);
        EXPECT_EQ(s->msaaFramebuffer != 0, c.msaa);
        EXPECT_EQ(s->msaaColorRenderbuffer != 0, c.msaa);
        EXPECT_NE(s->engineColorBuffer, nullptr);
        EXPECT_NE(s->engineDepthBuffer, nullptr);
        EXPECT_EQ(s->systemColorBuffer != nullptr, c.system);
        EXPECT_EQ(s->systemDepthBuffer != nullptr, c.system);
        EXPECT_EQ(s->colorFormat, unsigned(GL_RGBA8_OES));
        EXPECT_EQ(s->depthFormat, unsigned(GL_DEPTH24_STENCIL8_OES));
        // The framebuffer the engine draws into has 8 stencil bits, which
        // canvas masks draw into.
        const unsigned drawn = s->msaaFramebuffer ? s->msaaFramebuffer : s->renderFramebuffer ? s->renderFramebuffer
                                                                                           : s->screenFramebuffer;
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, drawn);
        GLint stencilBits = 0;
        gl::GL().GetIntegerv(GL_STENCIL_BITS, &stencilBits);
        EXPECT_EQ(stencilBits, 8);
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    EXPECT_EQ(gl::GL().GetError(), GLenum(GL_NO_ERROR));
}

TEST_P(GlesSurfaceTest, MultisampledFramesResolveIntoTheDrawable) {
    if (!GetGLESSurfaceCaps().msaaSupported) GTEST_SKIP() << "no multisampling on this context";
    OrvanDisplaySurfaceGLES* s = Make(16, 16, 16, 16, 4);
    gl::GL().BindFramebuffer(GL_FRAMEBUFFER, s->msaaFramebuffer);
    gl::GL().ClearColor(0.f, 1.f, 0.f, 1.f);
    gl::GL().Clear(GL_COLOR_BUFFER_BIT);
    PreparePresentGLES(s);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(gl::ReadFramebufferPixels(s->screenFramebuffer, 0, 0, 16, 16, rgba));
    EXPECT_EQ(rgba[8 * 16 * 4 + 8 * 4 + 1], 255);
    EXPECT_EQ(rgba[8 * 16 * 4 + 8 * 4 + 0], 0);
}

// Half the screen: the picture is scaled over the whole drawable after a
// clear to transparent black.
TEST_P(GlesSurfaceTest, AHalfSizeFrameIsScaledOverTheWholeDrawable) {
    OrvanDisplaySurfaceGLES* s = Make(32, 16, 16, 8, 0);
    auto& g = gl::GL();
    g.BindFramebuffer(GL_FRAMEBUFFER, s->renderFramebuffer);
    g.Viewport(0, 0, 16, 8);
    g.ClearColor(0.f, 0.f, 1.f, 1.f);
    g.Clear(GL_COLOR_BUFFER_BIT);
    g.Enable(GL_SCISSOR_TEST);
    g.Scissor(0, 0, 8, 8);  // the left half red
    g.ClearColor(1.f, 0.f, 0.f, 1.f);
    g.Clear(GL_COLOR_BUFFER_BIT);
    g.Disable(GL_SCISSOR_TEST);

    PreparePresentGLES(s);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(gl::ReadRenderbufferPixels(s->screenColorRenderbuffer, 32, 16, rgba));
    // The golden picture: red on the left 16 columns, blue on the right 16,
    // opaque; the scaled edge may blend one column either side.
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x == 15 || x == 16) continue;
            const uint8_t* p = &rgba[size_t(y * 32 + x) * 4];
            const bool left = x < 16;
            const int dr = std::abs(int(p[0]) - (left ? 255 : 0)), db = std::abs(int(p[2]) - (left ? 0 : 255));
            if (dr > 8 || db > 8 || p[1] > 8 || p[3] < 247) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "first pixel " << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]) << ","
                        << int(rgba[3]);
    EXPECT_EQ(gl::GetCurrentContext(), context);
}

TEST_P(GlesSurfaceTest, GLErrorsAreReportedAndStepsRestoreTheCurrentContext) {
    gl::GL().BindTexture(0x1234, 0);  // GL_INVALID_ENUM
    testing::internal::CaptureStdout();
    CheckGLError("Classes/Orvan/GlesHelper", 7);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenGLES error 0x0500 in Classes/Orvan/GlesHelper:7\n");

    gl::Context* other = gl::CreateContext(version, context);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(gl::SetCurrentContext(other));
    OrvanDisplaySurfaceGLES* s = Make(8, 8, 4, 4, 0);
    EXPECT_EQ(gl::GetCurrentContext(), other);
    PreparePresentGLES(s);
    PresentGLES(s);
    EXPECT_EQ(gl::GetCurrentContext(), other);
    gl::SetCurrentContext(context);
    gl::DestroyContext(other);
}

TEST_P(GlesSurfaceTest, ACacheBasedSurfaceReleasesEachVideoHandleOnce) {
    SetVideoTextureCacheAvailable(true);
    OrvanDisplaySurfaceGLES* s = new OrvanDisplaySurfaceGLES();
    s->context = context;
    s->api = OrvanSelectedRenderingAPI();
    s->screenWidth = s->renderWidth = 8;
    s->screenHeight = s->renderHeight = 8;
    s->useVideoTextureCache = 1;
    s->color32Bit = 1;
    CreateRenderSurfaceGLES(s);
    EXPECT_NE(s->videoTextureCache, nullptr);
    EXPECT_NE(s->renderColorTexture, 0u);
    EXPECT_EQ(LiveCacheTextures(), 1);
    DestroyRenderSurfaceGLES(s);
    DestroyRenderSurfaceGLES(s);
    EXPECT_EQ(LiveVideoTextureCaches(), 0);
    EXPECT_EQ(LivePixelBuffers(), 0);
    EXPECT_EQ(LiveCacheTextures(), 0);

    // A cache that cannot be made leaves a plain render texture.
    FailNextVideoTextureCacheCreation(-1);
    testing::internal::CaptureStdout();
    CreateRenderSurfaceGLES(s);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreate: -1\n");
    EXPECT_EQ(s->videoTextureCache, nullptr);
    EXPECT_NE(s->renderColorTexture, 0u);
    DestroyRenderSurfaceGLES(s);
    delete s;
    SetVideoTextureCacheAvailable(false);
}

TEST_P(GlesSurfaceTest, AnExternalScreenGetsItsWindowAndResolutionWhenTheScriptSideAsks) {
    host::Screen* external = host::Screen::connect(7, host::Size{40, 20}, 1.0);
    ASSERT_NE(external, nullptr);
    DisplayManager& manager = DisplayManager::Instance();
    DisplayConnection* display = manager.display(external);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->window(), nullptr);
    EXPECT_EQ(display->surface(), nullptr);

    int width = 0, height = 0;
    GetDisplaySystemExtent(external, &width, &height);
    ASSERT_NE(display->window(), nullptr);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(display->surface()->renderWidth, 40u);

    SetDisplayRenderingResolution(external, 20, 10);
    EXPECT_EQ(display->surface()->renderWidth, 40u);  // after the next present
    display->present();
    EXPECT_EQ(display->surface()->renderWidth, 20u);
    EXPECT_EQ(display->surface()->renderHeight, 10u);
    EXPECT_EQ(display->requestedRenderingSize(), (host::Size{20, 10}));
    EXPECT_FALSE(display->needRecreateSurface());
    EXPECT_NE(display->surfaceGLES()->renderColorTexture, 0u);

    // A requested width of 0 is the screen's.
    SetDisplayRenderingResolution(external, 0, 10);
    display->present();
    EXPECT_EQ(display->surface()->renderWidth, 40u);

    host::Screen::disconnect(7);
    EXPECT_EQ(manager.display(external), nullptr);
    gl::SetCurrentContext(context);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlesSurfaceTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "ES" + std::to_string(info.param); });

}  // namespace
