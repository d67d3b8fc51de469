#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Graphics/Image/ETCDecoding.h"

namespace {

std::vector<uint8_t> FromHex(const char* hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) bytes.push_back(uint8_t(std::stoul(std::string(hex + i, 2), nullptr, 16)));
    return bytes;
}

using Texel = std::array<int, 4>;

// One hand-made 4x4 block per mode, with the texels (row by row, red,
// green, blue, alpha) Mesa's ES 3 device draws for it.
struct BlockCase {
    const char* mode;
    int format;
    const char* block;
    Texel texels[16];
};

const BlockCase kBlocks[] = {
    {"individual", kTexFormatETC2RGB8, "8C482F7512345678",
        {
         {149,81,47,255}, {94,26,0,255}, {149,81,47,255}, {94,26,0,255},
         {149,81,47,255}, {94,26,0,255}, {94,26,0,255}, {149,81,47,255},
         {180,112,231,255}, {255,216,255,255}, {255,216,255,255}, {255,216,255,255},
         {255,216,255,255}, {228,160,255,255}, {228,160,255,255}, {228,160,255,255}}},
    {"differential", kTexFormatETC2RGB8, "8247FCE29ABCDEF0",
        {
         {179,113,255,255}, {0,0,72,255}, {150,59,224,255}, {140,49,214,255},
         {179,113,255,255}, {0,0,72,255}, {140,49,214,255}, {150,59,224,255},
         {85,19,208,255}, {255,249,255,255}, {156,65,230,255}, {156,65,230,255},
         {85,19,208,255}, {0,0,72,255}, {140,49,214,255}, {140,49,214,255}}},
    {"T", kTexFormatETC2RGB8, "F93C9A5BA55AC33C",
        {
         {221,51,204,255}, {121,138,53,255}, {121,138,53,255}, {221,51,204,255},
         {153,170,85,255}, {185,202,117,255}, {185,202,117,255}, {153,170,85,255},
         {185,202,117,255}, {153,170,85,255}, {153,170,85,255}, {185,202,117,255},
         {121,138,53,255}, {221,51,204,255}, {221,51,204,255}, {121,138,53,255}}},
    {"H", kTexFormatETC2RGB8, "53F9B5660FF033CC",
        {
         {202,151,219,255}, {134,202,236,255}, {70,138,172,255}, {138,87,155,255},
         {202,151,219,255}, {134,202,236,255}, {70,138,172,255}, {138,87,155,255},
         {138,87,155,255}, {70,138,172,255}, {134,202,236,255}, {202,151,219,255},
         {138,87,155,255}, {70,138,172,255}, {134,202,236,255}, {202,151,219,255}}},
    {"planar", kTexFormatETC2RGB8, "4D2AFBD671C49E27",
        {
         {154,171,125,255}, {158,156,151,255}, {162,142,176,255}, {166,127,202,255},
         {152,189,133,255}, {156,174,159,255}, {160,159,184,255}, {164,144,210,255},
         {150,206,142,255}, {154,191,167,255}, {158,177,193,255}, {162,162,218,255},
         {148,224,150,255}, {152,209,175,255}, {156,194,201,255}, {160,179,226,255}}},
    {"punch-through, differential", kTexFormatETC2RGB8A1, "8247FCE09ABCDEF0",
        {
         {132,66,255,255}, {0,0,72,255}, {148,57,222,255}, {140,49,214,255},
         {132,66,255,255}, {0,0,72,255}, {140,49,214,255}, {148,57,222,255},
         {0,0,0,0}, {255,249,255,255}, {156,65,230,255}, {156,65,230,255},
         {0,0,0,0}, {0,0,72,255}, {140,49,214,255}, {140,49,214,255}}},
    {"punch-through, opaque bit", kTexFormatETC2RGB8A1, "8247FCE29ABCDEF0",
        {
         {179,113,255,255}, {0,0,72,255}, {150,59,224,255}, {140,49,214,255},
         {179,113,255,255}, {0,0,72,255}, {140,49,214,255}, {150,59,224,255},
         {85,19,208,255}, {255,249,255,255}, {156,65,230,255}, {156,65,230,255},
         {85,19,208,255}, {0,0,72,255}, {140,49,214,255}, {140,49,214,255}}},
    {"punch-through, T", kTexFormatETC2RGB8A1, "F93C9A59A55AC33C",
        {
         {221,51,204,255}, {121,138,53,255}, {121,138,53,255}, {221,51,204,255},
         {0,0,0,0}, {185,202,117,255}, {185,202,117,255}, {0,0,0,0},
         {185,202,117,255}, {0,0,0,0}, {0,0,0,0}, {185,202,117,255},
         {121,138,53,255}, {221,51,204,255}, {221,51,204,255}, {121,138,53,255}}},
    {"EAC alpha", kTexFormatETC2RGBA8, "803D053977BBFF128C482F7512345678",
        {
         {149,81,47,125}, {94,26,0,128}, {149,81,47,131}, {94,26,0,155},
         {149,81,47,122}, {94,26,0,131}, {94,26,0,134}, {149,81,47,128},
         {180,112,231,119}, {255,216,255,134}, {255,216,255,155}, {255,216,255,119},
         {255,216,255,98}, {228,160,255,155}, {228,160,255,155}, {228,160,255,119}}},
    {"EAC alpha, clamped", kTexFormatETC2RGBA8, "F0F0FEDCBA9876548247FCE29ABCDEF0",
        {
         {179,113,255,255}, {0,0,72,255}, {150,59,224,255}, {140,49,214,15},
         {179,113,255,255}, {0,0,72,105}, {140,49,214,255}, {150,59,224,150},
         {85,19,208,255}, {255,249,255,255}, {156,65,230,195}, {156,65,230,105},
         {85,19,208,255}, {0,0,72,105}, {140,49,214,255}, {140,49,214,255}}},
};

TEST(ETCDecoding, EveryModeDecodesAsTheDeviceDoes) {
    for (const BlockCase& c : kBlocks) {
        const std::vector<uint8_t> block = FromHex(c.block);
        uint8_t pixels[64];
        ASSERT_TRUE(DecodeETC2Image(c.format, 4, 4, block.data(), 4, 4, pixels));
        for (int i = 0; i < 16; ++i) {
            const Texel got = {pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], pixels[i * 4 + 3]};
            EXPECT_EQ(got, c.texels[i]) << c.mode << ", texel (" << i % 4 << ", " << i / 4 << ")";
        }
    }
    uint8_t untouched[4] = {1, 2, 3, 4};
    EXPECT_FALSE(DecodeETC2Image(kTexFormatETC1, 1, 1, untouched, 1, 1, untouched));
    EXPECT_EQ(untouched[0], 1);
}

TEST(ETCDecoding, OpaqueBitLeavesNoTransparentTexel) {
    // Every texel index 2 (most significant bit set, least clear), opaque bit on.
    const std::vector<uint8_t> block = FromHex("8247FCE2FFFF0000");
    uint8_t pixels[64];
    DecodeETC2RGBA1(pixels, block.data(), 4, 4, 4, 4);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pixels[i * 4 + 3], 255) << i;
    const std::vector<uint8_t> cleared = FromHex("8247FCE0FFFF0000");
    DecodeETC2RGBA1(pixels, cleared.data(), 4, 4, 4, 4);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(pixels[i], 0) << i;
}

TEST(ETCDecoding, WritesOnlyInsideTheDestination) {
    // 6 x 6 from 2 x 2 blocks into a 6 x 6 destination inside a larger guard.
    std::vector<uint8_t> blocks;
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> b = FromHex(kBlocks[i].block);
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    std::vector<uint8_t> pixels(6 * 6 * 4 + 64, 0xAB);
    DecodeETC2RGB(pixels.data(), blocks.data(), 6, 6, 6, 6);
    for (size_t i = 6 * 6 * 4; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], 0xAB) << i;
    // Pixel (5, 5) is texel (1, 1) of block 3; (4, 0) texel (0, 0) of block 1.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pixels[(5 * 6 + 5) * 4 + k], kBlocks[3].texels[5][k]);
        EXPECT_EQ(pixels[(0 * 6 + 4) * 4 + k], kBlocks[1].texels[0][k]);
    }
    std::vector<uint8_t> none(16, 0xAB);
    DecodeETC2RGB(none.data(), blocks.data(), 0, 4, 4, 4);
    EXPECT_EQ(none, std::vector<uint8_t>(16, 0xAB));
}

TEST(BlockImages, CopyBlocksPaddedAndWidening) {
    uint8_t source[16];
    for (int i = 0; i < 16; ++i) source[i] = uint8_t(i + 1);
    uint8_t destination[64];
    std::memset(destination, 0xCD, sizeof destination);
    CopyBlocksPadded(kTexFormatDXT5, source, 4, 4, destination, 8, 8, true);
    EXPECT_EQ(std::memcmp(destination, source, 16), 0);
    for (int i = 16; i < 64; ++i) ASSERT_EQ(destination[i], 0) << i;

    // 8-byte blocks, no zero fill: the rest is untouched.
    std::memset(destination, 0xCD, sizeof destination);
    CopyBlocksPadded(kTexFormatETC2RGB8, source, 8, 4, destination, 12, 8, false);
    EXPECT_EQ(std::memcmp(destination, source, 16), 0);
    EXPECT_EQ(destination[16], 0xCD);

    // A smaller destination gets what fits.
    std::memset(destination, 0xCD, sizeof destination);
    CopyBlocksPadded(kTexFormatDXT1, source, 8, 4, destination, 4, 4, true);
    EXPECT_EQ(std::memcmp(destination, source, 8), 0);
    EXPECT_EQ(destination[8], 0xCD);

    uint8_t wide[64];
    std::memset(wide, 0xCD, sizeof wide);
    WidenDXT1Blocks(source, 8, 4, wide, 12);  // rows 48 bytes apart
    for (int b = 0; b < 2; ++b) {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(wide[b * 16 + i], 0xFF);
        EXPECT_EQ(std::memcmp(wide + b * 16 + 8, source + b * 8, 8), 0);
    }
    EXPECT_EQ(wide[32], 0xCD);
}

TEST(BlockImages, PadImageEdges) {
    // 3 x 3 Alpha8 with 2 x 2 used, rows 4 bytes apart.
    uint8_t image[12] = {1, 2, 0, 9, 3, 4, 0, 9, 0, 0, 0, 9};
    PadImageEdges(kTexFormatAlpha8, 3, 3, 4, image, 2, 2);
    const uint8_t expected[12] = {1, 2, 2, 9, 3, 4, 4, 9, 3, 4, 4, 9};
    EXPECT_EQ(std::memcmp(image, expected, 12), 0);
    uint8_t same[12];
    std::memcpy(same, image, 12);
    PadImageEdges(kTexFormatAlpha8, 3, 3, 4, image, 3, 3);
    EXPECT_EQ(std::memcmp(image, same, 12), 0);
}

TEST(BlockImages, LevelCountsAndDeviceSizes) {
    EXPECT_EQ(MipLevelCount(256, 256, 1), 9);
    EXPECT_EQ(MipLevelCount(1, 1, 1), 1);
    EXPECT_EQ(MipLevelCount(300, 20, 1), 9);
    EXPECT_EQ(MipLevelCount(1024, 1, 1), 11);
    EXPECT_EQ(MipLevelCount(0, 0, 0), 0);
    EXPECT_EQ(MipLevelCount(1, 1, 64), 7);
    EXPECT_EQ(GetDeviceImageSize(4, 4, kTexFormatRGB24), 64u);
    EXPECT_EQ(GetDeviceImageSize(4, 4, kTexFormatBGR24), 64u);
    EXPECT_EQ(GetDeviceImageSize(4, 4, kTexFormatRGB16), 32u);
    EXPECT_EQ(GetDeviceImageSize(6, 6, kTexFormatDXT1), 32u);
}

}  // namespace
