// Render textures on the recording device: the checks and surfaces of
// Create, the setters frozen by created surfaces, load-time sanitising,
// memory accounting, binding and releasing targets, and the device reset.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    RenderTextureTest() {
        SetGfxDevice(&device);
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.supportsRenderTextures = true;
        caps.supportsCubemapRenderTextures = true;
        caps.supportsDepthTextures = true;
        caps.npotRenderTextures = 1;
        caps.renderTargetSizeLimit = 4096;
    }
    ~RenderTextureTest() override {
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* texture : m_Made) DestroySingleObject(texture);
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }
    // A texture as code makes one: reset, sized, then loaded.
    RenderTexture* Make(int width, int height, int format = kRTFormatARGB32, int depth = kDepthFormat24,
                        int dimension = kTexDim2D) {
        auto* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetFormat(format);
        texture->SetDepthFormat(depth);
        texture->SetDimension(dimension);
        texture->OnAfterLoad(kAfterLoadCreatedFromCode);
        m_Made.push_back(texture);
        return texture;
    }

    GfxDeviceRecorder device;

private:
    std::vector<RenderTexture*> m_Made;
};

TEST_F(RenderTextureTest, CreateRefusesWhatTheDeviceCannotMake) {
    struct Case {
        const char* what;
        int width, height, format, dimension;
        std::function<void(GraphicsCaps&)> caps;
        const char* message;
    } cases[] = {
        {"too large, not a power of two", 300, 200, 0, kTexDim2D, [](GraphicsCaps& c) { c.renderTargetSizeLimit = 256; },
         "RenderTexture.Create failed: requested size is too large."},
        {"limit below 4", 512, 512, 0, kTexDim2D, [](GraphicsCaps& c) { c.renderTargetSizeLimit = 3; },
         "RenderTexture.Create failed: maxRenderTextureSize is too small"},
        {"cube not square", 256, 128, 0, kTexDimCUBE, nullptr,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {"depth cube", 256, 256, kRTFormatDepth, kTexDimCUBE, nullptr, "RenderTexture.Create failed: cubemap not supported."},
        {"format off", 64, 64, 4, kTexDim2D, [](GraphicsCaps& c) { c.supportsRenderTextureFormat[4] = false; },
         "RenderTexture.Create failed: format unsupported."},
        {"no NPOT targets", 100, 64, 0, kTexDim2D, [](GraphicsCaps& c) { c.npotRenderTextures = 0; },
         "RenderTexture.Create failed: non-power-of-two sizes not supported."},
        {"volume", 32, 32, 0, kTexDim3D, nullptr, "RenderTexture.Create failed: volume texture not supported."},
        {"volume textures without volume targets", 32, 32, 0, kTexDim3D,
         [](GraphicsCaps& c) { c.has3DTextures = true; }, "RenderTexture.Create failed: volume texture not supported."},
    };
    for (const Case& c : cases) {
        if (c.caps) c.caps(GetGraphicsCaps());
        RenderTexture* texture = Make(c.width, c.height, c.format, kDepthFormat24, c.dimension);
        texture->SetHeight(c.height);  // loading made the cube square
        DeviceLogCapture log;
        EXPECT_FALSE(texture->Create()) << c.what;
        EXPECT_FALSE(texture->IsCreated()) << c.what;
        EXPECT_EQ(log.Count(c.message), 1) << c.what;
        EXPECT_EQ(RenderTexture::EnsureCreated(texture), nullptr) << c.what;
        ResetGraphicsCaps();
        GetGraphicsCaps().supportsRenderTextures = true;
        GetGraphicsCaps().supportsCubemapRenderTextures = true;
        GetGraphicsCaps().supportsDepthTextures = true;
        GetGraphicsCaps().npotRenderTextures = 1;
        GetGraphicsCaps().renderTargetSizeLimit = 4096;
    }

    // A power-of-two size halves until the device takes it.
    GetGraphicsCaps().renderTargetSizeLimit = 256;
    RenderTexture* halved = Make(1024, 512);
    EXPECT_TRUE(halved->Create());
    EXPECT_EQ(halved->GetWidth(), 256);
    EXPECT_EQ(halved->GetHeight(), 128);
    EXPECT_FLOAT_EQ(halved->GetTexelSize().x, 1.f / 256.f);

    // Without render textures: false, silently.
    GetGraphicsCaps().supportsRenderTextures = false;
    DeviceLogCapture log;
    EXPECT_FALSE(Make(64, 64)->Create());
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST_F(RenderTextureTest, ADepthTextureWithoutDepthBufferGetsSixteenBits) {
    RenderTexture* texture = Make(64, 64, kRTFormatDepth, kDepthFormatNone);
    DeviceLogCapture log;
    device.ClearCalls();
    ASSERT_TRUE(texture->Create());
    ASSERT_EQ(log.GetEntries().size(), 1u);
    EXPECT_EQ(log.GetEntries()[0].message,
              "RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. Changing to a 16 "
              "bit depth buffer.");
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat16);
    // The colour surface has no texture: the depth surface is the texture.
    const std::string id = "tex" + std::to_string(texture->GetTextureID().m_ID);
    EXPECT_EQ(device.Filter({"CreateRenderColorSurface", "CreateRenderDepthSurface"}),
              (std::vector<std::string>{"CreateRenderColorSurface(tex0, 64, 64, 1, 1, 2, 1, 192)",
                                        "CreateRenderDepthSurface(" + id + ", 64, 64, 1, 2, 1, 0)"}));
    EXPECT_EQ(texture->GetRegisteredMemorySize(), 64 * 64 * 2);  // depth only
}

TEST_F(RenderTextureTest, AVolumeTargetIsMadeWithItsSliceCountWhereTheDeviceHasThem) {
    GetGraphicsCaps().has3DTextures = true;
    GetGraphicsCaps().hasVolumeRenderTargets = true;
    RenderTexture* texture = Make(32, 16, kRTFormatARGB32, kDepthFormat16, kTexDim3D);
    device.ClearCalls();
    ASSERT_TRUE(texture->Create());
    const std::string id = "tex" + std::to_string(texture->GetTextureID().m_ID);
    EXPECT_EQ(device.Filter({"CreateRenderColorSurface", "CreateRenderDepthSurface"}),
              (std::vector<std::string>{"CreateRenderColorSurface(" + id + ", 32, 16, 1, 1, 3, 0, 128)",
                                        "CreateRenderDepthSurface(tex0, 32, 16, 1, 3, 1, 0)"}));
}

TEST_F(RenderTextureTest, SettersAreFrozenOnceCreated) {
    RenderTexture* texture = Make(64, 64);
    {
        DeviceLogCapture log;
        texture->SetAntiAliasing(3);
        EXPECT_EQ(log.Count("Invalid antiAliasing value (must be 1, 2, 4 or 8)"), 1);
        EXPECT_EQ(texture->GetAntiAliasing(), 1);
    }
    ASSERT_TRUE(texture->Create());
    struct Case {
        std::function<void()> set;
        const char* message;
    } cases[] = {
        {[&] { texture->SetWidth(32); }, "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetHeight(32); }, "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetDepthFormat(0); }, "Setting depth of render texture that is loaded not supported!"},
        {[&] { texture->SetFormat(4); }, "Changing format of render texture that is loaded not supported!"},
        {[&] { texture->SetDimension(kTexDimCUBE); },
         "Setting dimension of already created render texture is not supported!"},
        {[&] { texture->SetAntiAliasing(2); },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[&] { texture->SetAntiAliasing(3); }, "Invalid antiAliasing value (must be 1, 2, 4 or 8)"},
        // Reported even when the value would not change.
        {[&] { texture->SetSRGBReadWrite(false); }, "Changing srgb mode of render texture that is loaded not supported!"},
    };
    for (const Case& c : cases) {
        DeviceLogCapture log;
        c.set();
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
    }
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(texture->GetDimension(), kTexDim2D);
    // Equal values are no change at all.
    DeviceLogCapture log;
    texture->SetDimension(kTexDim2D);
    texture->SetAntiAliasing(1);
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST_F(RenderTextureTest, LoadingSanitisesTheSettings) {
    RenderTexture* texture = Make(64, 32, kRTFormatARGBHalf, kDepthFormat24, kTexDimCUBE);
    EXPECT_EQ(texture->GetHeight(), 64);  // a cube takes its width
    EXPECT_EQ(texture->GetFilterMode(), kTexFilterNearest);  // half float, not filterable here

    RenderTexture* npot = Make(100, 60);
    npot->SetWrapMode(kTexWrapRepeat);
    npot->OnAfterLoad(kAfterLoadCreatedFromCode);
    EXPECT_EQ(npot->GetWrapMode(), kTexWrapClamp);
    RenderTexture* pot = Make(64, 64);
    pot->SetWrapMode(kTexWrapRepeat);
    pot->OnAfterLoad(kAfterLoadCreatedFromCode);
    EXPECT_EQ(pot->GetWrapMode(), kTexWrapRepeat);
}

TEST_F(RenderTextureTest, AStoredTextureIsTwoDimensionalAndSanitisedWhenLoaded) {
    RenderTexture* source = Make(64, 32, kRTFormatARGB32, kDepthFormat16, kTexDimCUBE);
    DynamicArray<uint8_t> buffer;
    {
        MemoryCacheWriter sink(buffer);
        BinaryWriteTransfer transfer(0);
        transfer.GetCachedWriter().InitWrite(sink);
        source->TransferWrite(transfer);
        ASSERT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    }
    // Name, five ints, three bools padded to 4, then the sampler settings.
    ASSERT_EQ(buffer.size(), 4u + 5 * 4 + 4 + 16);
    const int32_t antiAliasing = 16;  // more than any device takes
    std::memcpy(&buffer[12], &antiAliasing, 4);

    RenderTexture* loaded = Make(8, 8);
    {
        MemoryCacheReader reader(buffer);
        BinaryReadTransfer transfer(0);
        transfer.GetCachedReader().InitRead(reader, 0, buffer.size());
        loaded->TransferRead(transfer);
        transfer.GetCachedReader().End();
    }
    loaded->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(loaded->GetAntiAliasing(), 8);
    EXPECT_EQ(loaded->GetWidth(), 64);
    EXPECT_EQ(loaded->GetHeight(), 64);  // the source became a square cube when it loaded
    EXPECT_EQ(loaded->GetDepthFormat(), kDepthFormat16);
    EXPECT_EQ(loaded->GetDimension(), kTexDim2D);  // the dimension is not stored
}

TEST_F(RenderTextureTest, SurfacesAreAccountedAndGivenBack) {
    GetGraphicsCaps().supportsMultisampling = true;
    GetGraphicsCaps().supportsImplicitResolve = true;
    RenderTexture* texture = Make(512, 512);
    texture->SetAntiAliasing(4);
    const int64_t before = RenderTexture::GetTotalRegisteredMemory();
    ASSERT_TRUE(texture->Create());
    EXPECT_EQ(texture->GetRegisteredMemorySize(), 8388608);
    EXPECT_EQ(RenderTexture::GetTotalRegisteredMemory() - before, 8388608);
    EXPECT_EQ(texture->GetResolvedSurfaceHandle().object, nullptr);  // the device resolves by itself
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(RenderTexture::GetTotalRegisteredMemory(), before);
    EXPECT_EQ(device.CountCalls("DestroyRenderSurface"), 2);
    EXPECT_EQ(GetRenderTextureMemorySize(64, 64, 1, kRTFormatARGB32, kDepthFormat16, kTexDimCUBE, false),
              64 * 64 * 4 * 6 + 64 * 64 * 2);
}

TEST_F(RenderTextureTest, AMultisampledTargetResolvesWhenItIsLeft) {
    GetGraphicsCaps().supportsMultisampling = true;
    RenderTexture* texture = Make(64, 64);
    texture->SetAntiAliasing(2);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ASSERT_NE(texture->GetResolvedSurfaceHandle().object, nullptr);
    EXPECT_EQ(texture->GetResolvedSurfaceHandle().object->textureID.m_ID, texture->GetTextureID().m_ID);
    EXPECT_FALSE(texture->GetColorSurfaceHandle().object->textureID.IsValid());
    EXPECT_EQ(device.CountCalls("ResolveColorSurface"), 0);
    // Binding it again changes nothing; leaving it resolves once.
    EXPECT_FALSE(RenderTexture::SetActive(texture));
    EXPECT_EQ(device.CountCalls("ResolveColorSurface"), 0);
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(device.CountCalls("ResolveColorSurface"), 1);
}

TEST_F(RenderTextureTest, ReleasingTheActiveTextureUnbindsIt) {
    RenderTexture* texture = Make(64, 32);
    device.ClearCalls();
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_TRUE(texture->IsCreated());  // created by binding
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_EQ(device.Filter({"SetViewport"}), (std::vector<std::string>{"SetViewport([0 0 64 32])"}));
    DeviceLogCapture log;
    texture->Release();
    EXPECT_EQ(log.Count("Releasing render texture that is set to be RenderTexture.active!"), 1);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), device.GetBackBufferColorSurface());

    // A texture that cannot be created binds the back buffer.
    RenderTexture* broken = Make(0, 0);
    broken->SetWidth(0);
    RenderTexture::SetActive(broken);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), device.GetBackBufferColorSurface());
}

TEST_F(RenderTextureTest, ADeviceResetReleasesEveryRenderTexture) {
    RenderTexture* bound = Make(64, 64);
    RenderTexture* other = Make(32, 32);
    ASSERT_TRUE(other->Create());
    ASSERT_TRUE(RenderTexture::SetActive(bound));
    DeviceLogCapture log;
    ReloadGfxResources(kReloadRenderTextures);
    EXPECT_TRUE(log.GetEntries().empty());  // unbound first, so no complaint
    EXPECT_FALSE(bound->IsCreated());
    EXPECT_FALSE(other->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    // Recreated lazily from the settings.
    ASSERT_TRUE(RenderTexture::SetActive(bound));
    EXPECT_TRUE(bound->IsCreated());

    // The reset's texture step uploads every texture again: one more with
    // this one alive (textures an earlier test of the binary left alive
    // count on both sides).
    device.ClearCalls();
    ReloadGfxResources(kReloadTextures);
    const int before = device.CountCalls("UploadTexture2D");
    auto* image = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    image->Reset();
    ASSERT_TRUE(image->InitTexture(4, 4, kTexFormatRGBA32));
    image->SetIsReadable(true);
    image->Apply(false, false);
    device.ClearCalls();
    ReloadGfxResources(kReloadTextures);
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), before + 1);
    DestroySingleObject(image);
}

}  // namespace
