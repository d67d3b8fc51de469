#include <gtest/gtest.h>
#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <vector>

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace {

TEST(TextureFormat, ImageSizes) {
    struct Case {
        int w, h, format;
        uint32_t bytes;
    } cases[] = {
        {1, 1, kTexFormatDXT1, 8},         {5, 5, kTexFormatDXT5, 64},     {1, 1, kTexFormatPVRTC_RGB2, 32},
        {1, 1, kTexFormatPVRTC_RGB4, 32},  {6, 6, kTexFormatETC1, 18},     {5, 5, kTexFormatASTC5x5, 16},
        {6, 6, kTexFormatASTC5x5, 64},     {3, 2, kTexFormatRGB24, 18},    {64, 64, kTexFormatReserved38, 0},
        {4, 4, 15, 0},                     {4, 4, kTexFormatDeviceBGRA32, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CalculateImageSize(c.w, c.h, c.format), c.bytes) << c.format;
    EXPECT_EQ(CalculateMipChainSize(4, 1, kTexFormatRGBA32, 3), 16u + 8u + 4u);
    EXPECT_EQ(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 0), 0u);
    EXPECT_EQ(CalculateMipLevelCount(256, 1), 9);
    EXPECT_EQ(CalculateMipLevelCount(1, 1), 1);
    EXPECT_EQ(CalculateFullMipChainSize(256, 1, kTexFormatAlpha8), 256u + 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1);
}

TEST(TextureFormat, Predicates) {
    EXPECT_TRUE(IsValidTextureFormat(kTexFormatARGB32));
    for (int invalid : {0, 15, 16, 18, 29, 37, 60}) EXPECT_FALSE(IsValidTextureFormat(invalid)) << invalid;
    EXPECT_TRUE(IsAnyCompressedTextureFormat(kTexFormatETC2RGBA8));
    EXPECT_FALSE(IsAnyCompressedTextureFormat(kTexFormatDeviceBGRA32));
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatETC1), 4);
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatASTC4x4), 1);
    EXPECT_EQ(GetTextureFormatMinimumDecodeSize(kTexFormatPVRTC_RGBA2), 16);
    EXPECT_STREQ(GetTextureFormatFamilyName(kTexFormatEACRG11), "EAC");
    EXPECT_STREQ(GetTextureFormatFamilyName(kTexFormatRGB24), "UNKNOWN");
}

TEST(ImageReference, ValidityAndClipping) {
    uint8_t pixels[8 * 8 * 4] = {};
    for (int format : {9, 10, 15}) EXPECT_TRUE(ImageReference(4, 4, 16, format, pixels).IsEmpty()) << format;
    EXPECT_TRUE(ImageReference(0, 4, 16, kTexFormatRGBA32, pixels).IsEmpty());
    const ImageReference image(8, 8, 32, kTexFormatRGBA32, pixels);
    ASSERT_FALSE(image.IsEmpty());

    const ImageReference left = image.ClipImage(-2, 0, 4, 4);
    EXPECT_EQ(left.GetImageData(), pixels);
    EXPECT_EQ(left.GetWidth(), 4);
    const ImageReference corner = image.ClipImage(6, 6, 4, 4);
    EXPECT_EQ(corner.GetWidth(), 2);
    EXPECT_EQ(corner.GetHeight(), 2);
    EXPECT_EQ(corner.GetImageData(), pixels + 6 * 32 + 6 * 4);
    EXPECT_TRUE(image.ClipImage(9, 0, 1, 1).IsEmpty());
    EXPECT_EQ(ImageReference().ClipImage(0, 0, 1, 1).GetWidth(), 0);
}

TEST(Image, SetImageSizeKeepsALargeEnoughBuffer) {
    Image image(64, 64, kTexFormatRGBA32);
    uint8_t* const first = image.GetImageData();
    ASSERT_NE(first, nullptr);
    image.SetImageSize(32, 32, kTexFormatRGBA32, false);
    EXPECT_EQ(image.GetImageData(), first);
    EXPECT_EQ(image.GetRowBytes(), 128);
    image.SetImageSize(32, 32, kTexFormatRGBA32, true);  // same size: kept
    EXPECT_EQ(image.GetImageData(), first);
    image.SetImageSize(16, 16, kTexFormatRGBA32, true);
    EXPECT_NE(image.GetImageData(), nullptr);
    EXPECT_TRUE(Image(4, 4, kTexFormatDXT1).IsEmpty());
}

struct DecodedPng {
    int width = 0, height = 0, colorType = -1;
    std::vector<std::vector<uint8_t>> rows;  // file order
};

struct PngReader {
    const uint8_t* data;
    size_t size, at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (r->at + length > r->size) png_error(png, "short");
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
}

bool ReadPng(const DynamicArray<uint8_t>& bytes, DecodedPng* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngReader reader{bytes.data(), bytes.size(), 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, &ReadFromMemory);
    png_read_info(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    out->colorType = png_get_color_type(png, info);
    out->rows.assign(size_t(out->height), std::vector<uint8_t>(png_get_rowbytes(png, info)));
    for (auto& row : out->rows) png_read_row(png, row.data(), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

TEST(ImageEncoding, PNGRowsRunTopDownInTheFormatsColourType) {
    // Bottom row first: row 0 red, row 1 green.
    uint8_t argb[2 * 2 * 4] = {255, 255, 0, 0, 255, 255, 0, 0, 128, 0, 255, 0, 128, 0, 255, 0};
    DynamicArray<uint8_t> png;
    ASSERT_TRUE(EncodePNG(ImageReference(2, 2, 8, kTexFormatARGB32, argb), png));
    EXPECT_GE(png.capacity(), 4096u);
    DecodedPng decoded;
    ASSERT_TRUE(ReadPng(png, &decoded));
    EXPECT_EQ(decoded.colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(decoded.rows[0], (std::vector<uint8_t>{0, 255, 0, 128, 0, 255, 0, 128}));
    EXPECT_EQ(decoded.rows[1], (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));

    uint16_t rgb565[1] = {0xF800};
    DynamicArray<uint8_t> rgb;
    ASSERT_TRUE(EncodePNG(ImageReference(1, 1, 2, kTexFormatRGB16, rgb565), rgb));
    ASSERT_TRUE(ReadPng(rgb, &decoded));
    EXPECT_EQ(decoded.colorType, PNG_COLOR_TYPE_RGB);

    DynamicArray<uint8_t> none;
    EXPECT_FALSE(EncodePNG(ImageReference(0, 0, 0, kTexFormatRGBA32, nullptr), none));
}

TEST(ImageEncoding, JPGLargerThanTheStagingBufferIsWhole) {
    constexpr int kSide = 512;
    std::vector<uint8_t> noise(size_t(kSide) * kSide * 3);
    uint32_t x = 7;
    for (uint8_t& b : noise) b = uint8_t((x = x * 1664525u + 1013904223u) >> 24);
    DynamicArray<uint8_t> jpg;
    ASSERT_TRUE(EncodeJPG(ImageReference(kSide, kSide, kSide * 3, kTexFormatRGB24, noise.data()), jpg, 100));
    ASSERT_GT(jpg.size(), 65535u * 2);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    EXPECT_EQ(jpg[jpg.size() - 2], 0xFF);
    EXPECT_EQ(jpg[jpg.size() - 1], 0xD9);
}

TEST(ImageEncoding, JPGLibraryErrorsAnswerFalse) {
    // Wider than the library encodes: its error comes back instead of ending the process.
    std::vector<uint8_t> row(65501 * 3);
    DynamicArray<uint8_t> jpg;
    EXPECT_FALSE(EncodeJPG(ImageReference(65501, 1, int(row.size()), kTexFormatRGB24, row.data()), jpg, 75));
}

}  // namespace
