#include <gtest/gtest.h>

#include <filesystem>

#include "GLESTestSupport.h"
#include "Platform/GL/RecordingGL.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using glestest::RecordingDeviceTest;

TEST(GLESCapabilities, DriverVersionIsWhatFollowsTheESVersionNumber) {
    const struct {
        const char* version;
        const char* driver;
    } cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 2.0 IMGSGX543-124.1 build", "IMGSGX543-124.1 build"},
        {"OpenGL 4.6 Mesa 22.3.6", "n/a"},
        {"OpenGL ES GLSL 1.00", "n/a"},
        {"<unknown>", "n/a"},
        {"", "n/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.driver, ExtractDriverVersion(c.version)) << c.version;
}

TEST(GLESCapabilities, VideoMemoryIsAQuarterOfThePowerOfTwoAbove) {
    EXPECT_EQ(1.f, EstimateVideoMemoryMB(3));
    EXPECT_EQ(256.f, EstimateVideoMemoryMB(1000));
    EXPECT_EQ(0.f, EstimateVideoMemoryMB(1));
    EXPECT_EQ(256.f, EstimateVideoMemoryMB(1024));
}

TEST(GLESCapabilities, ExtensionsMatchOnlyWholeListedNames) {
    const char* list = "GL_OES_depth24 GL_EXT_texture_rg GL_OES_depth_texture";
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"GL_OES_depth24", true},          // first in the list
        {"GL_OES_depth_texture", true},    // last in the list
        {"GL_EXT_texture_rg", true},
        {"GL_OES_depth", false},           // only the start of listed names
        {"depth24", false},                // only the end of one
        {"texture_rg GL_OES", false},      // spans a blank
        {"GL_OES_depth24 ", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, FindGLExtension(list, c.name)) << (c.name ? c.name : "null");
    // A later whole occurrence is found after a partial one.
    EXPECT_TRUE(FindGLExtension("GL_A_bc GL_A_b", "GL_A_b"));
    EXPECT_FALSE(FindGLExtension(nullptr, "GL_A_b"));
}

TEST(GLESCapabilities, ANullExtensionListAnswersNoAndIsAskedAgain) {
    gl::RecordingGL rec;
    rec.extensionsNull = true;
    rec.Install();
    EXPECT_FALSE(QueryGLExtension("GL_OES_depth24"));
    rec.extensionsNull = false;
    rec.extensions = "GL_OES_depth24";
    EXPECT_TRUE(QueryGLExtension("GL_OES_depth24"));
}

class GLESCapabilityProbe : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGraphicsCaps();
        services = std::make_unique<glestest::TestServices>(temp.path());
        SetGLESServices(services.get());
        rec.Install();
    }
    void TearDown() override {
        rec.Uninstall();
        SetGLESServices(nullptr);
        ResetGraphicsCaps();
    }
    std::string Detect(bool es3 = false) {
        LogCapture capture;
        if (es3)
            InitGLES30Capabilities(GetGraphicsCaps());
        else
            InitGLES20Capabilities(GetGraphicsCaps());
        return capture.Output();
    }

    glestest::TempFolder temp;
    std::unique_ptr<glestest::TestServices> services;
    gl::RecordingGL rec;
};

TEST_F(GLESCapabilityProbe, PrintsTheBannerAndForcesThePowerVRPolicies) {
    rec.renderer = "Adreno (TM) 320";
    rec.vendor = "Qualcomm";
    rec.version = "OpenGL ES 2.0 V@14.0";
    rec.extensions = "GL_OES_depth24 GL_EXT_texture_rg";
    const std::string out = Detect();
    EXPECT_NE(std::string::npos, out.find("Renderer: Adreno (TM) 320\nVendor:   Qualcomm\nVersion:  OpenGL ES 2.0 V@14.0\n"));
    EXPECT_NE(std::string::npos, out.find("GL_OES_depth24 GL_EXT_texture_rg\n"));
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_TRUE(caps.isAdreno);
    EXPECT_TRUE(caps.isPowerVR);
    EXPECT_TRUE(caps.clearDiscardedContents);
    EXPECT_TRUE(caps.hasHighpFragment);
    EXPECT_EQ("V@14.0", caps.driverVersionString);
    EXPECT_EQ(0x8D61, caps.halfFloatType);
    EXPECT_EQ(256.f, caps.videoMemoryMB);
}

TEST_F(GLESCapabilityProbe, PowerVRKeepsMediumFragmentPrecisionAndANullExtensionStringIsReported) {
    rec.renderer = "PowerVR SGX 543";
    rec.extensionsNull = true;
    const std::string out = Detect();
    EXPECT_NE(std::string::npos, out.find("glGetString(GL_EXTENSIONS) - failure\n"));
    EXPECT_FALSE(GetGraphicsCaps().hasHighpFragment);
}

TEST_F(GLESCapabilityProbe, AppleMultisamplingNeedsBothFunctions) {
    rec.extensions = "GL_APPLE_framebuffer_multisample";
    rec.missingFunctions = {"glResolveMultisampleFramebufferAPPLE"};
    Detect();
    EXPECT_FALSE(GetGraphicsCaps().hasResolveMSAA);
    EXPECT_FALSE(GetGraphicsCaps().supportsMultisampling);
    EXPECT_EQ(nullptr, GetGLES20EntryPoints().RenderbufferStorageMultisample);
    EXPECT_EQ(nullptr, GetGLES20EntryPoints().ResolveMultisampleFramebuffer);

    rec.missingFunctions.clear();
    Detect();
    EXPECT_TRUE(GetGraphicsCaps().hasResolveMSAA);
    EXPECT_EQ(0x8D57, GetGraphicsCaps().samplesQueryEnum);
    EXPECT_NE(nullptr, GetGLES20EntryPoints().ResolveMultisampleFramebuffer);
}

TEST_F(GLESCapabilityProbe, RenderToTextureMultisamplingPicksTheIMGFunctionsAndEnum) {
    rec.extensions = "GL_IMG_multisampled_render_to_texture GL_EXT_multisampled_render_to_texture";
    Detect();
    EXPECT_TRUE(GetGraphicsCaps().hasMultisampleRenderToTexture);
    EXPECT_TRUE(GetGraphicsCaps().supportsImplicitResolve);
    EXPECT_EQ(0x9135, GetGraphicsCaps().samplesQueryEnum);
}

// The ES 3 probe keeps its flag only when both functions were found.
TEST_F(GLESCapabilityProbe, ES3MultisampleFlagNeedsBothFunctions) {
    rec.es3Core = true;
    rec.extensions = "GL_EXT_multisampled_render_to_texture";
    rec.missingFunctions = {"glFramebufferTexture2DMultisampleEXT"};
    Detect(true);
    EXPECT_FALSE(GetGraphicsCaps().supportsImplicitResolve);
    EXPECT_EQ(nullptr, GetGLES30EntryPoints().RenderbufferStorageMultisample);
    EXPECT_EQ(nullptr, GetGLES30EntryPoints().FramebufferTexture2DMultisample);

    rec.missingFunctions.clear();
    Detect(true);
    EXPECT_TRUE(GetGraphicsCaps().supportsImplicitResolve);
    EXPECT_EQ(0x8D57, GetGraphicsCaps().samplesQueryEnum);
    EXPECT_NE(nullptr, GetGLES30EntryPoints().FramebufferTexture2DMultisample);
}

TEST_F(GLESCapabilityProbe, ES3CapsVertexAttributesAtEleven) {
    rec.es3Core = true;
    rec.SetInteger(GL_MAX_VERTEX_ATTRIBS, 16);
    Detect(true);
    EXPECT_EQ(11, GetGraphicsCaps().maxVertexAttribs);
    EXPECT_TRUE(GetGraphicsCaps().useUniformBuffers);
    EXPECT_EQ(0x140B, GetGraphicsCaps().halfFloatType);
}

TEST_F(GLESCapabilityProbe, ProgramBinaryCacheNeedsFormatsFunctionsAndAFolder) {
    rec.extensions = "GL_OES_get_program_binary";
    Detect();
    EXPECT_FALSE(GetGraphicsCaps().hasProgramBinary) << "no binary formats";

    rec.SetInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
    Detect();
    EXPECT_TRUE(GetGraphicsCaps().hasProgramBinary);
    EXPECT_EQ(temp.path() + "/OrvanShaderCache/", GetProgramBinaryCacheFolder());
    EXPECT_TRUE(std::filesystem::is_directory(GetProgramBinaryCacheFolder()));

    rec.renderer = "Immersion Renderer";
    Detect();
    EXPECT_FALSE(GetGraphicsCaps().hasProgramBinary);
    EXPECT_TRUE(GetProgramBinaryCacheFolder().empty());
}

TEST_F(RecordingDeviceTest, ES2CapabilityRulesFollowTheExtensions) {
    Start("GL_EXT_texture_compression_s3tc GL_OES_compressed_ETC1_RGB8_texture GL_EXT_texture_rg "
          "GL_NV_draw_buffers GL_NV_fbo_color_attachments GL_OES_packed_depth_stencil GL_OES_depth_texture");
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(30, caps.shaderModelLevel);
    EXPECT_EQ(4, caps.fixedFunctionLightLimit);
    EXPECT_EQ(8, caps.textureUnitLimit);
    EXPECT_EQ(8, caps.combinerUnitLimit);
    EXPECT_TRUE(caps.supportsTextureFormat[10] && caps.supportsTextureFormat[12]);
    EXPECT_FALSE(caps.supportsTextureFormat[30]);
    EXPECT_FALSE(caps.supportsTextureFormat[5]);
    EXPECT_TRUE(caps.supportsTextureFormat[34]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[16]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[1]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[3]);
    EXPECT_TRUE(caps.hasNVDrawBuffers);
    EXPECT_EQ(4, caps.colorTargetLimit);
    EXPECT_TRUE(caps.supportsStencilInDepthTextures);
    EXPECT_EQ(1, caps.npotTextures);
    EXPECT_TRUE(caps.useClientMemoryForDynamic);
    EXPECT_TRUE(caps.useClientMemoryForCustomIndices);
    EXPECT_FALSE(caps.finishBeforeTextureReupload);
    EXPECT_TRUE(caps.disableAlphaTestForTinyRef);
    EXPECT_TRUE(dev().IsRenderTargetSizeSupported(caps.renderTargetSizeLimit, caps.renderTargetSizeLimit));
    EXPECT_FALSE(dev().IsRenderTargetSizeSupported(caps.renderTargetSizeLimit + 1, caps.renderTargetSizeLimit));
}
