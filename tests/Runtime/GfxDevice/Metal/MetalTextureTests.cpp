#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/Runtime/GfxDevice/Metal/MetalTestSupport.h"

namespace {

// Every level of a square RGBA texture, each filled with its level number.
std::vector<uint8_t> Levels(int size, int count) {
    std::vector<uint8_t> data;
    for (int level = 0; level < count; ++level) {
        const int s = std::max(1, size >> level);
        data.insert(data.end(), size_t(s) * size_t(s) * 4, uint8_t(level));
    }
    return data;
}

TEST_F(MetalDeviceTest, SkippedLevelsNeverLeaveATopLevelBelowEight) {
    struct Case {
        int size, levels, skip;
        int top;
        uint8_t firstByte;  // the level number the top level came from
    };
    const Case cases[] = {{64, 7, 3, 8, 3}, {32, 6, 3, 8, 2}, {16, 5, 0, 16, 0}, {8, 4, 2, 8, 0}};
    int64_t id = 100;
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = Levels(c.size, c.levels);
        const TextureID texture(++id);
        device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), c.size, c.size, kTexFormatRGBA32,
                                c.levels, 0, c.skip, kTexUsageNone, kTexColorSpaceGamma);
        MetalTextureRecord* record = device->GetTextures().Find(texture);
        ASSERT_TRUE(record && record->texture) << c.size;
        EXPECT_EQ(record->texture->width(), c.top) << c.size;
        EXPECT_EQ(record->texture->bytes()[0], c.firstByte) << c.size;
        device->DeleteTexture(texture);
        EXPECT_EQ(device->GetTextures().Find(texture), nullptr);
    }
}

TEST_F(MetalDeviceTest, RGBTexturesAreStoredAsRGBAWithFullAlpha) {
    const uint8_t rgb[4 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    device->UploadTexture2D(TextureID(5), kTexDim2D, rgb, 12, 2, 2, kTexFormatRGB24, 1, 0, 0, kTexUsageNone,
                            kTexColorSpaceGamma);
    const metal::Texture& t = *device->GetTextures().Find(TextureID(5))->texture;
    EXPECT_EQ(t.pixelFormat(), uint32_t(metal::kPixelFormatRGBA8Unorm));
    EXPECT_EQ(std::vector<uint8_t>(t.bytes().begin(), t.bytes().begin() + 8), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST_F(MetalDeviceTest, ATextureIsNamedAndCanSampleALayerTextureGivenToIt) {
    const std::vector<uint8_t> data = Levels(4, 1);
    device->UploadTexture2D(TextureID(7), kTexDim2D, data.data(), int(data.size()), 4, 4, kTexFormatRGBA32, 1, 0, 0,
                            kTexUsageNone, kTexColorSpaceGamma);
    device->SetTextureName(TextureID(7), "Ground");
    device->SetTextureName(TextureID(8), "no such texture");
    EXPECT_EQ(device->GetTextures().Find(TextureID(7))->texture->label(), "Ground");
    EXPECT_EQ(device->GetTextures().Find(TextureID(8)), nullptr);

    // The layer texture stays the caller's: the ID only samples it.
    auto native = std::make_shared<metal::Texture>(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatRGBA8Unorm, 2, 2, false));
    device->SetNativeTextureObject(TextureID(7), native.get());
    device->SetNativeTextureObject(TextureID(9), nullptr);
    EXPECT_EQ(device->GetTextures().Find(TextureID(7))->texture.get(), native.get());
    EXPECT_EQ(device->GetTextures().Find(TextureID(9)), nullptr);
    device->DeleteTexture(TextureID(7));
    EXPECT_EQ(native.use_count(), 1);
}

TEST_F(MetalDeviceTest, APartialUploadWritesTheLevelItNames) {
    const std::vector<uint8_t> data = Levels(8, 4);
    device->UploadTexture2D(TextureID(6), kTexDim2D, data.data(), int(data.size()), 8, 8, kTexFormatRGBA32, 4, 0, 0,
                            kTexUsageNone, kTexColorSpaceGamma);
    const std::vector<uint8_t> patch(2 * 2 * 4, 0xAB);
    device->UploadTextureSubData2D(TextureID(6), patch.data(), int(patch.size()), 1, 2, 2, 2, 2, kTexFormatRGBA32,
                                   kTexColorSpaceGamma);
    metal::Texture& t = *device->GetTextures().Find(TextureID(6))->texture;
    EXPECT_EQ(t.bytes()[0], 0) << "level 0 is left alone";
    EXPECT_EQ(t.levelBytes(1)[(2 * 4 + 2) * 4], 0xAB);
    EXPECT_EQ(t.levelBytes(1)[0], 1);
    DeviceLogCapture log;
    device->UploadTextureSubData2D(TextureID(6), patch.data(), int(patch.size()), 9, 0, 0, 2, 2, kTexFormatRGBA32,
                                   kTexColorSpaceGamma);
    EXPECT_TRUE(log.Contains("missing mip level"));
}

TEST_F(MetalDeviceTest, TexturesWithTheSameSamplingShareASamplerAndRebindsSendNothing) {
    const std::vector<uint8_t> data = Levels(4, 1);
    for (int64_t id : {1, 2}) {
        device->UploadTexture2D(TextureID(id), kTexDim2D, data.data(), int(data.size()), 4, 4, kTexFormatRGBA32, 1, 0,
                                0, kTexUsageNone, kTexColorSpaceGamma);
        device->SetTextureParams(TextureID(id), kTexDim2D, kTexFilterBilinear, kTexWrapRepeat, 0, false);
    }
    MetalTextures& textures = device->GetTextures();
    device->SetTexture(kShaderFragment, 0, 0, TextureID(1), kTexDim2D, 0.f);
    device->SetTexture(kShaderFragment, 1, 1, TextureID(2), kTexDim2D, 0.f);
    EXPECT_EQ(textures.SamplerCount(), 1u);
    EXPECT_EQ(textures.GetSamplerState(textures.Find(TextureID(1))->SamplerKey())->label, "Sampler_flt1_wrap0");
    EXPECT_EQ(textures.BindsSent(), 2u);
    device->SetTexture(kShaderFragment, 0, 0, TextureID(1), kTexDim2D, 0.f);
    EXPECT_EQ(textures.BindsSent(), 2u);
    device->InvalidateState();
    device->SetTexture(kShaderFragment, 0, 0, TextureID(1), kTexDim2D, 0.f);
    EXPECT_EQ(textures.BindsSent(), 3u);
}

// Six faces, each its whole chain, every level filled with face * 16 +
// level.
std::vector<uint8_t> CubeFaces(int size, int levels, TextureFormat format, int& faceBytes) {
    faceBytes = int(CalculateMipChainSize(size, size, format, levels));
    std::vector<uint8_t> data;
    for (int face = 0; face < 6; ++face)
        for (int level = 0; level < levels; ++level) {
            const int side = std::max(1, size >> level);
            data.insert(data.end(), CalculateImageSize(side, side, format), uint8_t(face * 16 + level));
        }
    return data;
}

// A texel of the uploaded texture from a source filled with v: the bytes
// themselves unless the format is converted on upload.
std::vector<uint8_t> SameBytes(uint8_t) { return {}; }
std::vector<uint8_t> RGBToRGBA(uint8_t v) { return {v, v, v, 255}; }
std::vector<uint8_t> AlphaToLowNibble(uint8_t v) {
    const uint16_t word = uint16_t(v | v << 8);
    const uint16_t moved = uint16_t(word << 4 | word >> 12);
    return {uint8_t(moved & 0xFF), uint8_t(moved >> 8)};
}

TEST_F(MetalDeviceTest, CubeFacesUploadEveryLevelTheFormatKeeps) {
    struct Case {
        TextureFormat format;
        int size, mipCount, colorSpace;
        uint32_t pixelFormat;
        int levels;  // kept per face
        std::vector<uint8_t> (*texel)(uint8_t);
    };
    const Case cases[] = {
        // PVRTC keeps nothing below 16 x 16: 512 down to 16.
        {kTexFormatPVRTC_RGBA4, 512, 10, 0, metal::kPixelFormatPVRTC_RGBA_4BPP, 6, SameBytes},
        {kTexFormatPVRTC_RGB2, 64, 7, 1, metal::kPixelFormatPVRTC_RGB_2BPP_sRGB, 3, SameBytes},
        // A chain that never reaches 16 x 16 keeps its top level.
        {kTexFormatPVRTC_RGB4, 8, 4, 0, metal::kPixelFormatPVRTC_RGB_4BPP, 1, SameBytes},
        // The other block formats keep nothing below a block.
        {kTexFormatETC2RGBA8, 16, 5, 1, metal::kPixelFormatEAC_RGBA8_sRGB, 3, SameBytes},
        {kTexFormatEACR11, 8, 4, 0, metal::kPixelFormatEAC_R11Unorm, 2, SameBytes},
        {kTexFormatRGBA32, 8, 4, 0, metal::kPixelFormatRGBA8Unorm, 4, SameBytes},
        {kTexFormatHalfRGBA64, 4, 3, 0, metal::kPixelFormatRGBA16Float, 3, SameBytes},
        {kTexFormatRGB24, 4, 3, 1, metal::kPixelFormatRGBA8Unorm_sRGB, 3, RGBToRGBA},
        {kTexFormatARGB16, 4, 1, 0, metal::kPixelFormatABGR4Unorm, 1, AlphaToLowNibble},
    };
    int64_t id = 40;
    for (const Case& c : cases) {
        int faceBytes = 0;
        const std::vector<uint8_t> data = CubeFaces(c.size, c.mipCount, c.format, faceBytes);
        const TextureID texture(++id);
        device->UploadTextureCube(texture, data.data(), int(data.size()), faceBytes, c.size, c.format, c.mipCount, 0,
                                  TextureColorSpace(c.colorSpace));
        MetalTextureRecord* record = device->GetTextures().Find(texture);
        ASSERT_TRUE(record && record->texture) << c.format;
        metal::Texture& t = *record->texture;
        EXPECT_EQ(t.textureType(), uint32_t(metal::kTextureTypeCube)) << c.format;
        EXPECT_EQ(t.sliceCount(), 6) << c.format;
        EXPECT_EQ(t.width(), c.size) << c.format;
        EXPECT_EQ(t.pixelFormat(), c.pixelFormat) << c.format;
        ASSERT_EQ(t.mipmapLevelCount(), c.levels) << c.format;
        for (int face = 0; face < 6; ++face)
            for (int level = 0; level < c.levels; ++level) {
                const uint8_t v = uint8_t(face * 16 + level);
                std::vector<uint8_t> texel = c.texel(v);
                const std::vector<uint8_t>& bytes = t.levelBytes(level, face);
                const int side = std::max(1, c.size >> level);
                std::vector<uint8_t> expected;
                if (texel.empty())
                    expected.assign(CalculateImageSize(side, side, c.format), v);
                else
                    for (int i = 0; i < side * side; ++i) expected.insert(expected.end(), texel.begin(), texel.end());
                EXPECT_EQ(bytes, expected) << "format " << c.format << " face " << face << " level " << level;
            }
        device->DeleteTexture(texture);
    }
}

// What Metal takes of a region write: a PVRTC level whole and with no row
// or image size, other block formats on block edges, cubes square and
// single-sampled.
TEST(MetalTextureLayer, RegionWritesAndCubesFollowTheFormatsRules) {
    metal::Device device;
    const metal::TexturePtr pvrtc =
        device.newTexture(metal::TextureDescriptor::TextureCube(metal::kPixelFormatPVRTC_RGBA_4BPP, 16, true));
    ASSERT_NE(pvrtc, nullptr);
    EXPECT_EQ(pvrtc->mipmapLevelCount(), 5);
    EXPECT_EQ(pvrtc->levelBytes(0, 5).size(), 128u);
    EXPECT_EQ(pvrtc->levelBytes(4, 5).size(), 32u) << "a PVRTC level is at least 2 x 2 blocks";
    const std::vector<uint8_t> block(128, 7);
    EXPECT_FALSE(pvrtc->replaceRegion(0, 2, 0, 0, 16, 16, block.data(), 32, 128));
    EXPECT_FALSE(pvrtc->replaceRegion(0, 2, 0, 0, 8, 8, block.data(), 0, 0));
    EXPECT_TRUE(pvrtc->replaceRegion(0, 2, 0, 0, 16, 16, block.data(), 0, 0));
    EXPECT_EQ(pvrtc->levelBytes(0, 2), block);
    EXPECT_EQ(pvrtc->levelBytes(0, 1), std::vector<uint8_t>(128, 0)) << "other faces untouched";
    EXPECT_FALSE(pvrtc->replaceRegion(0, 6, 0, 0, 16, 16, block.data(), 0, 0)) << "a cube has six faces";

    const metal::TexturePtr etc =
        device.newTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatETC2_RGB8, 8, 8, false));
    ASSERT_NE(etc, nullptr);
    EXPECT_FALSE(etc->replaceRegion(0, 0, 2, 0, 4, 4, block.data(), 8, 8)) << "off a block edge";
    EXPECT_FALSE(etc->replaceRegion(0, 0, 0, 0, 8, 4, block.data(), 8, 16)) << "rows shorter than the region";
    EXPECT_TRUE(etc->replaceRegion(0, 0, 4, 4, 4, 4, block.data(), 8, 8));
    EXPECT_EQ(etc->levelBytes(0)[3 * 8], 7) << "the fourth block is bottom right";
    EXPECT_EQ(etc->levelBytes(0)[0], 0);

    metal::TextureDescriptor oblong = metal::TextureDescriptor::TextureCube(metal::kPixelFormatRGBA8Unorm, 8, false);
    oblong.height = 4;
    EXPECT_EQ(device.newTexture(oblong), nullptr);
    metal::TextureDescriptor sampled = metal::TextureDescriptor::TextureCube(metal::kPixelFormatRGBA8Unorm, 8, false);
    sampled.sampleCount = 4;
    EXPECT_EQ(device.newTexture(sampled), nullptr);
}

// A cube render texture's faces are targets of their own: a clear of one
// face leaves the others alone.
TEST_F(MetalDeviceTest, ACubeRenderTextureClearsTheFaceItDrawsInto) {
    RenderSurfaceHandle color =
        device->CreateRenderColorSurface(TextureID(9), 8, 8, 1, 0, kTexDimCUBE, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(TextureID(10), 8, 8, 1, kTexDimCUBE, kDepthFormat16, 0);
    auto* cs = static_cast<RenderSurfaceMetal*>(color.object);
    auto* ds = static_cast<RenderSurfaceMetal*>(depth.object);
    ASSERT_TRUE(cs->texture && ds->texture);
    EXPECT_EQ(cs->texture->textureType(), uint32_t(metal::kTextureTypeCube));
    EXPECT_EQ(ds->texture->textureType(), uint32_t(metal::kTextureTypeCube));
    EXPECT_EQ(device->GetTextures().Find(TextureID(9))->texture, cs->texture) << "sampled as the cube it is";
    StartFrame(1);
    device->SetRenderTargets(1, &color, depth, 0, CubemapFace(3));
    const float blue[4] = {0, 0, 1, 1};
    device->Clear(kGfxClearColor | kGfxClearDepth, blue, 0.25f, 0);
    MetalEndRenderPass();
    const std::vector<uint8_t>& face3 = cs->texture->levelBytes(0, 3);
    EXPECT_EQ(std::vector<uint8_t>(face3.begin(), face3.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}))
        << "blue in BGRA";
    EXPECT_EQ(cs->texture->levelBytes(0, 0), std::vector<uint8_t>(8 * 8 * 4, 0));
    float d = 0;
    std::memcpy(&d, ds->texture->levelBytes(0, 3).data(), 4);
    EXPECT_EQ(d, 0.25f);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

}  // namespace
