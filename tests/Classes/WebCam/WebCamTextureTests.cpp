// The web-camera texture over the host's capture devices, on a headless
// OpenGL ES 2 context with its device: storage sizes, device names, the
// missing camera, frames taken over by the frame update, the pixels read
// back bottom row first, the native texture bound to the texture's ID, and
// the capture ended with the texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/CameraCapture.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/Host/CaptureDevice.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/Audio/VideoTexture.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "tests/Classes/EngineEnvironment.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new classestest::EngineEnvironment);

// Camera frames arrive at 10 a second; the run loop refreshes at 60.
constexpr int kRefreshesPerFrame = 6;

class WebCamTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl::Initialize()) GTEST_SKIP() << "no EGL: " << gl::UnavailableReason();
        ResetGLESHelperForTesting();
        ASSERT_TRUE(ProbeGLES(2));
        context = AppGetMainGLContext();
        ASSERT_TRUE(gl::SetCurrentContext(context));
        SetSelectedRenderingAPIForTesting(apiOpenGLES2);
        SetGLESServices(nullptr);
        device = CreateGfxDeviceGLES20();
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device);
        InstallCameraCapture();
        host::RunLoop::main().setRefreshRate(60.0);
        host::SetCaptureDevices({{"Back", false}, {"Front", true}});
    }
    void TearDown() override {
        // By instance ID: a test may have destroyed some of them.
        for (int id : made)
            if (Object* texture = Object::FindLoadedObject(id)) DestroySingleObject(texture);
        made.clear();
        host::SetCaptureDevices({});
        host::SetCaptureTextureCacheSupported(true);
        SetVideoTextureCacheAvailable(false);
        EXPECT_EQ(LiveCameraCaptureControllers(), 0);
        EXPECT_EQ(host::CaptureSession::liveCount(), 0);
        if (!context) return;
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
        }
        gl::SetCurrentContext(nullptr);
        gl::DestroyContext(context);
        ResetGLESHelperForTesting();
        ResetSelectedRenderingAPIForTesting();
    }

    WebCamTexture* Make(const char* deviceName, int width = 64, int height = 32) {
        auto* texture = static_cast<WebCamTexture*>(Object::CreateByClassID(kClassWebCamTexture));
        if (!texture) return nullptr;
        made.push_back(texture->GetInstanceID());
        texture->SetDevice(deviceName);
        texture->SetRequestedWidth(width);
        texture->SetRequestedHeight(height);
        texture->SetRequestedFPS(10.f);
        return texture;
    }
    static void Frames(int count) { host::RunLoop::main().runRefreshes(uint64_t(count) * kRefreshesPerFrame); }

    // One RGBA pixel of level 0 of a GL texture, row 0 as uploaded.
    static std::vector<uint8_t> GLPixel(intptr_t texture, int x) {
        GLuint framebuffer = 0;
        gl::GL().GenFramebuffers(1, &framebuffer);
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::GL().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
        std::vector<uint8_t> rgba;
        gl::ReadFramebufferPixelsBottomUp(framebuffer, x, 0, 1, 1, rgba);
        gl::GL().BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::GL().DeleteFramebuffers(1, &framebuffer);
        return rgba;
    }

    gl::Context* context = nullptr;
    GfxDevice* device = nullptr;
    std::vector<int> made;  // instance IDs
};

TEST_F(WebCamTextureTest, StorageIsPaddedToPowersOfTwoOnlyWithoutNonPowerOfTwoSupport) {
    struct Case {
        int npot;
        int textureW, textureH, bufferW, bufferH;
        float scaleU, scaleV;
    } cases[] = {
        {0, 512, 256, 321, 241, 0.625f, 0.9375f},
        {1, 320, 240, 320, 240, 1.f, 1.f},
        {2, 320, 240, 320, 240, 1.f, 1.f},
    };
    const int saved = GetGraphicsCaps().npotTextures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.npot);
        GetGraphicsCaps().npotTextures = c.npot;
        WebCamTexture* texture = Make("");
        ASSERT_NE(texture, nullptr);
        texture->InitStorage(320, 240);
        EXPECT_EQ(texture->GetTextureWidth(), c.textureW);
        EXPECT_EQ(texture->GetTextureHeight(), c.textureH);
        EXPECT_EQ(texture->GetBufferWidth(), c.bufferW);
        EXPECT_EQ(texture->GetBufferHeight(), c.bufferH);
        EXPECT_EQ(texture->GetUVScale().x, c.scaleU);
        EXPECT_EQ(texture->GetUVScale().y, c.scaleV);
        ASSERT_NE(texture->GetPixelBuffer(), nullptr);
        EXPECT_EQ(texture->GetPixelBuffer()[0], 255u);  // opaque black
        EXPECT_TRUE(texture->DidUpdateThisFrame());
    }
    GetGraphicsCaps().npotTextures = saved;
}

TEST_F(WebCamTextureTest, AnOversizedBufferIsRefusedWithoutBufferOrUpload) {
    struct Case {
        int width, height;
        const char* message;
    } cases[] = {
        {16, 2147483647, "integer overflow in addition"},
        {70000, 70000, "integer overflow in multiplication"},
    };
    const int saved = GetGraphicsCaps().npotTextures;
    GetGraphicsCaps().npotTextures = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WebCamTexture* texture = Make("");
        ASSERT_NE(texture, nullptr);
        logtest::LogCapture log;
        texture->InitStorage(c.width, c.height);
        ASSERT_EQ(log.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(log.Entries()[0].mode & kLogError, kLogError);
        EXPECT_EQ(texture->GetPixelBuffer(), nullptr);
        EXPECT_FALSE(texture->DidUpdateThisFrame()) << "no device texture was made";
    }
    GetGraphicsCaps().npotTextures = saved;
}

TEST_F(WebCamTextureTest, CamerasOfOneNameGetCountersAppended) {
    host::SetCaptureDevices({{"Cam", false}, {"Cam", true}, {"Cam", false}, {"Other", false}});
    const std::vector<WebCamDevice> devices = WebCamTexture::GetDevices();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "Cam");
    EXPECT_EQ(devices[1].name, "Cam 1");
    EXPECT_TRUE(devices[1].isFrontFacing);
    EXPECT_EQ(devices[2].name, "Cam 1 2");
    EXPECT_EQ(devices[3].name, "Other");
    EXPECT_EQ(WebCamTexture::FindDevice("Cam 1"), 1);
    EXPECT_EQ(WebCamTexture::FindDevice(""), 0);
}

TEST_F(WebCamTextureTest, AMissingCameraIsLoggedAndTheTextureStillReportsPlaying) {
    struct Case {
        std::vector<host::CaptureDeviceDescription> devices;
        const char* name;
        std::string message;
    } cases[] = {
        {{{"Back", false}}, "Nope", "Cannot find webcam device Nope."},
        {{},
         "",
         "No available webcams are found. Either there is no webcam connected, or they are all in use by other "
         "applications (like Skype)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        host::SetCaptureDevices(c.devices);
        WebCamTexture* texture = Make(c.name);
        ASSERT_NE(texture, nullptr);
        logtest::LogCapture log;
        texture->Play();
        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(log.Messages()[0], c.message);
        EXPECT_EQ(entries[0].mode & kLogError, kLogError);
        EXPECT_TRUE(texture->IsPlaying());
        EXPECT_FALSE(texture->IsCapturing());
        Frames(2);
        GetIAudio().UpdateVideoTextures();
        EXPECT_FALSE(texture->DidUpdateThisFrame());
    }
    EXPECT_EQ(LiveCameraCaptureControllers(), 0);
}

// Frames through the video texture cache and through the two uploaded GL
// textures.
class WebCamFrameTest : public WebCamTextureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WebCamFrameTest, FramesAreTakenOverOnceAndReadBackBottomRowFirst) {
    SetVideoTextureCacheAvailable(GetParam());
    WebCamTexture* texture = Make("Back");
    ASSERT_NE(texture, nullptr);
    texture->Play();
    ASSERT_TRUE(texture->IsCapturing());
    EXPECT_FALSE(texture->IsReadable());
    GetIAudio().UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame()) << "no frame before the first tick";

    Frames(3);  // three frames between two updates
    EXPECT_EQ(gl::GL().GetError(), GLenum(GL_NO_ERROR));
    GetIAudio().UpdateVideoTextures();
    EXPECT_EQ(gl::GL().GetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    EXPECT_EQ(texture->GetVideoWidth(), 64);
    EXPECT_EQ(texture->GetVideoHeight(), 32);
    GetIAudio().UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame()) << "taken over once";

    const uint32_t* pixels = texture->GetPixelBuffer();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(texture->GetBufferWidth(), 64);
    EXPECT_EQ(texture->GetBufferHeight(), 32);
    // BGRA bytes read as one value: 0xAARRGGBB. The picture's top row, with
    // the frame number in its first pixel, comes last.
    EXPECT_EQ(pixels[31 * 64], 0xFF000003u);
    EXPECT_EQ(pixels[0], host::CapturePatternBar(0));
    for (int bar = 0; bar < 8; ++bar) EXPECT_EQ(pixels[bar * 8 + 3], host::CapturePatternBar(bar)) << bar;

    // The texture's ID stands for the newest frame's texture on the device.
    const intptr_t native = device->GetNativeTextureID(texture->GetTextureID());
    ASSERT_NE(native, 0);
    EXPECT_EQ(gl::GL().GetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(GLPixel(native, 0), (std::vector<uint8_t>{0, 0, 3, 255}));  // frame 3 in blue
    EXPECT_EQ(GLPixel(native, 8 + 3), (std::vector<uint8_t>{255, 255, 0, 255}));  // yellow
    EXPECT_EQ(GLPixel(native, 63), (std::vector<uint8_t>{0, 0, 0, 255}));         // black

    Frames(1);
    GetIAudio().UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    EXPECT_EQ(texture->GetPixelBuffer()[31 * 64], 0xFF000004u);
}

INSTANTIATE_TEST_SUITE_P(Cache, WebCamFrameTest, ::testing::Bool());

TEST_F(WebCamTextureTest, PauseKeepsTheCaptureStopAndDestructionEndIt) {
    WebCamTexture* texture = Make("Front");
    ASSERT_NE(texture, nullptr);
    texture->Play();
    ASSERT_TRUE(texture->IsCapturing());
    EXPECT_EQ(texture->GetVideoRotationDeg(), host::CaptureRotationDegrees(1, true));
    GetIAudio().PauseVideoTextures();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(texture->IsCapturing());
    Frames(2);
    GetIAudio().UpdateVideoTextures();
    EXPECT_FALSE(texture->DidUpdateThisFrame()) << "a paused capture delivers nothing";
    texture->Play();
    Frames(1);
    GetIAudio().UpdateVideoTextures();
    EXPECT_TRUE(texture->DidUpdateThisFrame());
    GetIAudio().StopVideoTextures();
    EXPECT_FALSE(texture->IsCapturing());
    EXPECT_EQ(LiveCameraCaptureControllers(), 0);

    WebCamTexture* playing = Make("Back");
    ASSERT_NE(playing, nullptr);
    playing->Play();
    ASSERT_EQ(LiveCameraCaptureControllers(), 1);
    DestroySingleObject(playing);
    EXPECT_EQ(LiveCameraCaptureControllers(), 0);
    EXPECT_EQ(host::CaptureSession::liveCount(), 0);
    Frames(1);  // no frame reaches the destroyed texture
}

TEST_F(WebCamTextureTest, ReadableCanChangeOnlyWhileIdleAndWithoutItOnlyWithTheTextureCache) {
    WebCamTexture* texture = Make("Back");
    ASSERT_NE(texture, nullptr);
    SetVideoTextureCacheAvailable(true);
    logtest::LogCapture log;
    EXPECT_TRUE(texture->CanChangeReadable(true));
    EXPECT_TRUE(texture->CanChangeReadable(false));
    host::SetCaptureTextureCacheSupported(false);
    EXPECT_FALSE(texture->CanChangeReadable(false));
    texture->Play();
    EXPECT_FALSE(texture->CanChangeReadable(true));
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(log.Messages()[0], "Can't change readable state because CVOpenGLESTextureCache is not supported.");
    EXPECT_EQ(entries[0].mode & kLogWarning, kLogWarning);
    EXPECT_EQ(log.Messages()[1], "Can't change readable state while already playing.");
}

TEST(CaptureRotation, FollowsTheInterfaceOrientationAndTheCameraSide) {
    struct Case {
        int orientation;
        int back, front;
    } cases[] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(host::CaptureRotationDegrees(c.orientation, false), c.back) << c.orientation;
        EXPECT_EQ(host::CaptureRotationDegrees(c.orientation, true), c.front) << c.orientation;
    }
}

}  // namespace
