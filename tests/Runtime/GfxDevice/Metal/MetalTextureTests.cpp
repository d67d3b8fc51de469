#include <gtest/gtest.h>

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
    LogCapture log;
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

}  // namespace
