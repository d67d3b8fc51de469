// The image services of the platform layer: placing images, the half-float
// tables and rounding, and the PVRTC decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Classes/Orvan/ImagePlacement.h"
#include "Classes/Orvan/PVRTCDecoder.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/ImageServices.h"

namespace {

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
float Float(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

TEST(ImagePlacement, RectanglesIntersectWithInclusiveEdges) {
    PixelRect out;
    EXPECT_TRUE(IntersectPixelRects({0, 0, 4, 4}, {3, 3, 4, 4}, out));
    EXPECT_EQ(out, (PixelRect{3, 3, 1, 1}));
    EXPECT_FALSE(IntersectPixelRects({0, 0, 4, 4}, {4, 0, 2, 2}, out));
}

TEST(ImagePlacement, ASourceLeftOfTheDestinationCopiesFromItsThirdColumn) {
    const int kAlpha8 = 1;
    std::vector<uint8_t> src = {10, 11, 12, 13, 20, 21, 22, 23};  // 4 x 2
    std::vector<uint8_t> dst(6 * 3, 0);                             // 6 x 3
    ImageReference source(4, 2, 4, kAlpha8, src.data());
    ImageReference destination(6, 3, 6, kAlpha8, dst.data());
    BlitImageAt(destination, -2, 1, source);
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0, 12, 13, 0, 0, 0, 0, 22, 23, 0, 0, 0, 0};
    EXPECT_EQ(dst, expected);

    std::vector<uint8_t> untouched(dst);
    BlitImageAt(destination, 6, 0, source);  // beyond the width: nothing
    EXPECT_EQ(dst, untouched);
}

TEST(HalfFloat, TablesAndRounding) {
    const uint32_t* toFloat = GetHalfToFloatTable();
    EXPECT_EQ(Float(toFloat[0x0001]), std::ldexp(1.0f, -24));
    EXPECT_EQ(Float(toFloat[0x7BFF]), 65504.0f);
    EXPECT_EQ(Float(toFloat[0xFC00]), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(toFloat[0x8000], 0x80000000u);
    const uint16_t* exponent = GetFloatExponentToHalfTable();
    EXPECT_EQ(exponent[127], 0x3C00);
    EXPECT_EQ(exponent[256 + 127], 0xBC00);
    EXPECT_EQ(exponent[112], 0);
    EXPECT_EQ(exponent[142], 0);

    struct Case {
        uint32_t in;
        uint16_t out;
    } cases[] = {
        {Bits(1.0f), 0x3C00},
        {Bits(65504.0f), 0x7BFF},
        {Bits(65520.0f), 0x7C00},                    // rounds up to infinity
        {Bits(1.0f + std::ldexp(1.0f, -11)), 0x3C01},  // the tie rounds away from zero
        {Bits(-std::ldexp(1.0f, -30)), 0x0000},
        {0x7F800001u, 0x7C00},  // payload only in the low 13 bits
        {Bits(std::ldexp(1.0f, -24)), 0x0001},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToHalfRounded(c.in), c.out) << std::hex << c.in;
    // Every finite half goes back to itself.
    for (uint32_t h = 0; h < 0x7C00; ++h) ASSERT_EQ(FloatToHalfRounded(toFloat[h]), h);
}

TEST(DisplayHooks, NoDisplaySurfaceAndNoActivation) {
    EXPECT_EQ(GetDisplaySurface(1), nullptr);
    EXPECT_EQ(ActivateDisplay(), 0);
}

// Blocks of one modulation word and one colour word each.
std::vector<uint8_t> Blocks(int count, uint32_t modulation, uint32_t colours) {
    std::vector<uint8_t> data;
    for (int i = 0; i < count; ++i)
        for (uint32_t word : {modulation, colours})
            for (int b = 0; b < 4; ++b) data.push_back(uint8_t(word >> (8 * b)));
    return data;
}

TEST(PVRTCDecoder, GridsPunchThroughAndRefusals) {
    EXPECT_EQ(GetPVRTCSourceByteCount(32, 8, 8), 32u);  // a 2 x 2 grid
    EXPECT_EQ(GetPVRTCSourceByteCount(32, 4, 4), 32u);  // at least 2 x 2
    EXPECT_EQ(GetPVRTCSourceByteCount(30, 16, 8), 32u);
    EXPECT_EQ(GetPVRTCSourceByteCount(33, 12, 8), 0u);

    // Opaque white as colour A everywhere, no modulation: all white.
    std::vector<uint8_t> white = Blocks(4, 0u, 0xFFFFu << 16 | 0xFFFEu);
    std::vector<uint8_t> out(8 * 8 * 4, 0);
    ASSERT_TRUE(DecompressNativeTextureFormat(32, 8, 8, white.data(), 8, 8, out.data()));
    for (uint8_t v : out) ASSERT_EQ(v, 255);

    // Punch-through (mode flag set) with every value 2: transparent, the
    // average of black A and white B.
    std::vector<uint8_t> punch = Blocks(4, 0xAAAAAAAAu, 0xFFFFu << 16 | 0x8001u);
    ASSERT_TRUE(DecompressNativeTextureFormat(33, 8, 8, punch.data(), 8, 8, out.data()));
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(out[i * 4 + 3], 0);
        ASSERT_EQ(out[i * 4 + 0], 127);
    }

    // Rows land destinationWidth pixels apart.
    std::vector<uint8_t> wide(16 * 8 * 4, 7);
    ASSERT_TRUE(DecompressNativeTextureFormat(32, 8, 8, white.data(), 16, 8, wide.data()));
    EXPECT_EQ(wide[8 * 4], 7);
    EXPECT_EQ(wide[16 * 4], 255);

    // Refused, writing nothing: another format, a size that is no power of
    // two, a source shorter than the blocks.
    std::vector<uint8_t> untouched(8 * 8 * 4, 9);
    std::vector<uint8_t> dst(untouched);
    EXPECT_FALSE(DecompressNativeTextureFormat(10, 8, 8, white.data(), 8, 8, dst.data()));
    EXPECT_FALSE(DecompressNativeTextureFormat(32, 6, 8, white.data(), 8, 8, dst.data()));
    EXPECT_FALSE(DecompressNativeTextureFormatChecked(32, 8, 8, white.data(), 24, 8, 8, dst.data()));
    EXPECT_EQ(dst, untouched);
    EXPECT_TRUE(DecompressNativeTextureFormat(32, 0, 8, white.data(), 8, 8, dst.data()));
    // ETC2 waits for its decoder, which the shell installs with the image services.
    SetETC2Decoder(nullptr);
    EXPECT_FALSE(DecompressNativeTextureFormat(45, 8, 8, white.data(), 8, 8, dst.data()));
    InstallImageServices();
    EXPECT_TRUE(DecompressNativeTextureFormat(45, 8, 8, white.data(), 8, 8, dst.data()));
    EXPECT_TRUE(GetImageServices().DecompressTextureImage(45, 8, 8, white.data(), 8, 8, dst.data()));
}

// The 2 bpp formats: one bit per pixel, or interpolated checkerboards.
TEST(PVRTCDecoder, TwoBitsPerPixelModulation) {
    std::vector<uint8_t> out(16 * 8 * 4, 0);
    // Direct mode, every bit set: colour B (white) everywhere.
    std::vector<uint8_t> direct = Blocks(4, 0xFFFFFFFFu, 0xFFFFu << 16 | 0x8000u);
    ASSERT_TRUE(DecompressNativeTextureFormat(31, 16, 8, direct.data(), 16, 8, out.data()));
    for (uint8_t v : out) ASSERT_EQ(v, 255);
    // Interpolated mode with every stored value 3: the unstored pixels
    // average to full weight too.
    std::vector<uint8_t> interpolated = Blocks(4, 0xFFFFFFFEu, 0xFFFFu << 16 | 0x8001u);
    ASSERT_TRUE(DecompressNativeTextureFormat(31, 16, 8, interpolated.data(), 16, 8, out.data()));
    for (uint8_t v : out) ASSERT_EQ(v, 255);
}

}  // namespace
