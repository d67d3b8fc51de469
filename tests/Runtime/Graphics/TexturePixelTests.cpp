// Texture2D pixel operations, mip maps and the copies uploaded for devices
// that cannot show a texture at its own size.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image/ImageServices.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

namespace {

using texturetest::TextureTest;

// Keeps the pixels of every 2D upload.
class UploadCaptureDevice : public GfxDeviceRecorder {
public:
    struct Upload {
        TextureID texture;
        int width, height, format, mipCount;
        std::vector<uint8_t> bytes;
    };
    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         TextureUsageMode usage, TextureColorSpace colorSpace) override {
        GfxDeviceRecorder::UploadTexture2D(texture, dim, data, dataSize, width, height, format, mipCount, uploadFlags,
                                           skipMipLevels, usage, colorSpace);
        uploads.push_back({texture, width, height, format, mipCount, std::vector<uint8_t>(data, data + dataSize)});
    }
    std::vector<Upload> uploads;
};

// A block decoder for tests: every texel of a decoded image is (10, 20, 30, 40).
class SolidDecoder : public IImageServices {
public:
    bool DecompressTextureImage(int format, int, int, const uint8_t*, int destinationWidth, int destinationHeight,
                                uint8_t* destination) override {
        if (format != kTexFormatDXT1 && format != kTexFormatDXT5) return false;
        for (int i = 0; i < destinationWidth * destinationHeight; ++i) {
            const uint8_t texel[4] = {10, 20, 30, 40};
            std::memcpy(destination + 4 * i, texel, 4);
        }
        return true;
    }
};

class TextureUploadTest : public TextureTest {
protected:
    TextureUploadTest() { SetGfxDevice(&capture); }
    ~TextureUploadTest() override { SetImageServices(nullptr); }
    UploadCaptureDevice capture;
};

void FillRGB24(Texture2D& texture) {
    uint8_t* p = texture.GetRawImageData();
    for (int y = 0; y < texture.GetDataHeight(); ++y)
        for (int x = 0; x < texture.GetDataWidth(); ++x, p += 3) {
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
        }
}

TEST_F(TextureUploadTest, RestrictedDevicesGetAScaledImageAndAPaddedCopy) {
    GetGraphicsCaps().npotTextures = 1;
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGB24, kTextureInitMipMaps));
    FillRGB24(*texture);
    texture->RebuildMipMap();
    texture->UploadTexture(false);

    ASSERT_EQ(capture.uploads.size(), 2u);
    const auto& main = capture.uploads[0];
    const auto& unscaled = capture.uploads[1];
    EXPECT_EQ(main.texture.m_ID, texture->GetUnderlyingTextureID().m_ID);
    EXPECT_EQ(main.width, 128);
    EXPECT_EQ(main.height, 64);
    EXPECT_EQ(main.mipCount, 8);
    EXPECT_EQ(unscaled.width, 128);
    EXPECT_EQ(unscaled.height, 64);
    EXPECT_EQ(unscaled.texture.m_ID, texture->GetTextureID().m_ID);
    EXPECT_NE(texture->GetTextureID().m_ID, texture->GetUnderlyingTextureID().m_ID);
    EXPECT_TRUE(texture->IsUnscaledUploaded());

    // Level 0 of the padded copy: the pixels where they were, the last column
    // and row repeated beyond them.
    auto at = [&](const std::vector<uint8_t>& bytes, int x, int y) { return &bytes[(size_t(y) * 128 + x) * 3]; };
    EXPECT_EQ(at(unscaled.bytes, 50, 30)[0], 50);
    EXPECT_EQ(at(unscaled.bytes, 50, 30)[1], 30);
    EXPECT_EQ(at(unscaled.bytes, 120, 10)[0], 99);
    EXPECT_EQ(at(unscaled.bytes, 120, 63)[1], 59);
    // The main image is stretched: its last column shows the source's last.
    EXPECT_GE(at(main.bytes, 127, 0)[0], 98);
    EXPECT_LT(at(main.bytes, 64, 0)[0], 64);
    // Temporary copies are gone, the texture's own pixels stay.
    EXPECT_NE(texture->GetRawImageData(), nullptr);

    // Without mip maps the same device takes the texture as it is.
    capture.uploads.clear();
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGB24, 0));
    texture->SetWrapMode(kTexWrapRepeat);
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGB24, 0));
    texture->UploadTexture(false);
    ASSERT_EQ(capture.uploads.size(), 1u);
    EXPECT_EQ(capture.uploads[0].width, 100);
    EXPECT_EQ(capture.uploads[0].height, 60);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(texture->GetTextureID().m_ID, texture->GetUnderlyingTextureID().m_ID);
}

TEST_F(TextureUploadTest, PartialBlocksUploadDecodedPixelsAndZeroPaddedBlocks) {
    SolidDecoder decoder;
    SetImageServices(&decoder);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(30, 30, kTexFormatDXT1, 0));
    std::memset(texture->GetRawImageData(), 0xAB, size_t(texture->GetCompleteImageSize()));
    texture->UploadTexture(false);

    ASSERT_EQ(capture.uploads.size(), 2u);
    const auto& main = capture.uploads[0];
    EXPECT_EQ(main.format, kTexFormatRGBA32);
    EXPECT_EQ(main.width, 30);
    EXPECT_EQ(main.height, 30);
    EXPECT_EQ(main.bytes[0], 10);
    EXPECT_EQ(main.bytes[size_t(30 * 30 - 1) * 4 + 3], 40);
    const auto& unscaled = capture.uploads[1];
    EXPECT_EQ(unscaled.format, kTexFormatDXT1);
    EXPECT_EQ(unscaled.width, 32);
    EXPECT_EQ(unscaled.texture.m_ID, texture->GetTextureID().m_ID);
    // 8 x 8 blocks: the source has all of them here (30 rounds up to 32).
    ASSERT_EQ(unscaled.bytes.size(), size_t(8 * 8 * 8));
    EXPECT_EQ(unscaled.bytes[0], 0xAB);

    // Without a decoder the main image cannot be made; the copy still goes up.
    SetImageServices(nullptr);
    capture.uploads.clear();
    texture->UploadTexture(true);
    EXPECT_EQ(capture.uploads.size(), 2u);
}

TEST_F(TextureUploadTest, AlwaysPaddedUsageUploadsOnePaddedImage) {
    GetGraphicsCaps().npotTextures = 0;
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(5, 3, kTexFormatRGBA32, 0));
    texture->SetLightmapFormat(kTexUsageAlwaysPadded);
    texture->UploadTexture(false);
    ASSERT_EQ(capture.uploads.size(), 1u);
    EXPECT_EQ(capture.uploads[0].width, 8);
    EXPECT_EQ(capture.uploads[0].height, 4);
    EXPECT_FLOAT_EQ(texture->GetTexelSize().x, 1.f / 8.f);
    EXPECT_FALSE(texture->IsUnscaledUploaded());
}

TEST_F(TextureTest, ExtractImagePadsOrScales) {
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(3, 2, kTexFormatRGBA32, 0));
    for (int i = 0; i < 6; ++i) std::memset(texture->GetRawImageData() + 4 * i, 10 * (i + 1), 4);
    std::vector<uint8_t> out(4 * 4 * 4, 0);
    ImageReference destination(4, 4, 16, kTexFormatRGBA32, out.data());
    ASSERT_TRUE(texture->ExtractImageInternal(&destination, false, 0));
    const int expected[4][4] = {{10, 20, 30, 30}, {40, 50, 60, 60}, {40, 50, 60, 60}, {40, 50, 60, 60}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out[size_t(y * 4 + x) * 4], expected[y][x]) << x << "," << y;
    EXPECT_FALSE(texture->ExtractImageInternal(&destination, true, 1));

    Texture2D* empty = NewTexture();
    DeviceLogCapture log;
    EXPECT_FALSE(empty->ExtractImage(&destination));
    EXPECT_EQ(log.Count("Texture is not accessible."), 1);
}

TEST_F(TextureTest, PixelWritesAndReadsWithTheirChecks) {
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGBA32, kTextureInitMipMaps));
    std::memset(texture->GetRawImageData(), 0, size_t(texture->GetCompleteImageSize()));
    {
        DeviceLogCapture log;
        texture->SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
        EXPECT_EQ(log.Count("SetPixel called on an undefined image (valid values are 0 - 0"), 1);
        EXPECT_EQ(texture->GetRawImageData()[0], 0);
        texture->SetPixels(0, 0, 1, 1, 1, nullptr, 0, -1);
        EXPECT_EQ(log.Count("SetPixels called on an undefined image (valid values are 0 - 0"), 1);
        texture->SetPixels(0, 0, 1, 1, 1, nullptr, 3, 0);
        EXPECT_EQ(log.Count("Invalid mip level"), 1);
        EXPECT_EQ(texture->GetPixelBilinear(2, 0.f, 0.f).r, 1.f);
        EXPECT_EQ(log.Count("GetPixelBilinear called on an undefined image (valid values are 0 - 0"), 1);
    }
    // Repeat wraps x -1 to 3; clamp keeps it at 0.
    texture->SetPixel(0, -1, 0, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(texture->GetRawImageData()[3 * 4], 255);
    texture->SetWrapMode(kTexWrapClamp);
    texture->SetPixel(0, -1, 0, ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(texture->GetRawImageData()[1], 255);

    const ColorRGBAf block[2] = {ColorRGBAf(0, 0, 1, 1), ColorRGBAf(0, 0, 1, 1)};
    texture->SetPixels(0, 0, 2, 1, 2, block, 1, 0);
    ColorRGBA32 level1[2];
    ASSERT_TRUE(texture->GetPixels32(1, level1));
    EXPECT_EQ(level1[1].b, 255);

    const ColorRGBA32 pixels[2] = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(5, 6, 7, 8)};
    texture->SetPixels32(1, pixels, 1);  // wrong count: nothing
    ASSERT_TRUE(texture->GetPixels32(1, level1));
    EXPECT_EQ(level1[0].r, 0);
    texture->SetPixels32(1, pixels, 2);
    ASSERT_TRUE(texture->GetPixels32(1, level1));
    EXPECT_EQ(level1[1].a, 8);
    EXPECT_FALSE(texture->GetPixels32(3, level1));

    DeviceLogCapture log;
    EXPECT_FALSE(texture->Resize(8, 8, kTexFormatDXT1, false));
    EXPECT_EQ(log.Count("Can't resize to a compressed texture format"), 1);
    EXPECT_TRUE(texture->Resize(8, 8, kTexFormatRGB24, true));
    EXPECT_EQ(texture->CountDataMipmaps(), 4);
    texture->SetIsReadable(false);
    EXPECT_FALSE(texture->Resize(2, 2, kTexFormatRGB24, false));
    EXPECT_EQ(log.Count("Texture is not readable."), 1);
}

TEST_F(TextureTest, RebuildMipMapAveragesLevelZero) {
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGBA32, kTextureInitMipMaps));
    uint8_t* p = texture->GetRawImageData();
    for (int i = 0; i < 8; ++i) std::memset(p + 4 * i, i < 4 ? 0 : 200, 4);  // bottom row 0, top row 200
    texture->RebuildMipMap();
    ColorRGBA32 level1[2], level2[1];
    ASSERT_TRUE(texture->GetPixels32(1, level1));
    ASSERT_TRUE(texture->GetPixels32(2, level2));
    EXPECT_EQ(level1[0].r, 100);
    EXPECT_EQ(level2[0].a, 100);

    Texture2D* compressed = NewTexture();
    ASSERT_TRUE(compressed->InitTexture(4, 4, kTexFormatDXT5, kTextureInitMipMaps));
    DeviceLogCapture log;
    compressed->RebuildMipMap();
    EXPECT_EQ(log.Count("Rebuilding mipmaps of compressed textures is not supported"), 1);
}

TEST_F(TextureTest, CompressedPixelsReadThroughTheDecoder) {
    SolidDecoder decoder;
    SetImageServices(&decoder);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatDXT5, kTextureInitMipMaps));
    ColorRGBA32 out[2] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(0, 0, 0, 0)};
    EXPECT_TRUE(texture->GetPixels32(2, out));
    EXPECT_EQ(out[0].g, 20);
    EXPECT_EQ(out[1].g, 0);  // the 1 x 1 level writes one pixel
    SetImageServices(nullptr);
    EXPECT_FALSE(texture->GetPixels32(0, out));

    DeviceLogCapture log;
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Count("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"), 1);
}

}  // namespace
