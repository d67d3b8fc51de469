#include <gtest/gtest.h>

#include "GLESTestSupport.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Image/ImageReference.h"

using glestest::RecordingDeviceTest;

namespace {

GfxBlendState Blend(int src, int dst, int srcA, int dstA, int mask = 15, int alphaTest = kFuncDisabled) {
    GfxBlendState s;
    s.srcBlend = src;
    s.dstBlend = dst;
    s.srcBlendAlpha = srcA;
    s.dstBlendAlpha = dstA;
    s.renderTargetWriteMask = mask;
    s.alphaTest = alphaTest;
    return s;
}

}  // namespace

TEST_F(RecordingDeviceTest, TheSameBlendStateTwiceSendsNothing) {
    const DeviceBlendState* alpha = dev().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero));
    EXPECT_EQ(alpha, dev().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero)));
    dev().SetBlendState(alpha, 0.5f);
    EXPECT_EQ(1, gl->Count("BlendFuncSeparate"));
    EXPECT_EQ(1, gl->Count("Enable"));
    gl->ClearLog();
    dev().SetBlendState(alpha, 0.5f);
    EXPECT_TRUE(gl->calls().empty()) << gl->Dump();
    // A new reference re-evaluates the alpha test only.
    dev().SetBlendState(alpha, 0.25f);
    EXPECT_TRUE(gl->calls().empty()) << gl->Dump();
    EXPECT_EQ(0.25f, dev().GetState().alphaRef);
}

TEST_F(RecordingDeviceTest, OpaqueBlendWithAPartialMaskTurnsBlendingOff) {
    const DeviceBlendState* alpha = dev().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero));
    dev().SetBlendState(alpha, 0.f);
    gl->ClearLog();
    dev().SetBlendState(dev().CreateBlendState(Blend(kBlendOne, kBlendZero, kBlendOne, kBlendZero, 7)), 0.f);
    ASSERT_NE(nullptr, gl->Last("ColorMask"));
    EXPECT_EQ("ColorMask(0, 1, 1, 1)", gl->Last("ColorMask")->text);
    ASSERT_NE(nullptr, gl->Last("Disable"));
    EXPECT_EQ(std::to_string(GL_BLEND), std::to_string(int(gl->Last("Disable")->args[0])));
    EXPECT_EQ(0, gl->Count("BlendFuncSeparate"));
}

TEST_F(RecordingDeviceTest, TinyAlphaReferenceTurnsTheTestOffOnPowerVR) {
    GetGraphicsCaps().hasAlphaTestQCOM = true;
    const DeviceBlendState* greater = dev().CreateBlendState(Blend(kBlendOne, kBlendZero, kBlendOne, kBlendZero, 15, kFuncGreater));
    dev().SetBlendState(greater, 0.005f);
    EXPECT_EQ(kFuncDisabled, dev().GetState().alphaFunc);
    dev().SetBlendState(greater, 0.5f);
    EXPECT_EQ(kFuncGreater, dev().GetState().alphaFunc);
}

TEST_F(RecordingDeviceTest, DepthOnlyClearLeavesColorStateAlone) {
    const DeviceBlendState* alpha = dev().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero, 7));
    dev().SetBlendState(alpha, 0.f);
    gl->ClearLog();
    const float black[4] = {0, 0, 0, 1};
    dev().Clear(kGfxClearDepth, black, 1.f, 0);
    EXPECT_EQ(0, gl->Count("ColorMask"));
    EXPECT_EQ(0, gl->Count("ClearColor"));
    EXPECT_EQ("DepthMask(1)", gl->Last("DepthMask")->text);
    EXPECT_EQ(std::to_string(GL_DEPTH_TEST), std::to_string(int(gl->Last("Disable")->args[0])));
    EXPECT_EQ("Clear(" + std::to_string(GL_DEPTH_BUFFER_BIT) + ")", gl->Last("Clear")->text);
    EXPECT_EQ(alpha, dev().GetState().currentBlend);
}

TEST_F(RecordingDeviceTest, ViewMatrixResetsTheWorldMatrix) {
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1.f, 2.f, 3.f));
    dev().SetWorldMatrix(world.GetPtr());
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.f, 0.f, -5.f));
    dev().SetViewMatrix(view.GetPtr());
    Matrix4x4f out;
    dev().GetWorldMatrix(out);
    EXPECT_TRUE(out.IsIdentity());
    dev().SetWorldMatrix(world.GetPtr());
    dev().GetWorldViewMatrix(out);
    EXPECT_FLOAT_EQ(-2.f, out[14]);
    EXPECT_FLOAT_EQ(1.f, out[12]);
}

TEST_F(RecordingDeviceTest, TrilinearWithoutMipMapsFiltersLinearly) {
    const TextureID id = dev().CreateTextureID();
    dev().SetTextureParams(id, kTexDim2D, kTexFilterTrilinear, kTexWrapClamp, 1, false);
    int linear = 0;
    for (const auto& c : gl->CallsOf("TexParameteri"))
        if ((c.args[1] == GL_TEXTURE_MIN_FILTER || c.args[1] == GL_TEXTURE_MAG_FILTER) && c.args[2] == GL_LINEAR) ++linear;
    EXPECT_EQ(2, linear);
    EXPECT_NE(0, dev().GetNativeTextureID(id));
    dev().DeleteTexture(id);
}

TEST_F(RecordingDeviceTest, TargetsReachGLOnlyAtTheNextDrawOrClear) {
    const TextureID id = dev().CreateTextureID();
    RenderSurfaceHandle rtColor = dev().CreateRenderColorSurface(id, 32, 32, 1, 1, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle rtDepth = dev().CreateRenderDepthSurface(TextureID(), 32, 32, 1, kTexDim2D, kDepthFormat24, 0);
    ASSERT_TRUE(rtColor.IsValid() && rtDepth.IsValid());
    const int switches = dev().GetFrameStatsCurrent().GetDeviceCounters().renderTargetSwitches;
    gl->ClearLog();
    EXPECT_TRUE(dev().ChangeRenderTargets(1, &rtColor, rtDepth, 0, -1));
    EXPECT_FALSE(dev().ChangeRenderTargets(1, &rtColor, rtDepth, 0, -1));
    EXPECT_EQ(switches + 1, dev().GetFrameStatsCurrent().GetDeviceCounters().renderTargetSwitches);
    dev().SetViewport(RectInt{0, 0, 32, 32});
    dev().SetScissorRect(RectInt{1, 1, 8, 8});
    EXPECT_EQ(0, gl->Count("BindFramebuffer"));
    EXPECT_EQ(0, gl->Count("Viewport"));
    EXPECT_EQ(0, gl->Count("Scissor"));
    const float black[4] = {0, 0, 0, 1};
    dev().Clear(kGfxClearColor, black, 1.f, 0);
    EXPECT_GE(gl->Count("BindFramebuffer"), 1);
    EXPECT_EQ("Viewport(0, 0, 32, 32)", gl->Last("Viewport")->text);
    EXPECT_EQ("Scissor(1, 1, 8, 8)", gl->Last("Scissor")->text);
    EXPECT_EQ(1, gl->Count("GenFramebuffers"));
    // Once bound, a set's framebuffer is reused.
    RenderSurfaceHandle back = dev().GetBackBufferColorSurface();
    dev().ChangeRenderTargets(1, &back, dev().GetBackBufferDepthSurface(), 0, -1);
    dev().Clear(kGfxClearColor, black, 1.f, 0);
    dev().ChangeRenderTargets(1, &rtColor, rtDepth, 0, -1);
    dev().Clear(kGfxClearColor, black, 1.f, 0);
    EXPECT_EQ(1, gl->Count("GenFramebuffers"));
    dev().ChangeRenderTargets(1, &back, dev().GetBackBufferDepthSurface(), 0, -1);
    dev().DestroyRenderSurface(rtColor);
    dev().DestroyRenderSurface(rtDepth);
    EXPECT_FALSE(rtColor.IsValid());
}

TEST_F(RecordingDeviceTest, DestroyingTheActiveTargetFallsBackToTheBackBuffer) {
    gl::RecordingGL& rec = *gl;
    // The view's framebuffer, as the shell wraps it.
    RenderSurfaceBase* viewColor = CreateColorSurfaceForGLName(nullptr, 0, 900, 64, 64, true, 1, true);
    RenderSurfaceBase* viewDepth = CreateDepthSurfaceForGLName(nullptr, 0, 901, 64, 64, true, 1, true);
    SetFramebufferForTargets(viewColor, viewDepth, 77);
    SetBackBufferSurfacesAndClear(viewColor, viewDepth);

    RenderSurfaceHandle rt = dev().CreateRenderColorSurface(dev().CreateTextureID(), 16, 16, 1, 1, kTexDim2D, 0, 0);
    dev().ChangeRenderTargets(1, &rt, RenderSurfaceHandle(), 0, -1);
    const float black[4] = {0, 0, 0, 1};
    dev().Clear(kGfxClearColor, black, 1.f, 0);
    EXPECT_NE("BindFramebuffer(" + std::to_string(GL_FRAMEBUFFER) + ", 77)", rec.Last("BindFramebuffer")->text);

    LogCapture capture;
    dev().DestroyRenderSurface(rt);
    bool warned = false;
    for (const std::string& m : capture.Messages())
        warned = warned || m == "RenderTexture warning: Destroying active render texture. Switching to main context.";
    EXPECT_TRUE(warned);
    rec.ClearLog();
    dev().Clear(kGfxClearColor, black, 1.f, 0);
    dev().ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < 3; ++i) dev().ImmediateVertex(float(i), 0.f, 0.f);
    dev().ImmediateEnd();
    ASSERT_EQ(1, rec.Count("DrawArrays"));
    // The draw goes to the view's framebuffer, and nothing binds another.
    EXPECT_EQ(77, rec.GetInteger(GL_FRAMEBUFFER_BINDING));
    for (const auto& bind : rec.CallsOf("BindFramebuffer")) EXPECT_EQ(77, int(bind.args[1]));
    DeleteSurfaceForGLName(viewColor);
    DeleteSurfaceForGLName(viewDepth);
}

TEST_F(RecordingDeviceTest, DestroyingASurfaceDropsOnlyTheFramebuffersThatUseIt) {
    const float black[4] = {0, 0, 0, 1};
    RenderSurfaceHandle a = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle b = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    for (RenderSurfaceHandle* s : {&a, &b}) {
        dev().ChangeRenderTargets(1, s, RenderSurfaceHandle(), 0, -1);
        dev().Clear(kGfxClearColor, black, 1.f, 0);
    }
    const size_t cached = GetRenderTargetsGLES20().framebuffers.size();
    RenderSurfaceHandle back = dev().GetBackBufferColorSurface();
    dev().ChangeRenderTargets(1, &back, dev().GetBackBufferDepthSurface(), 0, -1);
    gl->ClearLog();
    dev().DestroyRenderSurface(a);
    EXPECT_EQ(1, gl->Count("DeleteFramebuffers"));
    EXPECT_EQ(cached - 1, GetRenderTargetsGLES20().framebuffers.size());
    dev().DestroyRenderSurface(b);
}

TEST_F(RecordingDeviceTest, CubeFacesOutOfRangeAttachTheNearestFace) {
    const float black[4] = {0, 0, 0, 1};
    RenderSurfaceHandle cube = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDimCUBE, 0, 0);
    const struct {
        int face;
        GLenum target;
    } cases[] = {{7, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z}, {-1, GL_TEXTURE_CUBE_MAP_POSITIVE_X}};
    for (const auto& c : cases) {
        gl->ClearLog();
        dev().ChangeRenderTargets(1, &cube, RenderSurfaceHandle(), 0, c.face);
        dev().Clear(kGfxClearColor, black, 1.f, 0);
        ASSERT_NE(nullptr, gl->Last("FramebufferTexture2D"));
        bool attached = false;
        for (const auto& call : gl->CallsOf("FramebufferTexture2D"))
            attached = attached || (call.args[1] == GL_COLOR_ATTACHMENT0 && call.args[2] == c.target);
        EXPECT_TRUE(attached) << c.face;
    }
    RenderSurfaceHandle back = dev().GetBackBufferColorSurface();
    dev().ChangeRenderTargets(1, &back, dev().GetBackBufferDepthSurface(), 0, -1);
    dev().DestroyRenderSurface(cube);
}

TEST_F(RecordingDeviceTest, DepthFormatSurfacesTakeNoColour) {
    RenderSurfaceHandle depthTex = dev().CreateRenderColorSurface(dev().CreateTextureID(), 8, 8, 1, 1, kTexDim2D, kRTFormatDepth, 0);
    ASSERT_TRUE(depthTex.IsValid());
    dev().ChangeRenderTargets(1, &depthTex, RenderSurfaceHandle(), 0, -1);
    dev().SetBlendState(dev().CreateBlendState(Blend(kBlendOne, kBlendZero, kBlendOne, kBlendZero, 15)), 0.f);
    EXPECT_EQ("ColorMask(0, 0, 0, 0)", gl->Last("ColorMask")->text);
    RenderSurfaceHandle back = dev().GetBackBufferColorSurface();
    dev().ChangeRenderTargets(1, &back, dev().GetBackBufferDepthSurface(), 0, -1);
    dev().DestroyRenderSurface(depthTex);
}

TEST_F(RecordingDeviceTest, ReadbackConvertsThroughRGBAAndRefusesOtherFormats) {
    gl->readPixelsColor[0] = 10;
    gl->readPixelsColor[1] = 20;
    gl->readPixelsColor[2] = 30;
    gl->readPixelsColor[3] = 40;
    uint8_t argb[4 * 4] = {};
    ImageReference image(2, 2, 8, 5, argb);
    EXPECT_TRUE(dev().ReadbackImage(image, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(40, argb[0]);
    EXPECT_EQ(10, argb[1]);
    EXPECT_EQ(30, argb[15]);
    uint8_t rgba[16] = {};
    ImageReference direct(2, 2, 8, 4, rgba);
    EXPECT_TRUE(dev().ReadbackImage(direct, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(10, rgba[0]);
    uint8_t word[8] = {};
    ImageReference argb16(2, 2, 4, 2, word);
    EXPECT_FALSE(dev().ReadbackImage(argb16, 0, 0, 2, 2, 0, 0));
}
