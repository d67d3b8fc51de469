// The golden harness itself: tolerance, the share of pixels allowed off, and
// the frame and diff written on a mismatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/Runtime/Camera/GoldenImage.h"

namespace {

golden::Image Flat(int size, uint8_t value) {
    golden::Image image;
    image.width = image.height = size;
    image.rgba.assign(size_t(size) * size_t(size) * 4, value);
    return image;
}

TEST(GoldenImage, ComparisonCountsPixelsBeyondTheTolerance) {
    const golden::Image expected = Flat(8, 100);
    struct Case {
        int changedPixels;
        int delta;
        int off;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{5, 2, 0}, Case{5, 3, 5}, Case{64, -40, 64}}) {
        golden::Image frame = expected;
        for (int p = 0; p < c.changedPixels; ++p) frame.rgba[size_t(p) * 4 + 1] = uint8_t(100 + c.delta);
        const golden::Comparison result = golden::Compare(frame, expected, 2);
        EXPECT_EQ(result.offPixels, c.off) << c.changedPixels << " by " << c.delta;
        if (c.off) {
            EXPECT_EQ(result.diff.rgba[0], 255);  // off pixels are red
            EXPECT_EQ(result.diff.rgba[1], 0);
        }
    }
    EXPECT_EQ(golden::Compare(Flat(4, 100), expected, 2).offPixels, 16) << "a size mismatch is all off";
}

TEST(GoldenImage, AMismatchBeyondHalfAPercentWritesTheFrameAndADiff) {
    const char* update = std::getenv("UPDATE_GOLDENS");
    if (update && std::strcmp(update, "1") == 0) GTEST_SKIP() << "goldens are being rewritten";
    golden::Image frame;
    ASSERT_TRUE(golden::ReadPNG(golden::GoldensFolder() + "/TwoPointLights.png", frame));
    ASSERT_EQ(frame.width * frame.height, 64 * 64);
    // 20 of 4096 pixels is within 0.5%; 21 is not.
    for (int p = 0; p < 20; ++p) frame.rgba[size_t(p) * 4] = uint8_t(frame.rgba[size_t(p) * 4] ^ 0x80);
    EXPECT_EQ(golden::Check("TwoPointLights", frame), "");
    frame.rgba[20 * 4] = uint8_t(frame.rgba[20 * 4] ^ 0x80);
    const std::string failure = golden::Check("TwoPointLights", frame);
    EXPECT_NE(failure.find("21 pixels off"), std::string::npos) << failure;
    const std::filesystem::path diff = std::filesystem::current_path() / "golden-failures" / "TwoPointLights.diff.png";
    golden::Image written;
    ASSERT_TRUE(golden::ReadPNG(diff.string(), written)) << diff;
    EXPECT_EQ(written.rgba[0], 255);
    EXPECT_EQ(written.rgba[1], 0);
    std::filesystem::remove_all(diff.parent_path());
}

}  // namespace
