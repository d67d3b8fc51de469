#include <gtest/gtest.h>

#include <vector>

#include "GLESTestSupport.h"
#include "Platform/GL/GLDispatch.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/GLES20/GLES20Startup.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"

using glestest::MesaDeviceTest;
using glestest::RGBA;
using glestest::SetOpaqueState;
using glestest::SetPixelProjection;

namespace {

void DrawQuad(GfxDevice& device, float x0, float y0, float x1, float y1) {
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateVertex(x0, y0, 0.f);
    device.ImmediateVertex(x0, y1, 0.f);
    device.ImmediateVertex(x1, y1, 0.f);
    device.ImmediateVertex(x1, y0, 0.f);
    device.ImmediateEnd();
}

}  // namespace

TEST_F(MesaDeviceTest, BannerCapabilitiesAndThePowerVRPolicies) {
    ORVAN_REQUIRE_DEVICE();
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(0u, caps.rendererString.rfind("llvmpipe", 0)) << caps.rendererString;
    EXPECT_EQ("Mesa/X.org", caps.vendorString);
    EXPECT_EQ(0u, caps.fixedVersionString.rfind("OpenGL ES 3.2 Mesa ", 0)) << caps.fixedVersionString;
    EXPECT_EQ(caps.fixedVersionString.substr(14), caps.driverVersionString);
    EXPECT_NE(std::string::npos, creationOutput.find("Renderer: " + caps.rendererString + "\n"));
    EXPECT_NE(std::string::npos, creationOutput.find("Vendor:   Mesa/X.org\n"));
    EXPECT_NE(std::string::npos, creationOutput.find("Version:  " + caps.fixedVersionString + "\n"));
    EXPECT_NE(std::string::npos, creationOutput.find("Creating OpenGLES2.0 graphics device\n"));
    EXPECT_TRUE(caps.isPowerVR);
    EXPECT_TRUE(caps.useClientMemoryForDynamic);
    EXPECT_TRUE(caps.disableAlphaTestForTinyRef);
    EXPECT_TRUE(caps.hasDiscardFramebuffer);
    EXPECT_TRUE(caps.hasMapBuffer);
    EXPECT_FALSE(caps.supportsMultisampling);
    EXPECT_FALSE(caps.supportsTextureFormat[30]);
    EXPECT_TRUE(caps.supportsTextureFormat[12]);
    EXPECT_EQ(kGfxRendererOpenGLES20, dev().GetRenderer());
}

TEST_F(MesaDeviceTest, ClearReadsBackEverywhere) {
    ORVAN_REQUIRE_DEVICE();
    dev().BeginFrame();
    const float magenta[4] = {1.f, 0.f, 1.f, 1.f};
    dev().Clear(kGfxClearAll, magenta, 1.f, 0);
    for (auto [x, y] : {std::pair{kSize / 2, kSize / 2}, {0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(RGBA(255, 0, 255, 255), Pixel(x, y)) << x << "," << y;
    dev().EndFrame();
    dev().PresentFrame();
    EXPECT_EQ(1, services->presents);
    // The pixels live in the view's own framebuffer.
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(view.ReadPixels(pixels));
    EXPECT_EQ(RGBA(255, 0, 255, 255), std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4));
}

TEST_F(MesaDeviceTest, FixedFunctionQuadsDrawInTheirColour) {
    ORVAN_REQUIRE_DEVICE();
    dev().BeginFrame();
    const float black[4] = {0.f, 0.f, 0.f, 1.f};
    dev().Clear(kGfxClearAll, black, 1.f, 0);
    SetPixelProjection(dev(), kSize);
    SetOpaqueState(dev());
    dev().ImmediateColor(0.f, 1.f, 0.f, 1.f);
    LogCapture capture;
    DrawQuad(dev(), 0.f, 0.f, 32.f, 32.f);
    EXPECT_TRUE(capture.Messages().empty()) << capture.Output();
    EXPECT_EQ(RGBA(0, 255, 0, 255), Pixel(10, 10));
    EXPECT_EQ(RGBA(0, 0, 0, 255), Pixel(50, 50));
    EXPECT_EQ(GLenum(GL_NO_ERROR), gl::GL().GetError());
    dev().EndFrame();
}

TEST_F(MesaDeviceTest, RenderTexturesDrawAndReadBack) {
    ORVAN_REQUIRE_DEVICE();
    dev().BeginFrame();
    const TextureID texture = dev().CreateTextureID();
    RenderSurfaceHandle rtColor = dev().CreateRenderColorSurface(texture, 16, 16, 1, 1, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle rtDepth = dev().CreateRenderDepthSurface(TextureID(), 16, 16, 1, kTexDim2D, kDepthFormat24, 0);
    ASSERT_TRUE(rtColor.IsValid() && rtDepth.IsValid());
    ASSERT_TRUE(dev().ChangeRenderTargets(1, &rtColor, rtDepth, 0, -1));
    dev().SetViewport(RectInt{0, 0, 16, 16});
    const float blue[4] = {0.f, 0.f, 1.f, 1.f};
    dev().Clear(kGfxClearAll, blue, 1.f, 0);
    uint8_t argb[16 * 16 * 4] = {};
    ImageReference image(16, 16, 16 * 4, 5, argb);
    ASSERT_TRUE(dev().ReadbackImage(image, 0, 0, 16, 16, 0, 0));
    EXPECT_EQ(255, argb[0]);  // alpha
    EXPECT_EQ(0, argb[1]);    // red
    EXPECT_EQ(255, argb[3]);  // blue
    RenderSurfaceHandle back = dev().GetBackBufferColorSurface();
    dev().ChangeRenderTargets(1, &back, dev().GetBackBufferDepthSurface(), 0, -1);
    dev().SetViewport(RectInt{0, 0, kSize, kSize});
    dev().DestroyRenderSurface(rtColor);
    dev().DestroyRenderSurface(rtDepth);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gl::GL().GetError());
    dev().EndFrame();
}

TEST_F(MesaDeviceTest, PVRTCIsDecompressedAndUploaded) {
    ORVAN_REQUIRE_DEVICE();
    const TextureID id = dev().CreateTextureID();
    std::vector<uint8_t> data(512 + 128 + 32, 0);
    LogCapture capture;
    dev().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 32, 32, 32, 3, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    EXPECT_NE(std::string::npos,
              capture.Output().find("WARNING: PVRTC texture format is not supported, decompressing texture\n"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), gl::GL().GetError());
    EXPECT_NE(0, dev().GetNativeTextureID(id));
    dev().DeleteTexture(id);
    EXPECT_EQ(0, dev().GetNativeTextureID(id));
}

TEST(GLES20Startup, DeviceCreationBuildsTheES2DeviceForRendererType8) {
    ORVAN_REQUIRE_EGL();
    glestest::TempFolder temp;
    glestest::TestServices services(temp.path());
    SetGLESServices(&services);
    gl::HeadlessView view;
    ASSERT_TRUE(view.Create(2, 16, 16));
    ClearGfxDeviceCreators();
    RegisterGfxDeviceGLES20();
    SetSelectedGraphicsAPI(2);
    bool created = false;
    {
        LogCapture quiet;
        created = InitializeGfxDevice();
    }
    ASSERT_TRUE(created);
    EXPECT_EQ(kGfxRendererOpenGLES20, GetGfxDevice().GetRenderer());
    EXPECT_EQ(&GetGfxDevice(), static_cast<GfxDevice*>(GetGfxDeviceGLES20()));
    // "!!GLES" texts now make GLSL programs.
    CreateGpuProgramOutput output;
    GpuProgram* program = GetGfxDevice().CreateGpuProgram(
        "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
        output);
    ASSERT_NE(nullptr, program);
    EXPECT_TRUE(program->IsSupported());
    GetGfxDevice().DeleteGpuProgram(program);
    GfxDevice* device = &GetGfxDevice();
    SetGfxDevice(nullptr);
    DestroyGfxDevice(device);
    UnregisterGfxDeviceGLES20();
    SetSelectedGraphicsAPI(0);
    view.Destroy();
    SetGLESServices(nullptr);
    ResetGraphicsCaps();
}
