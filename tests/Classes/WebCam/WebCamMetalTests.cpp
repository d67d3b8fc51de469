// The web-camera texture on a device that reports the Metal renderer (the
// recording device): a capturing texture gets the device's placeholder.
// Compiled on its own: the recording device's DeviceLogCapture and the logging
// tests' DeviceLogCapture are two classes of one name.
#include <gtest/gtest.h>

#include "Classes/Orvan/CameraCapture.h"
#include "Platform/Host/CaptureDevice.h"
#include "Runtime/Audio/VideoTexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"

namespace {

TEST(WebCamTextureMetal, ACapturingTextureShowsThePlaceholderUntilItsFirstFrame) {
    GfxDeviceRecorder metal(kGfxRendererMetal);
    GfxDevice* previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    SetGfxDevice(&metal);
    InstallCameraCapture();
    host::SetCaptureDevices({{"Back", false}});

    auto* texture = static_cast<WebCamTexture*>(Object::CreateByClassID(kClassWebCamTexture));
    ASSERT_NE(texture, nullptr);
    texture->SetDevice("Back");
    texture->Play();
    ASSERT_TRUE(texture->IsCapturing());
    EXPECT_EQ(metal.CountCalls("SetMetalPlaceholderTexture"), 1);
    texture->Stop();

    // Without a camera nothing is captured and no placeholder is given.
    texture->SetDevice("Side");
    {
        DeviceLogCapture quiet;
        texture->Play();
    }
    EXPECT_FALSE(texture->IsCapturing());
    EXPECT_EQ(metal.CountCalls("SetMetalPlaceholderTexture"), 1);
    DestroySingleObject(texture);

    host::SetCaptureDevices({});
    SetGfxDevice(previous);
}

}  // namespace
