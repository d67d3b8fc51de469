#include <gtest/gtest.h>

#include "GLES30TestSupport.h"
#include "Runtime/GfxDevice/GLES30/GLES30Startup.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

using gles3test::RecordingES3Test;

namespace {

std::vector<std::string> CallNames(const ::gl::RecordingGL& gl) {
    std::vector<std::string> names;
    for (const auto& call : gl.calls()) names.push_back(call.name);
    return names;
}

}  // namespace

TEST_F(RecordingES3Test, CreationSetsTheES3Capabilities) {
    EXPECT_NE(std::string::npos, creationOutput.find("Creating OpenGL ES 3.0 graphics device\n"));
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(kGfxRendererOpenGLES30, dev().GetRenderer());
    EXPECT_EQ(11, caps.maxVertexAttribs);
    EXPECT_EQ(30, caps.shaderModelLevel);
    EXPECT_EQ(16, caps.combinerUnitLimit);
    EXPECT_EQ(16, caps.textureUnitLimit);
    EXPECT_TRUE(caps.hasGPUSkinning);
    EXPECT_FALSE(caps.hasRenderTextureMipMaps);
    EXPECT_TRUE(caps.supportsTextureFormat[14]);   // the BGRA extension
    EXPECT_FALSE(caps.supportsTextureFormat[12]);  // no S3TC
    EXPECT_TRUE(caps.supportsTextureFormat[34]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[2]);  // no float colour buffers
    EXPECT_NE(nullptr, dev().CreateGPUSkinningInfo() ? (void*)1 : nullptr);
}

TEST_F(RecordingES3Test, HalfFloatTargetsNeedOnlyTheHalfFloatExtension) {
    Start("GL_EXT_color_buffer_half_float");
    const GraphicsCaps& caps = GetGraphicsCaps();
    for (int f : {2, 13, 15}) EXPECT_TRUE(caps.supportsRenderTextureFormat[f]) << f;
    for (int f : {11, 12, 14}) EXPECT_FALSE(caps.supportsRenderTextureFormat[f]) << f;
    Start("GL_EXT_color_buffer_float");
    for (int f : {2, 11, 12, 13, 14, 15}) EXPECT_TRUE(GetGraphicsCaps().supportsRenderTextureFormat[f]) << f;
}

TEST_F(RecordingES3Test, DepthOnlyTargetClearsDepthAndMasksColour) {
    RenderSurfaceHandle colorDummy = dev().CreateRenderColorSurface(TextureID(), 32, 32, 1, 1, kTexDim2D, 0, 0x40);
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(TextureID(), 32, 32, 1, kTexDim2D, kDepthFormat24, 0);
    RenderSurfaceHandle none;
    dev().SetRenderTargets(0, &none, depth, 0, kCubeFaceUnknown);
    gl->ClearLog();
    const float color[4] = {1.f, 0.f, 0.f, 1.f};
    dev().Clear(kGfxClearColor | kGfxClearDepth, color, 1.f, 0);
    ASSERT_EQ(1, gl->Count("Clear"));
    EXPECT_EQ(double(GL_DEPTH_BUFFER_BIT), gl->Last("Clear")->args[0]);
    EXPECT_EQ(0, gl->Count("ClearColor"));

    GfxBlendState blend;
    blend.renderTargetWriteMask = 15;
    dev().SetBlendState(dev().CreateBlendState(blend), 0.f);
    ASSERT_EQ(1, gl->Count("ColorMask"));
    EXPECT_EQ(std::vector<double>({0, 0, 0, 0}), gl->Last("ColorMask")->args);
    dev().DestroyRenderSurface(depth);
    dev().DestroyRenderSurface(colorDummy);
}

TEST_F(RecordingES3Test, BeginFrameClearsEverythingAndKeepsTheScissor) {
    dev().SetViewport(RectInt{1, 2, 30, 40});
    dev().SetScissorRect(RectInt{0, 0, 8, 8});
    gl->ClearLog();
    dev().BeginFrame();
    const std::vector<std::string> expected = {"Disable", "Viewport",   "ClearColor", "ClearStencil",
                                               "ClearDepthf", "Clear", "Viewport",   "Enable"};
    std::vector<std::string> names = CallNames(*gl);
    // Binding the main framebuffer comes first.
    names.erase(names.begin(), std::find(names.begin(), names.end(), "Disable"));
    EXPECT_EQ(expected, names) << gl->Dump();
    const auto viewports = gl->CallsOf("Viewport");
    EXPECT_EQ(std::vector<double>({0, 0, 4096, 4096}), viewports[0].args);
    EXPECT_EQ(std::vector<double>({1, 2, 30, 40}), viewports[1].args);
    EXPECT_EQ(double(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT), gl->Last("Clear")->args[0]);
    EXPECT_EQ(double(GL_SCISSOR_TEST), gl->Last("Enable")->args[0]);
    EXPECT_TRUE(dev().IsScissorEnabled());
    EXPECT_TRUE(dev().IsInsideFrame());
}

TEST_F(RecordingES3Test, EndFrameAdvancesThePoolEveryTime) {
    const uint32_t frame = DataBufferPoolGLES30::Get().GetFrame();
    dev().EndFrame();
    dev().EndFrame();
    EXPECT_EQ(frame + 2, DataBufferPoolGLES30::Get().GetFrame());
    EXPECT_FALSE(dev().IsInsideFrame());
}

TEST_F(RecordingES3Test, TextureBindsAreCachedUntilTheTextureGoes) {
    const TextureID id = dev().CreateTextureID();
    dev().SetTextureParams(id, kTexDim2D, kTexFilterTrilinear, kTexWrapClamp, 16, false);
    const auto filters = gl->CallsOf("TexParameteri");
    EXPECT_EQ(double(GL_LINEAR), filters[filters.size() - 2].args[2]);  // magnification
    EXPECT_EQ(double(GL_LINEAR), filters.back().args[2]);              // minification without mip maps
    EXPECT_EQ(0, gl->Count("TexParameterf"));                           // no anisotropy extension
    gl->ClearLog();
    dev().SetTexture(kShaderFragment, 0, 0, id, kTexDim2D, 0.f);
    dev().SetTexture(kShaderFragment, 0, 0, id, kTexDim2D, 0.f);
    EXPECT_EQ(0, gl->Count("BindTexture"));  // bound by SetTextureParams already
    dev().DeleteTexture(id);
    EXPECT_EQ(1, gl->Count("DeleteTextures"));
    dev().DeleteTexture(id);
    EXPECT_EQ(1, gl->Count("DeleteTextures"));
}

TEST_F(RecordingES3Test, AUnitTakesTheNewNameOfATextureItHolds) {
    const TextureID id = dev().CreateTextureID();
    dev().RegisterNativeTexture(id, 7);
    dev().SetTexture(kShaderFragment, 1, 1, id, kTexDim2D, 0.f);
    dev().SetTexture(kShaderFragment, 1, 1, id, kTexDim2D, 0.f);
    EXPECT_EQ(1, gl->Count("BindTexture"));
    // The same ID stands for another name now; then for none.
    dev().RegisterNativeTexture(id, 9);
    dev().SetTexture(kShaderFragment, 1, 1, id, kTexDim2D, 0.f);
    ASSERT_EQ(2, gl->Count("BindTexture"));
    EXPECT_EQ(9.0, gl->CallsOf("BindTexture").back().args[1]);
    GetTextureIDMap().Erase(id.m_ID);
    dev().SetTexture(kShaderFragment, 1, 1, id, kTexDim2D, 0.f);
    EXPECT_EQ(2, gl->Count("BindTexture"));
}

TEST_F(RecordingES3Test, ImmediateBatchesUseThePoolFromTwoKilobytes) {
    struct Case {
        int vertices;
        int bufferUploads;
    };
    for (const Case& c : {Case{4, 0}, Case{170, 1}}) {
        gl->ClearLog();
        dev().ImmediateBegin(kPrimitiveTriangles);
        for (int i = 0; i < c.vertices; ++i) dev().ImmediateVertex(0.f, 0.f, 0.f);
        dev().ImmediateEnd();
        EXPECT_EQ(c.bufferUploads, gl->Count("BufferData")) << c.vertices;
        EXPECT_EQ(1, gl->Count("DrawArrays")) << c.vertices;
    }
}

TEST_F(RecordingES3Test, ImmediateQuadsShareOneIndexBufferUntilInvalidate) {
    auto quads = [&] {
        dev().ImmediateBegin(kPrimitiveQuads);
        for (int i = 0; i < 8; ++i) dev().ImmediateVertex(0.f, 0.f, 0.f);
        dev().ImmediateEnd();
    };
    auto quadIndexUploads = [&] {
        int n = 0;
        for (const auto& call : gl->CallsOf("BufferData"))
            if (call.args[0] == GL_ELEMENT_ARRAY_BUFFER && call.args[1] == 6144) ++n;
        return n;
    };
    quads();
    quads();
    EXPECT_EQ(1, quadIndexUploads());
    EXPECT_EQ(12, gl->Last("DrawElements")->args[1]);
    dev().InvalidateState();
    quads();
    EXPECT_EQ(2, quadIndexUploads());
}

TEST_F(RecordingES3Test, LongQuadBatchesAreDrawnInPartsTheIndexBufferCovers) {
    dev().ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 4 * 512 + 8; ++i) dev().ImmediateVertex(0.f, 0.f, 0.f);
    dev().ImmediateEnd();
    const auto draws = gl->CallsOf("DrawElements");
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(3072, draws[0].args[1]);  // all 512 quads of the index buffer
    EXPECT_EQ(12, draws[1].args[1]);
}

TEST(GLES30Startup, DeviceCreationBuildsTheES3DeviceForRendererType11) {
    RegisterGfxDeviceGLES30();
    gles3test::TempFolder temp;
    gles3test::TestServices services(temp.path());
    services.recording = true;
    SetGLESServices(&services);
    ::gl::RecordingGL gl;
    gl.es3Core = true;
    gl.Install();
    GfxDevice* device = nullptr;
    {
        LogCapture quiet;
        device = CreateRealGfxDevice(kGfxRendererOpenGLES30);
    }
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(kGfxRendererOpenGLES30, device->GetRenderer());
    DestroyGfxDevice(device);
    gl.Uninstall();
    SetGLESServices(nullptr);
    UnregisterGfxDeviceGLES30();
    EXPECT_EQ(nullptr, CreateRealGfxDevice(kGfxRendererOpenGLES30));
    ResetGraphicsCaps();
}
