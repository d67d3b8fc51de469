#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <chrono>
#include <functional>
#include <future>

#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Misc/TextureServices.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Sprite.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace {

using texturetest::TextureTest;

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterEngineClassRows, &RegisterGraphicsModule}, EngineTestEnvironment::kWithoutGraphics));

TEST_F(TextureTest, InitTextureChecksSizeAndFormat) {
    Texture2D* texture = NewTexture();
    DeviceLogCapture log;
    EXPECT_FALSE(texture->InitTexture(10001, 4, kTexFormatRGBA32));
    EXPECT_FALSE(texture->InitTexture(-1, 4, kTexFormatRGBA32));
    EXPECT_EQ(log.Count("Texture has out of range width / height"), 2);
    EXPECT_FALSE(texture->InitTexture(4, 4, 15));
    EXPECT_FALSE(texture->InitTexture(4, 4, kTexFormatDeviceBGRA32));
    EXPECT_EQ(log.Count("TextureFormat is invalid!"), 2);
    // 10000 passes the size check; a native texture keeps no pixels.
    EXPECT_TRUE(texture->InitTexture(10000, 10000, kTexFormatARGB32, 0, 1, intptr_t(77)));
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(device.CountCalls("RegisterNativeTexture"), 1);
    // Overflowing image counts fail without a message.
    log.Clear();
    EXPECT_FALSE(texture->InitTexture(10000, 10000, kTexFormatFloatARGB128, 0, 3));
    EXPECT_TRUE(log.GetEntries().empty());
    EXPECT_TRUE(texture->InitTexture(0, 4, kTexFormatRGBA32));

    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGB24, kTextureInitMipMaps));
    EXPECT_EQ(texture->GetCompleteImageSize(), 24 + 6 + 3);
    EXPECT_EQ(texture->GetRawImageData()[0], 0xCD);
    EXPECT_EQ(texture->GetRawImageData()[24 + 6 + 3 + 2], 0xCD);  // spare bytes too
    // Asked for zeros, every byte is 0, the spare ones too.
    for (const int flags : {int(kTextureInitZeroed), kTextureInitZeroed | kTextureInitMipMaps}) {
        ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGB24, flags));
        const size_t bytes = size_t(texture->GetCompleteImageSize()) + 3;
        EXPECT_EQ(std::count(texture->GetRawImageData(), texture->GetRawImageData() + bytes, 0), ptrdiff_t(bytes))
            << flags;
    }
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGB24, kTextureInitMipMaps));
    EXPECT_EQ(texture->CountMipmaps(), 3);
    EXPECT_EQ(texture->GetDimension(), kTexDim2D);
    ImageReference level;
    ASSERT_TRUE(texture->GetImageReference(&level, 0, 2));
    EXPECT_EQ(level.GetWidth(), 1);
    EXPECT_EQ(level.GetImageData(), texture->GetRawImageData() + 30);
}

TEST_F(TextureTest, DeviceSizeFollowsTheDevicesSupport) {
    Texture2D* texture = NewTexture();
    GetGraphicsCaps().npotTextures = 1;
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGB24, kTextureInitMipMaps));
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGB24, 0));
    EXPECT_EQ(texture->GetGLWidth(), 100);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    GetGraphicsCaps().npotTextures = 2;
    EXPECT_EQ(CalculateGLTextureSize(30, false, kTexFormatDXT1), 32);
}

TEST_F(TextureTest, EffectiveAnisotropy) {
    struct Case {
        int mode, aniso, filter, expected;
    } cases[] = {
        {2, 0, 1, 1}, {2, 4, 1, 9}, {1, 32, 1, 16}, {1, 4, 0, 1}, {0, 8, 2, 1}, {1, 3, 2, 3},
    };
    for (const Case& c : cases) {
        Texture::SetAnisotropicFilteringMode(c.mode, true);
        GLTextureSettings settings;
        settings.m_Aniso = c.aniso;
        settings.m_FilterMode = c.filter;
        EXPECT_EQ(settings.GetEffectiveAniso(), c.expected) << c.mode << " " << c.aniso;
    }
    Texture::SetAnisotropicFilteringMode(1, true);
}

TEST_F(TextureTest, SettersSendOnlyChanges) {
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
    device.ClearCalls();
    texture->SetFilterMode(texture->GetFilterMode());
    texture->SetWrapMode(texture->GetWrapMode());
    texture->SetMipMapBias(texture->GetMipMapBias());
    texture->SetColorSpace(texture->GetColorSpace());
    texture->SetLightmapFormat(texture->GetLightmapFormat());
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 0);
    texture->SetFilterMode(0);
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 1);

    texture->GetSettings().m_FilterMode = 7;
    texture->GetSettings().m_WrapMode = -1;
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetFilterMode(), 2);
    EXPECT_EQ(texture->GetWrapMode(), 0);
}

// The calls of that name on the texture's device copy (the built-in
// textures of the binary reload with the others).
int CountCallsOn(const GfxDeviceRecorder& device, const char* name, Texture& texture) {
    int count = 0;
    const std::string id = "tex" + std::to_string(texture.GetUnderlyingTextureID().m_ID);
    for (const std::string& call : device.Filter({name})) {
        const size_t at = call.find(id);
        if (at != std::string::npos && !std::isdigit(static_cast<unsigned char>(call[at + id.size()]))) ++count;
    }
    return count;
}

TEST_F(TextureTest, NoLongerReadableKeepsItsDeviceCopy) {
    Texture2D* texture = NewTexture("Sky");
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
    texture->Apply(false, true);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    {
        DeviceLogCapture log;
        EXPECT_FALSE(texture->CheckHasPixelData());
        EXPECT_TRUE(log.Contains("Texture 'Sky' is not readable, the texture memory can not be accessed from scripts."));
    }
    device.ClearCalls();
    Texture::SetMasterTextureLimit(1, true);
    Texture::SetMasterTextureLimit(0, true);
    EXPECT_EQ(CountCallsOn(device, "DeleteTexture", *texture), 0);
    EXPECT_TRUE(texture->IsUploaded());

    // A readable one is dropped and uploaded again from its pixels, skipping the top levels.
    Texture2D* readable = NewTexture();
    ASSERT_TRUE(readable->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMaps));
    readable->Apply(false, false);
    device.ClearCalls();
    Texture::SetMasterTextureLimit(2, true);
    EXPECT_EQ(CountCallsOn(device, "DeleteTexture", *readable), 1);
    ASSERT_EQ(CountCallsOn(device, "UploadTexture2D", *readable), 1);
    for (const std::string& upload : device.Filter({"UploadTexture2D"})) {
        if (upload.find("tex" + std::to_string(readable->GetUnderlyingTextureID().m_ID) + ",") != std::string::npos) {
            EXPECT_NE(upload.find(", 4, 1, 2, 0, 0)"), std::string::npos) << upload;
        }
    }
    Texture::SetMasterTextureLimit(0, false);

    DeviceLogCapture log;
    Texture2D* empty = NewTexture();
    empty->UploadTexture(false);
    EXPECT_EQ(log.Count("No Texture memory available to upload"), 1);
}

// Sprites recompute their coordinates from the texture's device size at their
// next load step: every reload of the textures marks them, a limit change
// without reload or to the same value does not.
TEST_F(TextureTest, ReloadingTexturesMarksEverySpritesCoordinates) {
    auto* sprite = static_cast<Sprite*>(Object::CreateByClassID(kClassSprite));
    auto settle = [&] { sprite->GetRenderData().uvsDirty = false; };
    struct Step {
        const char* what;
        std::function<void()> run;
        bool marks;
    };
    const Step steps[] = {
        {"reload all", [] { Texture::ReloadAll(true, true, false); }, true},
        {"limit unchanged", [] { Texture::SetMasterTextureLimit(Texture::GetMasterTextureLimit(), true); }, false},
        {"limit without reload", [] { Texture::SetMasterTextureLimit(1, false); }, false},
        {"limit with reload", [] { Texture::SetMasterTextureLimit(0, true); }, true},
    };
    for (const Step& step : steps) {
        settle();
        step.run();
        EXPECT_EQ(sprite->GetRenderData().uvsDirty, step.marks) << step.what;
    }
    Texture::SetMasterTextureLimit(0, false);
    DestroySingleObject(sprite);
}

// Uploads probe, from another thread, whether the pending queue is locked.
class QueueProbeDevice : public GfxDeviceRecorder {
public:
    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         TextureUsageMode usage, TextureColorSpace colorSpace) override {
        GfxDeviceRecorder::UploadTexture2D(texture, dim, data, dataSize, width, height, format, mipCount, uploadFlags,
                                           skipMipLevels, usage, colorSpace);
        if (!probe || probed) return;
        probed = true;
        auto queued = std::async(std::launch::async, [this] { probe->OnAfterLoadThreaded(); });
        queueWasLocked = queued.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout;
        // When locked, the loading thread finishes once the uploads are done.
        pending = std::move(queued);
    }
    Texture2D* probe = nullptr;
    bool probed = false;
    bool queueWasLocked = false;
    std::future<void> pending;
};

TEST_F(TextureTest, LargePendingQueuesUploadUnderTheLock) {
    for (int extra : {0, 1}) {
        QueueProbeDevice probeDevice;
        SetGfxDevice(&probeDevice);
        // 512 x 256 RGBA32 is exactly 524,288 bytes; one Alpha8 pixel more crosses the line.
        Texture2D* big = NewTexture();
        ASSERT_TRUE(big->InitTexture(512, 256, kTexFormatRGBA32));
        big->OnAfterLoadThreaded();
        if (extra) {
            Texture2D* one = NewTexture();
            ASSERT_TRUE(one->InitTexture(1, 1, kTexFormatAlpha8));
            one->OnAfterLoadThreaded();
        }
        probeDevice.probe = NewTexture();
        ASSERT_TRUE(probeDevice.probe->InitTexture(1, 1, kTexFormatAlpha8));
        Texture2D::UploadPendingTextures();
        if (probeDevice.pending.valid()) probeDevice.pending.wait();
        EXPECT_EQ(probeDevice.queueWasLocked, extra == 1) << extra;
        EXPECT_TRUE(big->IsUploaded());
        probeDevice.probe = nullptr;
        Texture2D::UploadPendingTextures();  // the probe's own entry
        SetGfxDevice(&device);
    }
}

TEST_F(TextureTest, AfterLoadUploadsOnlyWhatItShould) {
    Texture2D* texture = NewTexture();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);  // no pixels yet
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0);
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 1);
    texture->OnAfterLoad(2);  // read on the loading thread and already uploaded
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 1);
}

TEST_F(TextureTest, TransferRoundTripAndMismatchedImageData) {
    Texture2D* texture = NewTexture("Checker");
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGB24, kTextureInitMipMaps));
    for (int i = 0; i < texture->GetCompleteImageSize(); ++i) texture->GetRawImageData()[i] = uint8_t(i);
    texture->GetSettings().m_WrapMode = 1;
    const settingstest::Bytes bytes = settingstest::Write(*texture);

    Texture2D* copy = NewTexture();
    settingstest::Read(*copy, bytes);
    EXPECT_STREQ(copy->GetName(), "Checker");
    EXPECT_EQ(copy->GetDataWidth(), 4);
    EXPECT_TRUE(copy->HasMipMap());
    EXPECT_EQ(copy->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(copy->GetWrapMode(), 1);
    ASSERT_EQ(copy->GetCompleteImageSize(), 48 + 12 + 3);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetRawImageData(), texture->GetRawImageData(), 63), 0);

    // A complete-image size the fields do not give: one error, no pixels.
    settingstest::Bytes bad = bytes;
    const size_t nameBytes = (4 + 7 + 3) / 4 * 4;
    settingstest::PutInt32(bad, nameBytes + 4, 16);  // m_Height 4 -> 16
    Texture2D* broken = NewTexture();
    DeviceLogCapture log;
    settingstest::Read(*broken, bad);
    EXPECT_EQ(log.GetEntries().size(), 1u);
    EXPECT_TRUE(log.Contains("has 63 bytes of image data"));
    EXPECT_EQ(broken->GetRawImageData(), nullptr);
}

TEST_F(TextureTest, TheInstalledServicesAnswerForTextures) {
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps));
    ITextureServices& services = GetTextureServices();
    ASSERT_NE(&services, static_cast<ITextureServices*>(&GetRecordingTextureServices()));
    const std::vector<int> all = services.FindAllTextures();
    EXPECT_NE(std::find(all.begin(), all.end(), texture->GetInstanceID()), all.end());
    EXPECT_TRUE(services.HasMipMap(texture->GetInstanceID()));
    services.SetMipMapBias(texture->GetInstanceID(), -1.5f);
    EXPECT_FLOAT_EQ(texture->GetMipMapBias(), -1.5f);
}

}  // namespace
