#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageBlitter.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Convert(int srcFormat, const Bytes& src, int dstFormat, int mode = kBlitCopy, int srcWidth = 1, int dstWidth = 1,
              uint8_t fill = 0xCD) {
    Bytes dst(size_t(dstWidth) * GetTextureFormatBytesPerPixel(dstFormat), fill);
    Bytes source = src;
    ImageReference to(dstWidth, 1, int(dst.size()), dstFormat, dst.data());
    to.BlitImage(ImageReference(srcWidth, 1, int(source.size()), srcFormat, source.data()), mode);
    return dst;
}

TEST(Blitter, ConversionsKeepTheTopBits) {
    struct Case {
        const char* name;
        int srcFormat;
        Bytes src;
        int dstFormat;
        Bytes expected;
    } cases[] = {
        {"RGB16 white to RGBA32", kTexFormatRGB16, {0xFF, 0xFF}, kTexFormatRGBA32, {248, 252, 248, 255}},
        {"RGBA32 to RGB16", kTexFormatRGBA32, {255, 128, 7, 200}, kTexFormatRGB16, {0x00, 0xFC}},
        {"ARGB16 to RGBA32", kTexFormatARGB16, {0xC4, 0xF8}, kTexFormatRGBA32, {128, 192, 64, 240}},
        {"ARGB16 to BGRA32 widens alpha only", kTexFormatARGB16, {0xC4, 0xF8}, kTexFormatBGRA32, {64, 192, 128, 255}},
        {"BGRA32 to ARGB16", kTexFormatBGRA32, {0x12, 0x34, 0x56, 0x9A}, kTexFormatARGB16, {0x31, 0x95}},
        {"RGB24 to Alpha8 is opaque", kTexFormatRGB24, {10, 20, 30}, kTexFormatAlpha8, {255}},
        {"Alpha8 to RGBA32 has no colour", kTexFormatAlpha8, {0x40}, kTexFormatRGBA32, {0, 0, 0, 64}},
        {"RGB24 to ARGB32", kTexFormatRGB24, {1, 2, 3}, kTexFormatARGB32, {255, 1, 2, 3}},
        {"RGBA16 to RGBA32", kTexFormatRGBA16, {0x21, 0x43}, kTexFormatRGBA32, {0x40, 0x30, 0x20, 0x10}},
        {"BGR24 to RGB24", kTexFormatBGR24, {1, 2, 3}, kTexFormatRGB24, {3, 2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Convert(c.srcFormat, c.src, c.dstFormat), c.expected) << c.name;
    // Nearest scaling takes the same conversion.
    EXPECT_EQ(Convert(kTexFormatBGRA32, {0, 0, 0, 0x9A, 0, 0, 0, 0xF0}, kTexFormatARGB16, kBlitNearest, 2, 1),
              Bytes({0x00, 0xF0}));
    EXPECT_EQ(Convert(kTexFormatARGB16, {0xC4, 0xF8}, kTexFormatBGRA32, kBlitNearest, 1, 2),
              Bytes({64, 192, 128, 255, 64, 192, 128, 255}));
}

TEST(Blitter, LongRowsMatchSinglePixels) {
    // Rows of 4-byte pixels convert several pixels a step; 19 covers the
    // steps and the tail.
    Bytes row(19 * 4);
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37 + 11);
    for (int format : {kTexFormatRGB16, kTexFormatBGRA32, kTexFormatARGB16, kTexFormatRGB24}) {
        const Bytes whole = Convert(kTexFormatRGBA32, row, format, kBlitCopy, 19, 19);
        const int bpp = GetTextureFormatBytesPerPixel(format);
        for (int x = 0; x < 19; ++x) {
            const Bytes one = Convert(kTexFormatRGBA32, Bytes(row.begin() + x * 4, row.begin() + x * 4 + 4), format);
            EXPECT_EQ(Bytes(whole.begin() + x * bpp, whole.begin() + (x + 1) * bpp), one) << format << " pixel " << x;
        }
    }
}

TEST(Blitter, FloatConversions) {
    float argb[4];
    Bytes f = Convert(kTexFormatRGBA32, {255, 0, 51, 102}, kTexFormatFloatARGB128);
    std::memcpy(argb, f.data(), 16);
    EXPECT_FLOAT_EQ(argb[0], 102 * 0.003921568859f);
    EXPECT_FLOAT_EQ(argb[1], 1.f);
    EXPECT_FLOAT_EQ(argb[2], 0.f);
    // An RGB16 source goes through BGRA32 first; alpha absent there is 1.
    f = Convert(kTexFormatRGB16, {0xFF, 0xFF}, kTexFormatFloatARGB128);
    std::memcpy(argb, f.data(), 16);
    EXPECT_FLOAT_EQ(argb[0], 1.f);
    EXPECT_FLOAT_EQ(argb[1], 248 * 0.003921568859f);

    const float back[4] = {0.5f, 1.5f, -0.2f, 0.2f};  // a, r, g, b
    Bytes source(16);
    std::memcpy(source.data(), back, 16);
    EXPECT_EQ(Convert(kTexFormatFloatARGB128, source, kTexFormatRGBA32), Bytes({255, 0, 51, 128}));
    EXPECT_EQ(Convert(kTexFormatFloatARGB128, source, kTexFormatRGB16), Bytes({0x06, 0xF8}));

    // Float to half and back through the half channels.
    const Bytes half = Convert(kTexFormatFloatARGB128, source, kTexFormatHalfRGBA64);
    EXPECT_EQ(half, Bytes({0x00, 0x3E, 0x66, 0xB2, 0x66, 0x32, 0x00, 0x38}));  // r 1.5, g -0.2, b 0.2, a 0.5
    EXPECT_EQ(Convert(kTexFormatHalfRGBA64, half, kTexFormatRGBA32), Bytes({255, 0, 51, 128}));
}

TEST(Blitter, SameFormatCopiesOnlyThePixelsOfEachRow) {
    // 2 x 2 RGB24 with 8-byte rows into 7-byte rows: the padding stays.
    Bytes src = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    Bytes dst(14, 0);
    ImageReference(2, 2, 7, kTexFormatRGB24, dst.data()).BlitImage(ImageReference(2, 2, 8, kTexFormatRGB24, src.data()));
    EXPECT_EQ(dst, Bytes({1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 0}));

    // Mode 0 between sizes: only the overlapping corner changes.
    Bytes small = {1, 2, 3, 4};
    Bytes large(9, 0xCD);
    ImageReference(3, 3, 3, kTexFormatAlpha8, large.data())
        .BlitImage(ImageReference(2, 2, 2, kTexFormatAlpha8, small.data()), kBlitCopy);
    EXPECT_EQ(large, Bytes({1, 2, 0xCD, 3, 4, 0xCD, 0xCD, 0xCD, 0xCD}));
    Bytes converted(9 * 4, 0xCD);
    ImageReference(3, 3, 12, kTexFormatRGBA32, converted.data())
        .BlitImage(ImageReference(2, 2, 2, kTexFormatAlpha8, small.data()), kBlitCopy);
    EXPECT_EQ(converted[3], 1);
    EXPECT_EQ(converted[8], 0xCD);
    EXPECT_EQ(converted[12 + 7], 4);
    EXPECT_EQ(converted[24], 0xCD);
}

TEST(Blitter, Scaling) {
    EXPECT_EQ(Convert(kTexFormatAlpha8, {10, 11, 12, 13}, kTexFormatAlpha8, kBlitNearest, 4, 2), Bytes({11, 13}));
    EXPECT_EQ(Convert(kTexFormatAlpha8, {10, 11, 12, 13}, kTexFormatAlpha8, kBlitNearest, 4, 8),
              Bytes({10, 10, 11, 11, 12, 12, 13, 13}));
    // Generic bilinear (16-bit weights) samples 0, 1/3, 2/3 and just short of 1.
    EXPECT_EQ(Convert(kTexFormatAlpha8, {0, 255}, kTexFormatAlpha8, kBlitBilinear, 2, 4), Bytes({0, 84, 169, 254}));
    EXPECT_EQ(Convert(kTexFormatAlpha8, {0, 100, 200, 50}, kTexFormatAlpha8, kBlitBilinear, 4, 2), Bytes({50, 125}));
    // The byte layouts' own routine weighs with 8 bits: at x = 0x1FC (2 to 130
    // pixels) the weight of the right pixel is 1/256, not 508/65536.
    EXPECT_EQ(Convert(kTexFormatAlpha8, {0, 255}, kTexFormatAlpha8, kBlitBilinear, 2, 130)[1], 1);
    EXPECT_EQ(Convert(kTexFormatBGRA32, {0, 0, 0, 0, 255, 255, 255, 255}, kTexFormatBGRA32, kBlitBilinear, 2, 130)[4], 0);
    EXPECT_EQ(Convert(kTexFormatBGRA32, {0, 0, 0, 0, 255, 255, 255, 255}, kTexFormatBGRA32, kBlitBilinear, 2, 4),
              Bytes({0, 0, 0, 0, 84, 84, 84, 84, 169, 169, 169, 169, 254, 254, 254, 254}));
    // RGB16 with 5-bit and ARGB16 with 4-bit weights, field by field.
    const Bytes rgb16 = Convert(kTexFormatRGB16, {0x00, 0x00, 0xFF, 0xFF}, kTexFormatRGB16, kBlitBilinear, 2, 4);
    EXPECT_EQ(rgb16[2] | rgb16[3] << 8, 9 << 11 | 19 << 5 | 9);
    EXPECT_EQ(Convert(kTexFormatARGB16, {0x00, 0x00, 0xFF, 0xFF}, kTexFormatARGB16, kBlitBilinear, 2, 4)[2], 0x44);
    // Bilinear between different integer formats converts with nearest.
    EXPECT_EQ(Convert(kTexFormatRGBA32, {0, 0, 1, 9, 0, 0, 2, 8, 0, 0, 3, 7, 0, 0, 4, 6}, kTexFormatBGRA32,
                      kBlitBilinear, 4, 2),
              Bytes({2, 0, 0, 8, 4, 0, 0, 6}));

    // Two dimensions: 2 x 2 to 1 x 1 averages the four.
    Bytes square = {0, 100, 200, 100};
    Bytes one(1);
    ImageReference(1, 1, 1, kTexFormatAlpha8, one.data())
        .BlitImage(ImageReference(2, 2, 2, kTexFormatAlpha8, square.data()), kBlitBilinear);
    EXPECT_EQ(one[0], 100);
}

TEST(Blitter, FloatScaling) {
    const float two[8] = {0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f};
    float four[16] = {};
    ImageReference(4, 1, 64, kTexFormatFloatARGB128, four)
        .BlitImage(ImageReference(2, 1, 32, kTexFormatFloatARGB128, const_cast<float*>(two)), kBlitNearest);
    EXPECT_FLOAT_EQ(four[4], 0x5555 / 65536.f);
    EXPECT_FLOAT_EQ(four[12], 0xFFFF / 65536.f);

    logtest::LogCapture log;
    Bytes half(16, 0x11);
    Bytes wide(32, 0xCD);
    ImageReference(4, 1, 32, kTexFormatHalfRGBA64, wide.data())
        .BlitImage(ImageReference(2, 1, 16, kTexFormatHalfRGBA64, half.data()), kBlitBilinear);
    Bytes rgba(16, 0xCD);
    ImageReference(4, 1, 16, kTexFormatRGBA32, rgba.data())
        .BlitImage(ImageReference(2, 1, 16, kTexFormatHalfRGBA64, half.data()), kBlitNearest);
    ImageReference(4, 1, 64, kTexFormatFloatARGB128, four)
        .BlitImage(ImageReference(2, 1, 16, kTexFormatHalfRGBA64, half.data()), kBlitBilinear);
    EXPECT_EQ(wide, Bytes(32, 0xCD));
    EXPECT_EQ(rgba, Bytes(16, 0xCD));
    const std::vector<std::string> expected = {
        "Bilinear floating-point blitter is only supported for RGBA float formats",
        "Bilinear floating-point blitter is only supported for RGBA float formats",
        "Bilinear floating-point blitter is not supported for different pixel formats"};
    EXPECT_EQ(log.Messages(), expected);
}

TEST(Blitter, ClearAndFlip) {
    Bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    ImageReference image(2, 1, 8, kTexFormatRGBA32, rgba.data());
    image.ClearImage(ColorRGBA32(100, 110, 120, 130), 2);
    EXPECT_EQ(rgba, Bytes({1, 2, 3, 130, 5, 6, 7, 130}));
    image.ClearImage(ColorRGBA32(100, 110, 120, 130), 1);
    EXPECT_EQ(rgba, Bytes({100, 110, 120, 130, 100, 110, 120, 130}));

    Bytes rgb16 = {0, 0};
    ImageReference(1, 1, 2, kTexFormatRGB16, rgb16.data()).ClearImage(ColorRGBA32(255, 255, 255, 0), 3);
    EXPECT_EQ(rgb16, Bytes({0xFF, 0xFF}));
    Bytes rgb24 = {0, 0, 0};
    ImageReference(1, 1, 3, kTexFormatRGB24, rgb24.data()).ClearImage(ColorRGBA32(1, 2, 3, 4), 3);
    EXPECT_EQ(rgb24, Bytes({1, 2, 3}));

    Bytes alpha = {7};
    ImageReference alphaImage(1, 1, 1, kTexFormatAlpha8, alpha.data());
    alphaImage.ClearImage(ColorRGBA32(255, 255, 255, 9), 1);
    EXPECT_EQ(alpha[0], 7);
    alphaImage.ClearImage(ColorRGBA32(255, 255, 255, 9), 2);
    EXPECT_EQ(alpha[0], 9);

    logtest::LogCapture log;
    float pixel[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    ImageReference(1, 1, 16, kTexFormatFloatARGB128, pixel).ClearImage(ColorRGBA32(0, 0, 0, 0), 3);
    EXPECT_EQ(pixel[0], 0.5f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Clearing float images not supported in player"});

    // Three rows of 2 bytes in rows of 3: the middle row and the padding stay.
    Bytes rows = {1, 2, 0xEE, 3, 4, 0xEE, 5, 6, 0xEE};
    ImageReference(2, 3, 3, kTexFormatAlpha8, rows.data()).FlipImageY();
    EXPECT_EQ(rows, Bytes({5, 6, 0xEE, 3, 4, 0xEE, 1, 2, 0xEE}));
}

TEST(Blitter, PlacingAndReformatting) {
    Bytes source = {1, 2, 3, 4};  // 2 x 2
    Bytes destination(9, 0);
    ImageReference target(3, 3, 3, kTexFormatAlpha8, destination.data());
    target.BlitImageAt(-1, 2, ImageReference(2, 2, 2, kTexFormatAlpha8, source.data()));
    EXPECT_EQ(destination, Bytes({0, 0, 0, 0, 0, 0, 2, 0, 0}));
    target.BlitImageAt(3, 0, ImageReference(2, 2, 2, kTexFormatAlpha8, source.data()));  // beyond: nothing
    EXPECT_EQ(destination, Bytes({0, 0, 0, 0, 0, 0, 2, 0, 0}));

    Image image(2, 1, kTexFormatRGB16);
    ImageReference(2, 1, 4, kTexFormatRGB16, image.GetImageData()).ClearImage(ColorRGBA32(255, 0, 0, 0), 3);
    image.ReformatImage(4, 1, kTexFormatRGBA32, kBlitNearest);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetRowBytes(), 16);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGBA32);
    EXPECT_EQ(image.GetImageData()[12], 248);
    EXPECT_EQ(image.GetImageData()[15], 255);
}

TEST(Blitter, LayoutsAndLuminance) {
    EXPECT_EQ(GetBlitterKnownLayoutIndex(GetBlitterPixelFormat(kTexFormatRGB16)), 3);
    EXPECT_EQ(GetBlitterKnownLayoutIndex(GetBlitterPixelFormat(kTexFormatBGR24)), 4);
    EXPECT_EQ(GetBlitterKnownLayoutIndex(GetBlitterPixelFormat(kTexFormatARGB16)), 6);
    EXPECT_EQ(GetBlitterKnownLayoutIndex(GetBlitterPixelFormat(kTexFormatBGRA32)), 7);
    EXPECT_EQ(GetBlitterKnownLayoutIndex(GetBlitterPixelFormat(kTexFormatRGBA32)), -1);
    EXPECT_EQ(GetBlitterPixelFormat(kTexFormatDXT1).flags, 0u);
    const BlitterPixelFormat alpha = GetBlitterPixelFormat(kTexFormatAlpha8);
    EXPECT_EQ(alpha.flags, 8u | kBlitterInteger | kBlitterSingleChannel);
    EXPECT_EQ(alpha.topBits[kBlitterAlpha], 7);

    // A luminance layout: white weighs 254.
    BlitterPixelFormat luminance;
    InitBlitterPixelFormat(luminance, 8, 0, 0, 0xFF, 0, kBlitterInteger | kBlitterSingleChannel);
    EXPECT_EQ(GetBlitterKnownLayoutIndex(luminance), 0);
    uint8_t white[4] = {255, 255, 255, 255}, out = 0, back[4] = {};
    BlitterImage src, dst, rgba;
    src.Init(1, 1, 4, GetBlitterPixelFormat(kTexFormatBGRA32), white);
    dst.Init(1, 1, 1, luminance, &out);
    Blit(dst, src, kBlitCopy);
    EXPECT_EQ(out, 254);
    // A luminance source gives its value to all three colours.
    rgba.Init(1, 1, 4, GetBlitterPixelFormat(kTexFormatRGBA32), back);
    Blit(rgba, dst, kBlitCopy);
    EXPECT_EQ(back[0], 254);
    EXPECT_EQ(back[2], 254);
    EXPECT_EQ(back[3], 255);
}

}  // namespace
