// The UI controls in the built first level (Data/mainData.json): a sliced
// panel, a title in the built-in font and a button whose stored click call
// deactivates the panel, pressed by a scripted touch in frames the player
// captures on Mesa.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "CapturedFrame.h"
#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

// Rects in screen pixels from the lower left (x0, y0, x1, y1) on 320 x 480.
constexpr int kPanel[4] = {90, 280, 230, 380};
constexpr int kTitle[4] = {80, 330, 240, 370};
constexpr int kButtonX = 160, kButtonY = 150;
// The sprite's ring and fill, and the button's colour.
constexpr std::array<int, 3> kRing{20, 40, 160}, kFill{225, 230, 240}, kButton{51, 178, 76};

using Frame = CapturedFrame;

TEST(UIControlsPlayerRun, PressingPlayHidesThePanelAndKeepsTitleAndButton) {
    TempFolder folder("ui-controls");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const int screenY = 480 - kButtonY;  // touches count from the top
    folder.Write("tap.input", "frame 30 touch began id=1 x=" + std::to_string(kButtonX) + " y=" + std::to_string(screenY) +
                                  "\nframe 40 touch ended id=1 x=" + std::to_string(kButtonX) +
                                  " y=" + std::to_string(screenY) + "\n");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x480@1 --frames 60 --input " +
                                     Quote((folder.Path() / "tap.input").string()) + " --capture " +
                                     Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* complaint : {"Could not produce class", "different serialization layout", "Exception"})
        EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;

    const Frame before(capture / "frame-000029.png");
    EXPECT_GT(before.Count(kPanel, kRing), 16 * 140 * 2);  // the sliced ring keeps 16 pixels a side
    EXPECT_GT(before.Count(kPanel, kFill), 50 * 100);
    // The title's white glyphs lie inside its rect only.
    const int wide[4] = {0, 320, 320, 380};
    const int white = before.Count(wide, {255, 255, 255});
    EXPECT_GT(white, 20);
    EXPECT_EQ(before.Count(kTitle, {255, 255, 255}), white);
    EXPECT_TRUE(Frame::Near(before.At(kButtonX, kButtonY), kButton, 2));

    // Pressed: the normal colour times 200/255 once the 0.1 s fade is over.
    for (const char* pressed : {"frame-000037.png", "frame-000039.png"}) {
        const std::array<int, 3> centre = Frame(capture / pressed).At(kButtonX, kButtonY);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], kButton[i] * 200 / 255, 2) << pressed;
    }
    for (const char* later : {"frame-000042.png", "frame-000060.png"}) {
        const Frame after(capture / later);
        EXPECT_EQ(after.Count(kPanel, kRing), 0) << later;
        EXPECT_EQ(after.Count(kPanel, kFill), 0) << later;
        // The title stays, its glyphs still only in its rect (their edges
        // blend with what lies behind them, which the panel no longer is).
        EXPECT_GT(after.Count(kTitle, {255, 255, 255}), 20) << later;
        EXPECT_EQ(after.Count(kTitle, {255, 255, 255}), after.Count(wide, {255, 255, 255})) << later;
        EXPECT_GT(after.At(kButtonX, kButtonY)[1], 120) << later;  // still the green button
    }
    for (const char* frame : {"000029", "000042"}) {
        const std::string mismatch = golden::Check(std::string("ShowcaseUIControls-") + frame,
                                                   Frame(capture / ("frame-" + std::string(frame) + ".png")).image);
        EXPECT_TRUE(mismatch.empty()) << mismatch;
    }
}

}  // namespace
