#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageServices.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Messages = std::vector<std::string>;

const char* const kUnsupportedRead = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const char* const kUnsupportedWrite = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

TEST(PixelOperations, Addressing) {
    struct Case {
        int c, size;
        bool clamp;
        int expected;
    } cases[] = {{-1, 4, false, 3}, {-1, 4, true, 0}, {4, 4, false, 0}, {4, 4, true, 3},
                 {-4, 4, false, 0}, {-5, 4, false, 3}, {9, 4, false, 1}, {2, 0, false, 0}, {-2, 0, true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AddressPixelCoordinate(c.c, c.size, c.clamp), c.expected) << c.c << " of " << c.size << " " << c.clamp;
}

TEST(PixelOperations, SetImagePixel) {
    Bytes row(4, 0);
    ImageReference image(4, 1, 4, kTexFormatAlpha8, row.data());
    SetImagePixel(image, -1, 0, false, ColorRGBAf(0, 0, 0, 1));
    SetImagePixel(image, -1, 0, true, ColorRGBAf(0, 0, 0, 0.5f));
    EXPECT_EQ(row, Bytes({128, 0, 0, 255}));

    struct Case {
        int format;
        ColorRGBAf colour;
        Bytes expected;
    } cases[] = {
        {kTexFormatRGB24, ColorRGBAf(1.2f, -0.1f, 0.5f, 0), {255, 0, 128}},
        {kTexFormatRGBA32, ColorRGBAf(1, 0, 0.5f, 0.2f), {255, 0, 128, 51}},
        {kTexFormatARGB32, ColorRGBAf(1, 0, 0.5f, 0.2f), {51, 255, 0, 128}},
        {kTexFormatRGB16, ColorRGBAf(1, 0.5f, 0, 0), {0x00, 0xFC}},  // 0xF800 | 32 << 5
    };
    for (const Case& c : cases) {
        Bytes pixel(4, 0xCD);
        ImageReference one(1, 1, 4, c.format, pixel.data());
        SetImagePixel(one, 0, 0, true, c.colour);
        pixel.resize(c.expected.size());
        EXPECT_EQ(pixel, c.expected) << c.format;
    }

    // Row bytes of the reference are honoured: (1, 1) of 2 x 2 RGB16 in 6-byte rows.
    Bytes rgb16(12, 0);
    ImageReference padded(2, 2, 6, kTexFormatRGB16, rgb16.data());
    SetImagePixel(padded, 1, 1, true, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(rgb16[8], 0xFF);
    EXPECT_EQ(rgb16[9], 0xFF);

    logtest::LogCapture log;
    Bytes bgra(4, 0);
    ImageReference other(1, 1, 4, kTexFormatBGRA32, bgra.data());
    SetImagePixel(other, 0, 0, true, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(bgra, Bytes(4, 0));
    EXPECT_EQ(log.Messages(), Messages{kUnsupportedWrite});
}

TEST(PixelOperations, GetImagePixel) {
    struct Case {
        int format;
        Bytes pixel;
        ColorRGBA32 expected;
    } cases[] = {
        {kTexFormatARGB16, {0xFF, 0xFF}, ColorRGBA32(255, 240, 255, 240)},
        {kTexFormatRGBA16, {0xFF, 0xFF}, ColorRGBA32(240, 255, 240, 255)},
        {kTexFormatRGB16, {0xFF, 0xFF}, ColorRGBA32(255, 255, 255, 255)},
        {kTexFormatRGB16, {0x00, 0x80}, ColorRGBA32(132, 0, 0, 255)},  // red 16 widened with its top bits
        {kTexFormatAlpha8, {0x40}, ColorRGBA32(255, 255, 255, 64)},
        {kTexFormatRGB24, {1, 2, 3}, ColorRGBA32(1, 2, 3, 255)},
        {kTexFormatARGB32, {4, 1, 2, 3}, ColorRGBA32(1, 2, 3, 4)},
        {kTexFormatBGRA32, {3, 2, 1, 4}, ColorRGBA32(1, 2, 3, 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(GetImagePixel(c.pixel.data(), 1, 1, c.format, true, 0, 0), c.expected) << c.format;

    // Tight rows, repeat addressing.
    const Bytes image = {1, 2, 3, 4, 5, 6};  // 3 x 2 Alpha8
    EXPECT_EQ(GetImagePixel(image.data(), 3, 2, kTexFormatAlpha8, false, -1, 3).a, 6);

    logtest::LogCapture log;
    const Bytes blocks(64, 0);
    EXPECT_EQ(GetImagePixel(blocks.data(), 8, 8, kTexFormatPVRTC_RGB4, true, 0, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(GetImagePixel(blocks.data(), 1, 1, kTexFormatFloatARGB128, true, 0, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(log.Messages(), Messages({kUnsupportedRead, kUnsupportedRead}));
}

// Decodes DXT as blocks filled with their own number, recording the calls.
struct FakeDXTDecoder : IImageServices {
    std::vector<std::pair<int, int>> calls;  // (region width, first block's byte)
    bool DecompressTextureImage(int format, int width, int height, const uint8_t* source, int, int,
                                uint8_t* destination) override {
        const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
        calls.emplace_back(width, source[0]);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = destination + (y * width + x) * 4;
                p[0] = source[(x / 4) * blockBytes];
                p[1] = uint8_t(x);
                p[2] = uint8_t(y);
                p[3] = 255;
            }
        return true;
    }
};

struct ServicesScope {
    explicit ServicesScope(IImageServices* s) { SetImageServices(s); }
    ~ServicesScope() { SetImageServices(nullptr); }
};

Bytes NumberedBlocks(int count, int blockBytes) {
    Bytes b(size_t(count) * blockBytes, 0);
    for (int i = 0; i < count; ++i) b[size_t(i) * blockBytes] = uint8_t(i);
    return b;
}

TEST(PixelOperations, DXTBlockAddressing) {
    FakeDXTDecoder decoder;
    ServicesScope scope(&decoder);
    // 8 x 8 DXT1: two blocks a row; pixel (5, 6) is in block 3.
    const Bytes dxt1 = NumberedBlocks(4, 8);
    EXPECT_EQ(GetImagePixel(dxt1.data(), 8, 8, kTexFormatDXT1, true, 5, 6), ColorRGBA32(3, 1, 2, 255));
    // 6 wide also has two blocks a row.
    EXPECT_EQ(GetImagePixel(dxt1.data(), 6, 8, kTexFormatDXT1, true, 0, 4).r, 2);

    // A 3 x 3 rectangle at (2, 2) of 8 x 8 DXT5 decodes an 8 x 8 region from block (0, 0).
    const Bytes dxt5 = NumberedBlocks(4, 16);
    decoder.calls.clear();
    ColorRGBAf colours[9];
    ASSERT_TRUE(GetImagePixels(dxt5.data(), 8, 8, kTexFormatDXT5, 2, 2, 3, 3, colours));
    EXPECT_EQ(decoder.calls, (std::vector<std::pair<int, int>>{{8, 0}, {8, 2}}));
    EXPECT_FLOAT_EQ(colours[0].g * 255, 2);      // column 2 of the region
    EXPECT_FLOAT_EQ(colours[8].r * 255, 3);      // (4, 4): block 3
    EXPECT_FLOAT_EQ(colours[8].b * 255, 0);      // row 0 of the second strip
}

TEST(PixelOperations, RefusedDXTBlocksReadOpaqueWhite) {
    const Bytes dxt1(8, 0);
    EXPECT_EQ(GetImagePixel(dxt1.data(), 4, 4, kTexFormatDXT1, true, 1, 1), ColorRGBA32(255, 255, 255, 255));
    ColorRGBAf colours[4];
    ASSERT_TRUE(GetImagePixels(dxt1.data(), 4, 4, kTexFormatDXT1, 1, 1, 2, 2, colours));
    EXPECT_EQ(colours[3], ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(GetImagePixelBilinear(dxt1.data(), 4, 4, kTexFormatDXT1, true, 0.9f, 0.9f), ColorRGBAf(1, 1, 1, 1));
}

TEST(PixelOperations, Bilinear) {
    const Bytes row = {0, 0, 0, 0, 200, 100, 50, 255};  // 2 x 1 RGBA32
    const ColorRGBAf mid = GetImagePixelBilinear(row.data(), 2, 1, kTexFormatRGBA32, false, 0.25f, 0.f);
    EXPECT_NEAR(mid.r, 100 / 255.f, 1e-6);
    EXPECT_NEAR(mid.a, 127.5f / 255.f, 1e-6);
    // At u = 0.75 with repeat pixel 1 blends with pixel 0; with clamp it stays.
    EXPECT_NEAR(GetImagePixelBilinear(row.data(), 2, 1, kTexFormatRGBA32, false, 0.75f, 0.f).r, 100 / 255.f, 1e-6);
    EXPECT_NEAR(GetImagePixelBilinear(row.data(), 2, 1, kTexFormatRGBA32, true, 0.75f, 0.f).r, 200 / 255.f, 1e-6);
    // u = 0 lands on pixel 0; negative coordinates floor.
    EXPECT_NEAR(GetImagePixelBilinear(row.data(), 2, 1, kTexFormatRGBA32, true, 0.f, 0.f).r, 0.f, 1e-6);
    EXPECT_NEAR(GetImagePixelBilinear(row.data(), 2, 1, kTexFormatRGBA32, false, -0.25f, 0.f).r, 100 / 255.f, 1e-6);

    logtest::LogCapture log;
    const Bytes words(8, 0xFF);
    for (int format : {kTexFormatARGB16, kTexFormatRGB16, kTexFormatETC2RGB8})
        EXPECT_EQ(GetImagePixelBilinear(words.data(), 2, 1, format, true, 0.f, 0.f), ColorRGBAf(1, 1, 1, 1)) << format;
    EXPECT_EQ(log.Messages(), Messages(3, kUnsupportedRead));
}

TEST(PixelOperations, RectangleChecks) {
    const Bytes image(16, 7);
    ColorRGBAf colours[4];
    colours[0] = ColorRGBAf(9, 9, 9, 9);
    logtest::LogCapture log;
    EXPECT_FALSE(GetImagePixels(image.data(), 4, 4, kTexFormatAlpha8, -1, 0, 2, 2, colours));
    EXPECT_FALSE(GetImagePixels(image.data(), 4, 4, kTexFormatAlpha8, -1, 3, 2, 2, colours));
    EXPECT_FALSE(GetImagePixels(image.data(), 4, 4, kTexFormatAlpha8, 0, 0, 0, 2, colours));
    EXPECT_FALSE(GetImagePixels(image.data(), 4, 4, kTexFormatRGBA16, 0, 0, 1, 1, colours));
    EXPECT_EQ(colours[0], ColorRGBAf(9, 9, 9, 9));
    EXPECT_EQ(log.Messages(), Messages({"Texture rectangle is out of bounds (-1 < 0)",
                                        "Texture rectangle is out of bounds (3 + 2 > 4)",
                                        "Width and height must be positive", kUnsupportedRead}));

    Bytes target(16, 0);
    const ColorRGBAf one[4] = {ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1)};
    EXPECT_FALSE(SetImagePixels(target.data(), 4, 4, kTexFormatDXT1, 0, 0, 2, 2, 4, one));
    EXPECT_FALSE(SetImagePixels(target.data(), 4, 4, kTexFormatAlpha8, 0, 0, 0, 2, 4, one));
    EXPECT_FALSE(SetImagePixels(target.data(), 4, 4, kTexFormatAlpha8, 0, 0, 2, 2, 3, one));
    EXPECT_FALSE(SetImagePixels(target.data(), 4, 4, kTexFormatAlpha8, 3, 0, 2, 2, 4, one));
    EXPECT_FALSE(SetImagePixels(target.data(), 4, 4, kTexFormatBGRA32, 0, 0, 1, 1, 4, one));
    EXPECT_EQ(target, Bytes(16, 0));
    const Messages all = log.Messages();
    EXPECT_EQ(Messages(all.begin() + 4, all.end()),
              Messages({kUnsupportedWrite, "Width and height must be positive", "Array size must be at least width*height",
                        "Texture rectangle is out of bounds", kUnsupportedWrite}));
}

TEST(PixelOperations, RectanglesRoundTrip) {
    // RGB16 rectangles address pixel (x, y) at y × row bytes + 2x.
    Bytes rgb16(4 * 3 * 2, 0);
    const ColorRGBAf colours[2] = {ColorRGBAf(1, 0.5f, 0, 1), ColorRGBAf(0, 0, 1, 1)};
    ASSERT_TRUE(SetImagePixels(rgb16.data(), 4, 3, kTexFormatRGB16, 1, 2, 2, 1, 2, colours));
    EXPECT_EQ(rgb16[2 * 8 + 2] | rgb16[2 * 8 + 3] << 8, 0xF800 | 32 << 5);
    EXPECT_EQ(rgb16[2 * 8 + 4] | rgb16[2 * 8 + 5] << 8, 0x001F);
    ColorRGBAf read[2];
    ASSERT_TRUE(GetImagePixels(rgb16.data(), 4, 3, kTexFormatRGB16, 1, 2, 2, 1, read));
    EXPECT_EQ(read[1], ColorRGBAf(0, 0, 1, 1));
    EXPECT_NEAR(read[0].g, 130 / 255.f, 1e-6);  // 32 widened: 128 | 2

    Bytes argb(2 * 2 * 4, 0);
    const ColorRGBAf four[4] = {ColorRGBAf(1, 0, 0, 0.2f), ColorRGBAf(0, 1, 0, 1), ColorRGBAf(0, 0, 1, 1),
                                ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f)};
    ASSERT_TRUE(SetImagePixels(argb.data(), 2, 2, kTexFormatARGB32, 0, 0, 2, 2, 4, four));
    EXPECT_EQ(Bytes(argb.begin(), argb.begin() + 4), Bytes({51, 255, 0, 0}));
    ColorRGBAf back[4];
    ASSERT_TRUE(GetImagePixels(argb.data(), 2, 2, kTexFormatARGB32, 0, 0, 2, 2, back));
    EXPECT_EQ(back[2], ColorRGBAf(0, 0, 1, 1));
    EXPECT_NEAR(back[3].r, 128 / 255.f, 1e-6);
}

TEST(MipMaps, CreateMipMap) {
    // 4 x 2 RGBA32 then 2 x 1 and 1 x 1, one channel varying.
    Bytes chain((8 + 2 + 1) * 4, 0xCD);
    const uint8_t red[8] = {0, 100, 200, 40, 20, 60, 80, 120};
    for (int i = 0; i < 8; ++i) {
        chain[i * 4] = red[i];
        chain[i * 4 + 3] = 255;
    }
    CreateMipMap(chain.data(), 4, 2, 1, kTexFormatRGBA32);
    EXPECT_EQ(chain[32], (((0 + 100) / 2 + (20 + 60) / 2) / 2));
    EXPECT_EQ(chain[36], (((200 + 40) / 2 + (80 + 120) / 2) / 2));
    EXPECT_EQ(chain[39], 255);
    EXPECT_EQ(chain[40], (chain[32] + chain[36]) / 2);
    EXPECT_EQ(chain.size(), 44u);

    // 2 x 2 x 2 Alpha8 volume: one 1 x 1 x 1 level, the byte average of the
    // two reduced slices.
    Bytes volume = {10, 20, 30, 40, 100, 100, 101, 101, 0xCD};
    CreateMipMap(volume.data(), 2, 2, 2, kTexFormatAlpha8);
    EXPECT_EQ(volume[8], (25 + 100) >> 1);
}

// A coverage image's levels keep the strongest texel of each block: a
// one-texel stroke (the bar of a "+" drawn small) stays at full strength
// down the chain, where averaging would fade it to a quarter.
TEST(MipMaps, CoverageMipMapsKeepThinStrokesWhole) {
    // 4 x 4 with a one-texel column at x = 1 and a faint texel at (3, 3),
    // then 2 x 2 and 1 x 1.
    Bytes chain(16 + 4 + 1, 0xCD);
    for (int i = 0; i < 16; ++i) chain[size_t(i)] = 0;
    for (int y = 0; y < 4; ++y) chain[size_t(y * 4 + 1)] = 255;
    chain[15] = 40;
    CreateCoverageMipMap(chain.data(), 4, 4);
    EXPECT_EQ((Bytes(chain.begin() + 16, chain.begin() + 20)), (Bytes{255, 0, 255, 40}));
    EXPECT_EQ(chain[20], 255);
    EXPECT_EQ(chain.size(), 21u);
}

// Made again over a changed rectangle only, a coverage chain is the one
// made whole from the changed image: at square, wide, tall and odd sizes,
// for rectangles inside, at the edges, one texel, clipped and empty.
TEST(MipMaps, CoverageMipMapsUpdatedOverAChangedRectangleMatchTheWholeChain) {
    struct Size {
        int width, height;
    };
    struct Rect {
        int x, y, width, height;
    };
    const Size sizes[] = {{16, 16}, {32, 8}, {4, 64}, {13, 7}, {1, 9}};
    const Rect rects[] = {{3, 2, 5, 4}, {0, 0, 1, 1}, {10, 5, 40, 40}, {-3, -2, 6, 5}, {2, 2, 0, 3}};
    uint32_t seed = 12345;
    const auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 24); };
    for (const Size& size : sizes)
        for (const Rect& rect : rects) {
            size_t bytes = 0;
            for (int w = size.width, h = size.height;; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
                bytes += size_t(w) * size_t(h);
                if (w == 1 && h == 1) break;
            }
            Bytes updated(bytes);
            for (int i = 0; i < size.width * size.height; ++i) updated[size_t(i)] = next();
            CreateCoverageMipMap(updated.data(), size.width, size.height);
            for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, size.height); ++y)
                for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, size.width); ++x)
                    updated[size_t(y * size.width + x)] = next() | 1;
            Bytes whole = updated;
            CreateCoverageMipMap(whole.data(), size.width, size.height);
            UpdateCoverageMipMap(updated.data(), size.width, size.height, rect.x, rect.y, rect.width, rect.height);
            EXPECT_EQ(updated, whole) << size.width << "x" << size.height << " at " << rect.x << "," << rect.y;
        }
}

}  // namespace
