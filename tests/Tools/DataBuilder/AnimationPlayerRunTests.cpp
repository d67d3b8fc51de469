// The first level's pendulum (Data/mainData.json): the clip "Swing" turns
// the pivot from -40 to +40 degrees about z and back in one second; the
// player runs at 30 frames a second from time 0, so frame 1 shows 0 s and
// frame 16 shows 0.5 s.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

std::string ReadSwingFrame(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path RunSwingPlayer(const TempFolder& folder, const std::string& name, int frames) {
    const fs::path capture = folder.Path() / name;
    fs::create_directories(capture);
    const RunResult result =
        RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                   Quote((folder.Path() / (name + "-home")).string()) + " --frames " + std::to_string(frames) +
                   " --screen 320x240@1 --capture " + Quote(capture.string()));
    EXPECT_EQ(result.status, 0) << result.output;
    return capture;
}

// The mean column of the cube's yellow pixels in the band its turning
// points lie in (below the gradient quad's corner, clear of the GUI image in
// the middle, which hides the bottom of the swing); -1 when none.
double CubeColumn(const golden::Image& frame) {
    double sum = 0;
    int count = 0;
    for (int y = 96; y < 118; ++y)
        for (int x = 101; x < 228; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            if (p[0] > 120 && p[1] > 0.7 * p[0] && p[2] < 0.45 * p[1]) {
                sum += x;
                ++count;
            }
        }
    return count > 20 ? sum / count : -1;
}

}  // namespace

TEST(AnimationPlayerRun, ThePendulumSwingsAcrossTheMiddleAndMatchesItsGoldens) {
    TempFolder folder("swing");
    const fs::path first = RunSwingPlayer(folder, "first", 16);
    const fs::path second = RunSwingPlayer(folder, "second", 16);
    struct Moment {
        const char* frame;
        const char* golden;
        bool leftOfCentre;
    } moments[] = {
        {"frame-000001.png", "PlayerSwingAt0s", true},
        {"frame-000016.png", "PlayerSwingAtHalfSecond", false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.golden);
        // The same frame twice: the clock and the clip are deterministic.
        const std::string bytes = ReadSwingFrame(first / m.frame);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, ReadSwingFrame(second / m.frame));

        golden::Image frame;
        std::string error;
        ASSERT_TRUE(golden::ReadPNG((first / m.frame).string(), frame, &error)) << error;
        const double column = CubeColumn(frame);
        ASSERT_GE(column, 0.0);
        if (m.leftOfCentre) EXPECT_LT(column, frame.width / 2.0 - 20);
        else EXPECT_GT(column, frame.width / 2.0 + 20);
        const std::string mismatch = golden::Check(m.golden, frame);
        EXPECT_TRUE(mismatch.empty()) << mismatch;
    }
}
