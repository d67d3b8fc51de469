// The camera capture controller's choices: the session preset for a width,
// the frame-rate range for a rate, the read-back of padded rows and the
// rotation for the content orientation; with the host's assertions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Orvan/CameraCapture.h"
#include "Platform/Host/CaptureDevice.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"

namespace {

// The texts reported to the host's assertion handler while it lives.
class Assertions {
public:
    Assertions() {
        host::SetAssertionHandler([this](const host::AssertionFailure& failure) { texts.push_back(failure.text); });
    }
    ~Assertions() { host::SetAssertionHandler(nullptr); }
    std::vector<std::string> texts;
};

const std::vector<int> kAllPresets = {352, 640, 1280, 1920};

TEST(CameraCaptureSelection, PresetsRatesRowsAndRotations) {
    Assertions assertions;
    const struct {
        int width;
        std::vector<int> presets;
        int picked;
    } presets[] = {{800, kAllPresets, 640}, {1000, kAllPresets, 1280}, {496, kAllPresets, 352},
                   {960, kAllPresets, 640}, {100, {1920}, 1920},        {5000, kAllPresets, 1920}};
    for (const auto& c : presets) EXPECT_EQ(PickCameraCapturePreset(c.width, c.presets).width, c.picked) << c.width;
    const CameraCapturePreset high = PickCameraCapturePreset(640, {});
    EXPECT_EQ(high.width, 1280);
    EXPECT_EQ(high.height, 720);
    EXPECT_EQ(assertions.texts, std::vector<std::string>{"Cannot pick capture preset"});

    assertions.texts.clear();
    const struct {
        float rate;
        std::vector<host::CaptureFrameRateRange> ranges;
        int picked;
    } rates[] = {{24, {{2, 30}, {60, 60}}, 0}, {120, {{2, 30}, {2, 60}}, 1}, {30, {{2, 30}, {30, 60}}, 0},
                 {1, {{2, 30}, {2, 60}}, 0}};
    for (const auto& c : rates) EXPECT_EQ(PickCameraCaptureFrameRateRange(c.rate, c.ranges), c.picked) << c.rate;
    EXPECT_TRUE(assertions.texts.empty());
    EXPECT_EQ(PickCameraCaptureFrameRateRange(30, {}), -1);
    EXPECT_EQ(assertions.texts, std::vector<std::string>{"Cannot pick frame rate range"});

    // A 2 x 2 frame with rows padded to 64 bytes: 16 bytes, rows swapped.
    std::vector<uint8_t> padded(128, 0xEE);
    for (int i = 0; i < 8; ++i) {
        padded[size_t(i)] = uint8_t(i + 1);
        padded[size_t(64 + i)] = uint8_t(i + 11);
    }
    std::vector<uint8_t> out(17, 0);
    CopyCaptureRowsFlipped(padded.data(), 64, 2, 2, out.data());
    EXPECT_EQ(out, (std::vector<uint8_t>{11, 12, 13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7, 8, 0}));

    assertions.texts.clear();
    const struct {
        int orientation;
        int back, front;
    } rotations[] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}};
    for (const auto& c : rotations) {
        EXPECT_EQ(CameraCaptureRotationForOrientation(c.orientation, false), c.back) << c.orientation;
        EXPECT_EQ(CameraCaptureRotationForOrientation(c.orientation, true), c.front) << c.orientation;
    }
    EXPECT_TRUE(assertions.texts.empty());
    EXPECT_EQ(CameraCaptureRotationForOrientation(7, true), 0);
    ASSERT_EQ(assertions.texts.size(), 1u);
    EXPECT_NE(assertions.texts[0].find("bad orientation"), std::string::npos);
}

// A device with presets, ranges and padded rows: the session takes the
// preset's size and the range's rate, and frames read back tightly packed;
// a read of another size copies nothing.
TEST(CameraCaptureController, APresetDeviceDeliversItsPresetSizeAndReadsBackTightRows) {
    Assertions assertions;
    host::CaptureDeviceDescription device{"Back", false};
    device.presetWidths = {352, 640};
    device.frameRateRanges = {{2, 30}, {60, 60}};
    device.rowAlignment = 64;
    host::SetCaptureDevices({device});
    CameraCaptureController* controller = CameraCaptureCreate(0, 800, 600, 24, nullptr);
    ASSERT_NE(controller, nullptr);
    CameraCaptureStart(controller);
    host::RunLoop::main().setRefreshRate(60.0);
    host::RunLoop::main().runRefreshes(4);
    int width = 0, height = 0;
    CameraCaptureGetExtents(controller, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    OrvanCameraCaptureReadToMemory(controller, pixels.data(), width, height);
    std::vector<uint8_t> pattern(pixels.size());
    host::FillCapturePattern(pattern.data(), width, height, 0);
    // The last row read is the picture's top row (the frame number sits in
    // its first pixel); every other row is the pattern's, flipped.
    const size_t row = size_t(width) * 4;
    EXPECT_EQ(std::memcmp(pixels.data(), pattern.data() + (size_t(height) - 1) * row, row), 0);
    EXPECT_EQ(std::memcmp(pixels.data() + (size_t(height) - 1) * row + 4, pattern.data() + 4, row - 4), 0);
    EXPECT_TRUE(assertions.texts.empty());

    std::vector<uint8_t> wrong(16, 0xAB);
    OrvanCameraCaptureReadToMemory(controller, wrong.data(), 2, 2);
    EXPECT_EQ(wrong, std::vector<uint8_t>(16, 0xAB));
    EXPECT_EQ(assertions.texts, std::vector<std::string>{"w == controller->_width && h == controller->_height"});
    CameraCaptureStop(controller);
    host::SetCaptureDevices({});
}

}  // namespace
