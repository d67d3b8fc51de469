// The temporary render-texture pool: sizes from the camera, reuse of
// returned textures, aging, impossible requests and wrong releases.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

namespace {

bool s_HasCamera = true;

bool CameraOf1024x768(RectInt& out) {
    if (!s_HasCamera) return false;
    out = RectInt{0, 0, 1024, 768};
    return true;
}

class TempPoolTest : public ::testing::Test {
protected:
    TempPoolTest() {
        SetGfxDevice(&device);
        GetGraphicsCaps().supportsRenderTextures = true;
        GetGraphicsCaps().renderTargetSizeLimit = 4096;
        GetGraphicsCaps().npotRenderTextures = 1;
        s_HasCamera = true;
        TempRenderTexturePool::SetCameraViewportFunction(&CameraOf1024x768);
    }
    ~TempPoolTest() override {
        pool.ReleaseAll();
        TempRenderTexturePool::SetCameraViewportFunction(nullptr);
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }
    RenderTexture* Get(int width, int height, int flags = 0, int antiAliasing = 1) {
        return pool.GetTemporary(width, height, kDepthFormat24, kRTFormatARGB32, flags, 0, antiAliasing);
    }

    GfxDeviceRecorder device;
    TempRenderTexturePool pool;
};

TEST_F(TempPoolTest, SizesBelowOneComeFromTheCurrentCamera) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{-2, -2, 512, 384}, {0, 256, 1024, 768}, {-1, 100, 1024, 768}, {-4, -3, 256, 256}};
    for (const Case& c : cases) {
        RenderTexture* texture = Get(c.width, c.height);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.width << " " << c.height;
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight) << c.width << " " << c.height;
        EXPECT_FALSE(texture->IsCreated());  // the first SetActive creates it
    }
    s_HasCamera = false;
    EXPECT_EQ(Get(-1, -1), nullptr);
    EXPECT_NE(Get(64, 64), nullptr);
}

TEST_F(TempPoolTest, ImpossibleRequestsGiveNull) {
    EXPECT_EQ(Get(256, 128, kTempBufferCube), nullptr);
    EXPECT_EQ(Get(96, 96, kTempBufferCube), nullptr);
    EXPECT_EQ(Get(-1, -1, kTempBufferCube), nullptr);
    EXPECT_EQ(Get(64, 64, 0, 3), nullptr);
    EXPECT_EQ(Get(64, 64, 0, 0), nullptr);
    RenderTexture* cube = Get(128, 128, kTempBufferCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), kTexDimCUBE);
    EXPECT_EQ(pool.GetCreatedCount(), 1);
}

TEST_F(TempPoolTest, AReturnedTextureServesTheSameRequest) {
    RenderTexture* first = Get(128, 64);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1");
    EXPECT_EQ(first->GetHideFlags(), 4);
    ASSERT_TRUE(RenderTexture::SetActive(first));
    RenderTexture::SetActive(nullptr);
    first->SetFilterMode(kTexFilterNearest);
    pool.ReleaseTemporary(first);

    // Another description makes a new texture; the same one takes it back,
    // surfaces and all, with its sampler settings reset.
    RenderTexture* other = pool.GetTemporary(128, 64, kDepthFormat16, kRTFormatARGB32, 0, 0, 1);
    EXPECT_NE(other, first);
    EXPECT_NE(Get(128, 64, kTempBufferDepthRequest), first);  // the depth request is part of the match
    device.ClearCalls();
    RenderTexture* again = Get(128, 64, kTempBufferDiscardOnReuse);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->IsCreated());
    EXPECT_EQ(again->GetFilterMode(), kTexFilterBilinear);
    EXPECT_EQ(again->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(again->GetAnisoLevel(), 0);
    EXPECT_TRUE(again->GetMarkSurfacesOnCreate());
    EXPECT_EQ(device.CountCalls("DiscardContents"), 2);  // colour and depth
}

TEST_F(TempPoolTest, FreeTexturesAgeOutAfterFifteenUpdates) {
    RenderTexture* texture = Get(64, 64);
    const int id = texture->GetInstanceID();
    pool.ReleaseTemporary(texture);
    for (int i = 0; i < 15; ++i) pool.Update(15);
    EXPECT_NE(PPtr<RenderTexture>(id).Get(), nullptr);
    pool.Update(15);  // the 16th
    EXPECT_EQ(PPtr<RenderTexture>(id).Get(), nullptr);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    RenderTexture* next = Get(64, 64);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->GetName(), "TempBuffer 2");

    // Update(0) destroys every free texture and none lent.
    RenderTexture* free = Get(32, 32);
    const int freeID = free->GetInstanceID();
    pool.ReleaseTemporary(free);
    pool.Update(0);
    EXPECT_EQ(PPtr<RenderTexture>(freeID).Get(), nullptr);
    EXPECT_EQ(PPtr<RenderTexture>(next->GetInstanceID()).Get(), next);
    EXPECT_EQ(pool.GetLentCount(), 1);
}

TEST_F(TempPoolTest, ReleasingWhatThePoolDidNotLendIsReported) {
    auto* own = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    own->Reset();
    own->OnAfterLoad(kAfterLoadCreatedFromCode);
    RenderTexture* lent = Get(64, 64);
    DeviceLogCapture log;
    pool.ReleaseTemporary(nullptr);
    EXPECT_TRUE(log.GetEntries().empty());
    pool.ReleaseTemporary(own);
    pool.ReleaseTemporary(lent);
    pool.ReleaseTemporary(lent);  // twice
    EXPECT_EQ(log.Count("Attempting to release RenderTexture that were not gotten as a temp buffer"), 2);
    EXPECT_EQ(pool.GetFreeCount(), 1);
    DestroySingleObject(own);
}

TEST_F(TempPoolTest, InGammaSpaceSRGBRequestsAreNeverMatched) {
    RenderTexture* first = pool.GetTemporary(64, 64, kDepthFormat24, kRTFormatARGB32, 0, 2, 1);
    EXPECT_FALSE(first->GetSRGBReadWrite());
    pool.ReleaseTemporary(first);
    RenderTexture* second = pool.GetTemporary(64, 64, kDepthFormat24, kRTFormatARGB32, 0, 2, 1);
    EXPECT_NE(second, first);
    // Without sRGB the free one matches.
    EXPECT_EQ(pool.GetTemporary(64, 64, kDepthFormat24, kRTFormatARGB32, 0, 1, 1), first);
}

TEST_F(TempPoolTest, ReleaseAllDestroysLentAndFreeTextures) {
    const int lent = Get(64, 64)->GetInstanceID();
    RenderTexture* free = Get(32, 32);
    const int freeID = free->GetInstanceID();
    pool.ReleaseTemporary(free);
    pool.ReleaseAll();
    EXPECT_EQ(PPtr<RenderTexture>(lent).Get(), nullptr);
    EXPECT_EQ(PPtr<RenderTexture>(freeID).Get(), nullptr);
    EXPECT_EQ(pool.GetLentCount() + pool.GetFreeCount(), 0);
}

}  // namespace
