// Video frames turned into textures: the Metal cache (frames copied into
// Metal textures, flushes only when a previous texture goes), a failed cache,
// the GL road without a cache (two textures in turn) and the GL cache, and
// the fatal ask for the other interface's texture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/CMVideoSampling.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/Metal/MetalTypes.h"

namespace {

// A BGRA frame whose every pixel is the given one.
VideoPixelBuffer* Frame(int width, int height, uint8_t b, uint8_t g, uint8_t r) {
    VideoPixelBuffer* buffer = CreateCachePixelBuffer(width, height);
    uint8_t* bytes = GetPixelBufferBytes(buffer);
    for (int i = 0; i < width * height; ++i) {
        bytes[i * 4] = b;
        bytes[i * 4 + 1] = g;
        bytes[i * 4 + 2] = r;
        bytes[i * 4 + 3] = 255;
    }
    return buffer;
}

class VideoSamplingTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetVideoTextureCacheAvailable(false);
        ResetSelectedRenderingAPIForTesting();
        EXPECT_EQ(LiveVideoTextureCaches(), 0);
        EXPECT_EQ(LiveCacheTextures(), 0);
        EXPECT_EQ(LivePixelBuffers(), 0);
    }
};

TEST_F(VideoSamplingTest, MetalFramesComeThroughTheCacheWithoutAFlushOnTheFirst) {
    SetSelectedRenderingAPIForTesting(apiMetal);
    SetVideoTextureCacheAvailable(true);
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    ASSERT_NE(sampling.cvTextureCache, nullptr);
    EXPECT_EQ(sampling.glTex[0], 0);

    VideoPixelBuffer* first = Frame(4, 2, 10, 20, 30);
    VideoSampleBuffer sample{first};
    int width = 0, height = 0;
    const intptr_t texture = CMVideoSampling_SampleBuffer(&sampling, &sample, &width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(GetVideoTextureCacheFlushCount(sampling.cvTextureCache), 0);
    std::shared_ptr<metal::Texture> metalTexture = GetMetalTextureFromCVTextureCache(sampling.cvTextureCacheTexture);
    ASSERT_NE(metalTexture, nullptr);
    EXPECT_EQ(texture, reinterpret_cast<intptr_t>(metalTexture.get()));
    EXPECT_EQ(CMVideoSampling_LastSampledTexture(&sampling), texture);
    EXPECT_EQ(metalTexture->pixelFormat(), 80u);
    EXPECT_EQ(metalTexture->bytes()[2], 30);
    EXPECT_FALSE(IsCacheTextureFlipped(sampling.cvTextureCacheTexture));
    EXPECT_TRUE(IsPixelBufferMetalCompatible(first));
    ReleasePixelBuffer(first);
    EXPECT_EQ(LivePixelBuffers(), 1);  // the sampler holds the frame it shows

    VideoPixelBuffer* second = Frame(4, 2, 1, 2, 3);
    sample.imageBuffer = second;
    EXPECT_NE(CMVideoSampling_SampleBuffer(&sampling, &sample, &width, &height), 0);
    ReleasePixelBuffer(second);
    EXPECT_EQ(GetVideoTextureCacheFlushCount(sampling.cvTextureCache), 1);
    EXPECT_EQ(LiveCacheTextures(), 1);
    EXPECT_EQ(LivePixelBuffers(), 1);
    CMVideoSampling_Uninitialize(&sampling);
    EXPECT_EQ(sampling.cvTextureCache, nullptr);
}

TEST_F(VideoSamplingTest, WithoutACacheEveryFrameGivesNothingButIsStillHeldInTurn) {
    SetSelectedRenderingAPIForTesting(apiMetal);
    SetVideoTextureCacheAvailable(true);
    FailNextVideoTextureCacheCreation(-12);
    testing::internal::CaptureStdout();
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreate: -12\n");
    ASSERT_EQ(sampling.cvTextureCache, nullptr);
    for (int i = 0; i < 2; ++i) {
        VideoPixelBuffer* frame = Frame(2, 2, 0, 0, 0);
        VideoSampleBuffer sample{frame};
        int width = 0, height = 0;
        EXPECT_EQ(CMVideoSampling_SampleBuffer(&sampling, &sample, &width, &height), 0);
        ReleasePixelBuffer(frame);
        EXPECT_EQ(sampling.cvImageBuffer, frame);
        EXPECT_EQ(LivePixelBuffers(), 1);  // the previous frame was let go
    }
    CMVideoSampling_Uninitialize(&sampling);
}

TEST_F(VideoSamplingTest, AskingForTheOtherInterfacesTextureIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetSelectedRenderingAPIForTesting(apiMetal);
    SetVideoTextureCacheAvailable(true);
    EXPECT_DEATH(GetGLTextureFromCVTextureCache(nullptr), "OrvanSelectedRenderingAPI\\(\\) != apiMetal");
    SetSelectedRenderingAPIForTesting(apiOpenGLES2);
    EXPECT_DEATH(GetMetalTextureFromCVTextureCache(nullptr), "OrvanSelectedRenderingAPI\\(\\) == apiMetal");
    // Switched off, the GL name is 0 without a question asked.
    SetVideoTextureCacheAvailable(false);
    EXPECT_EQ(GetGLTextureFromCVTextureCache(nullptr), 0u);
    EXPECT_EQ(CreateVideoTextureCache(), nullptr);
}

class GLVideoSamplingTest : public VideoSamplingTest {
protected:
    void SetUp() override {
        if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
        ResetGLESHelperForTesting();
        ASSERT_TRUE(ProbeGLES(2));
        context = AppGetMainGLContext();
        ASSERT_TRUE(gl::SetCurrentContext(context));
        SetSelectedRenderingAPIForTesting(apiOpenGLES2);
    }
    void TearDown() override {
        if (context) {
            gl::SetCurrentContext(nullptr);
            gl::DestroyContext(context);
            ResetGLESHelperForTesting();
        }
        VideoSamplingTest::TearDown();
    }
    // The first pixel of level 0, as RGBA.
    static std::vector<uint8_t> FirstPixel(intptr_t texture) {
        GLuint framebuffer = 0;
        gl::GL().GenFramebuffers(1, &framebuffer);
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
        std::vector<uint8_t> rgba;
        gl::ReadFramebufferPixels(framebuffer, 0, 0, 1, 1, rgba);
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::GL().DeleteFramebuffers(1, &framebuffer);
        return rgba;
    }
    // Not in the engine's GL table (nothing of the engine asks): looked up.
    static GLint Parameter(intptr_t texture, GLenum name) {
        using Get = void(GL_APIENTRY*)(GLenum, GLenum, GLint*);
        static const Get get = reinterpret_cast<Get>(gl::LookupFunction("glGetTexParameteriv"));
        GLint value = 0;
        if (!get) return -1;
        gl::GL().BindTexture(GL_TEXTURE_2D, GLuint(texture));
        get(GL_TEXTURE_2D, name, &value);
        gl::GL().BindTexture(GL_TEXTURE_2D, 0);
        return value;
    }

    gl::Context* context = nullptr;
};

TEST_F(GLVideoSamplingTest, WithoutTheCacheTwoTexturesTakeTurns) {
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    ASSERT_NE(sampling.glTex[0], 0);
    ASSERT_NE(sampling.glTex[1], 0);
    const intptr_t a = sampling.glTex[1], b = sampling.glTex[0];
    std::vector<intptr_t> shown;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
        VideoPixelBuffer* frame = Frame(2, 1, 255, 0, uint8_t(i * 100));
        VideoSampleBuffer sample{frame};
        int width = 0, height = 0;
        shown.push_back(CMVideoSampling_SampleBuffer(&sampling, &sample, &width, &height));
        ReleasePixelBuffer(frame);
        // BGRA in, the same colour out.
        EXPECT_EQ(FirstPixel(shown.back()), (std::vector<uint8_t>{uint8_t(i * 100), 0, 255, 255}));
        EXPECT_EQ(Parameter(shown.back(), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(Parameter(shown.back(), GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    }
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no GL error on the way
    EXPECT_EQ(shown, (std::vector<intptr_t>{a, b, a}));
    CMVideoSampling_Uninitialize(&sampling);
    EXPECT_EQ(sampling.glTex[0], 0);
}

TEST_F(GLVideoSamplingTest, TheGLCacheMakesATextureOfTheFrame) {
    SetVideoTextureCacheAvailable(true);
    VideoTextureCache* cache = CreateVideoTextureCache();
    ASSERT_NE(cache, nullptr);
    VideoPixelBuffer* buffer = nullptr;
    VideoCacheTexture* texture = CreateCacheTextureForSize(cache, 3, 2, &buffer);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(IsPixelBufferMetalCompatible(buffer));
    EXPECT_EQ(GetPixelBufferWidth(buffer), 3);
    const uint32_t name = GetGLTextureFromCVTextureCache(texture);
    EXPECT_NE(name, 0u);
    EXPECT_EQ(GetTextureFromCVTextureCache(texture), intptr_t(name));
    EXPECT_TRUE(IsCacheTextureFlipped(texture));
    // A size past the image's own pixels is refused.
    testing::internal::CaptureStdout();
    EXPECT_EQ(CreateTextureFromImage(cache, buffer, 4, 2), nullptr);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661\n");
    ReleaseCacheTexture(texture);
    ReleasePixelBuffer(buffer);
    ReleaseVideoTextureCache(cache);
}

}  // namespace
