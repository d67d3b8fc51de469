#include <gtest/gtest.h>

#include "GLES30TestSupport.h"

using gles3test::RecordingES3Test;

namespace {

RenderSurfaceGLES30* Surface(RenderSurfaceHandle h) { return ToSurfaceGLES30(h.object); }

}  // namespace

TEST_F(RecordingES3Test, MultisampledColourWithoutImplicitResolveIsACappedRenderbuffer) {
    const TextureID id = dev().CreateTextureID();
    RenderSurfaceHandle surface = dev().CreateRenderColorSurface(id, 64, 64, 16, 1, kTexDim2D, 0, 0);
    ASSERT_TRUE(surface.IsValid());
    EXPECT_EQ(kSurfaceRenderBuffer, Surface(surface)->kind);
    EXPECT_EQ(4, surface.object->samples);
    ASSERT_EQ(1, gl->Count("RenderbufferStorageMultisample"));
    EXPECT_EQ(4, gl->Last("RenderbufferStorageMultisample")->args[1]);
    dev().DestroyRenderSurface(surface);
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(1, gl->Count("DeleteRenderbuffers"));
    RenderSurfaceHandle single = dev().CreateRenderColorSurface(id, 64, 64, 1, 1, kTexDim2D, 0, 0);
    EXPECT_EQ(kSurfaceTexture2D, Surface(single)->kind);
    dev().DestroyRenderSurface(single);
}

TEST_F(RecordingES3Test, PackedDepthAttachesAtDepthAndStencil) {
    RenderSurfaceHandle color = dev().CreateRenderColorSurface(dev().CreateTextureID(), 16, 16, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(dev().CreateTextureID(), 16, 16, 1, kTexDim2D,
                                                               kDepthFormat16, 0);
    EXPECT_EQ(uint32_t(GL_DEPTH24_STENCIL8), Surface(depth)->internalFormat);
    gl->ClearLog();
    dev().SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    dev().SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    EXPECT_EQ(1, gl->Count("GenFramebuffers"));
    EXPECT_EQ(1, dev().GetFrameStatsCurrent().GetDeviceCounters().renderTargetSwitches);
    std::vector<double> points;
    for (const auto& call : gl->CallsOf("FramebufferTexture2D")) points.push_back(call.args[1]);
    EXPECT_EQ(std::vector<double>({GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}), points);

    RenderSurfaceHandle shadow = dev().CreateRenderDepthSurface(dev().CreateTextureID(), 16, 16, 1, kTexDim2D,
                                                                kDepthFormat24, 8);
    EXPECT_EQ(uint32_t(GL_DEPTH_COMPONENT24), Surface(shadow)->internalFormat);
    const auto params = gl->CallsOf("TexParameteri");
    ASSERT_GE(params.size(), 2u);
    EXPECT_EQ(double(GL_COMPARE_REF_TO_TEXTURE), params[params.size() - 2].args[2]);
    EXPECT_EQ(double(GL_LEQUAL), params.back().args[2]);
    for (RenderSurfaceHandle* h : {&color, &depth, &shadow}) dev().DestroyRenderSurface(*h);
}

TEST_F(RecordingES3Test, DestroyingASurfaceRemovesExactlyItsFramebuffers) {
    RenderSurfaceHandle a = dev().CreateRenderColorSurface(dev().CreateTextureID(), 32, 32, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle b = dev().CreateRenderColorSurface(dev().CreateTextureID(), 32, 32, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(TextureID(), 32, 32, 1, kTexDim2D, kDepthFormat24, 0);
    dev().SetRenderTargets(1, &a, depth, 0, kCubeFaceUnknown);
    dev().SetRenderTargets(1, &b, depth, 0, kCubeFaceUnknown);
    FramebufferCacheGLES30& cache = FramebufferCacheGLES30::Get();
    const size_t before = cache.GetFramebufferCount();
    gl->ClearLog();
    dev().DestroyRenderSurface(a);
    EXPECT_EQ(before - 1, cache.GetFramebufferCount());
    EXPECT_EQ(1, gl->Count("DeleteFramebuffers"));
    EXPECT_EQ(1, gl->Count("DeleteTextures"));
    EXPECT_EQ(b.object, dev().GetActiveRenderColorSurface(0).object);  // b's record stays current
    dev().DestroyRenderSurface(b);
    EXPECT_FALSE(dev().GetActiveRenderColorSurface(0).IsValid());
    dev().DestroyRenderSurface(depth);
}

// The shell remakes the main surfaces when the screen turns or resizes: the
// framebuffer it registers for the new ones is the one the device binds,
// never the deleted one of the surfaces they replaced, whose records leave
// the cache with them (a new surface may well take an old one's address).
TEST_F(RecordingES3Test, RemadeMainSurfacesGetTheirNewFramebufferNotTheOld) {
    RenderSurfaceBase* color = CreateMainColorSurfaceGLES30(nullptr, 0, 11, 64, 32, true, 1, true);
    RenderSurfaceBase* depth = CreateMainDepthSurfaceGLES30(nullptr, 0, 12, 64, 32, true, 1, true);
    EXPECT_EQ(7u, CreateMainFramebufferGLES30(color, depth, 7)->name);
    SetMainFramebufferGLES30(color, depth);
    FramebufferCacheGLES30& cache = FramebufferCacheGLES30::Get();
    const size_t before = cache.GetFramebufferCount();
    for (uint32_t name : {9u, 13u}) {
        color = CreateMainColorSurfaceGLES30(color, 0, 21, 32, 64, true, 1, true);
        depth = CreateMainDepthSurfaceGLES30(depth, 0, 22, 32, 64, true, 1, true);
        EXPECT_EQ(before - 1, cache.GetFramebufferCount());
        EXPECT_EQ(nullptr, dev().GetDefaultFramebuffer());
        EXPECT_EQ(name, CreateMainFramebufferGLES30(color, depth, name)->name);
        SetMainFramebufferGLES30(color, depth);
        EXPECT_EQ(name, dev().GetDefaultFramebuffer()->name);
    }
    gl->ClearLog();
    DestroyMainSurfaceGLES30(color);
    DestroyMainSurfaceGLES30(depth);
    EXPECT_EQ(before - 1, cache.GetFramebufferCount());
    EXPECT_EQ(0, gl->Count("DeleteFramebuffers"));  // the shell's own
}

TEST_F(RecordingES3Test, DestroyingACubeRenderTextureDeletesItsTexture) {
    const TextureID id = dev().CreateTextureID();
    RenderSurfaceHandle cube = dev().CreateRenderColorSurface(id, 16, 16, 1, 1, kTexDimCUBE, 0, 0);
    EXPECT_EQ(kSurfaceTextureCube, Surface(cube)->kind);
    EXPECT_EQ(6, gl->Count("TexImage2D"));
    gl->ClearLog();
    dev().DestroyRenderSurface(cube);
    EXPECT_EQ(1, gl->Count("DeleteTextures"));
    EXPECT_EQ(0u, GetTextureIDMap().Get(id.m_ID));
}

TEST_F(RecordingES3Test, ScreenshotsNeedAnEightBitColourTarget) {
    RenderSurfaceHandle half = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 2, 0);
    RenderSurfaceHandle none;
    dev().SetRenderTargets(1, &half, none, 0, kCubeFaceUnknown);
    uint8_t rgba[4] = {};
    {
        LogCapture capture;
        EXPECT_FALSE(dev().CaptureScreenshot(0, 0, 1, 1, rgba));
        EXPECT_EQ(std::vector<std::string>({"Active FBO is not compatible with screenshots"}), capture.Messages());
    }
    gl->ClearLog();
    dev().GrabIntoRenderTexture(none, 0, 0, 1, 1);
    EXPECT_TRUE(gl->calls().empty());
    RenderSurfaceHandle integer = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 17, 0);
    RenderSurfaceHandle rgba8 = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    dev().SetRenderTargets(1, &integer, none, 0, kCubeFaceUnknown);
    {
        LogCapture capture;
        dev().GrabIntoRenderTexture(rgba8, 0, 0, 4, 4);
        EXPECT_EQ(std::vector<std::string>(
                      {"GrabIntoRenderTexture(): Conversion between integer and non-integer RenderSurfaces is not "
                       "supported"}),
                  capture.Messages());
    }
    for (RenderSurfaceHandle* h : {&half, &integer, &rgba8}) dev().DestroyRenderSurface(*h);
}

TEST_F(RecordingES3Test, GrabAndResolveWithoutASourceDoNothing) {
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, kDepthFormat24, 0);
    RenderSurfaceHandle target = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle none;
    dev().ResolveColorSurface(target, target);  // no current record
    dev().SetRenderTargets(0, &none, depth, 0, kCubeFaceUnknown);
    gl->ClearLog();
    dev().GrabIntoRenderTexture(target, 0, 0, 4, 4);  // the current target has no colour
    EXPECT_TRUE(gl->calls().empty()) << gl->Dump();
    for (RenderSurfaceHandle* h : {&depth, &target}) dev().DestroyRenderSurface(*h);
}

TEST_F(RecordingES3Test, IncompleteFramebuffersAreLoggedAndKept) {
    gl->framebufferStatus = GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    RenderSurfaceHandle color = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle none;
    LogCapture capture;
    dev().SetRenderTargets(1, &color, none, 0, kCubeFaceUnknown);
    EXPECT_EQ(std::vector<std::string>({"Framebuffer is not complete: INCOMPLETE_ATTACHMENT"}), capture.Messages());
    EXPECT_EQ(color.object, dev().GetActiveRenderColorSurface(0).object);
    dev().DestroyRenderSurface(color);
}

TEST_F(RecordingES3Test, DiscardedContentsAreInvalidatedAtOnceOrAtTheNextBind) {
    RenderSurfaceHandle color = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, kDepthFormat24, 0);
    RenderSurfaceHandle other = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    dev().SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    gl->ClearLog();
    dev().DiscardContents(depth);
    ASSERT_EQ(1, gl->Count("InvalidateFramebuffer"));
    EXPECT_EQ(1, gl->Last("InvalidateFramebuffer")->args[1]);
    dev().DiscardContents(other);
    EXPECT_EQ(1, gl->Count("InvalidateFramebuffer"));
    dev().SetRenderTargets(1, &other, depth, 0, kCubeFaceUnknown);
    EXPECT_EQ(2, gl->Count("InvalidateFramebuffer"));
    for (RenderSurfaceHandle* h : {&color, &depth, &other}) dev().DestroyRenderSurface(*h);
}
