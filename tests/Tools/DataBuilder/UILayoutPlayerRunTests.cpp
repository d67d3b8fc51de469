// The first level's second overlay canvas (Data/mainData.json): scaled from
// a 320 x 480 reference, its vertical layout group stacks a toggle, a
// whole-number slider and a text input field, driven by the player's
// scripted touches and keyboard in frames it captures on Mesa.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "CapturedFrame.h"
#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

// Named: the tests build in unity batches beside other files with a Frame.
namespace layout_run {

// On 320 x 480, from the lower left: the column's 110 wide rows from x 205,
// hanging 242 below the top: the toggle's 24 x 24 box with its 16 x 16
// check mark, 10 below it the slider's 16 high track with its handle area 8
// in from either end (x 213 to 307), and 10 below that the 28 high field
// whose magenta text stands 4 in from its sides and bottom, 2 from its top.
constexpr int kColumnX0 = 205, kColumnX1 = 315;
constexpr int kBoxX = 217, kBoxY = 226;
constexpr int kTrackY = 196, kHandleAreaX0 = 213, kHandleAreaX1 = 307;
constexpr int kFieldX = 260, kFieldY = 164;
constexpr int kFieldText[4] = {209, 154, 311, 176};
constexpr std::array<int, 3> kCheck{26, 230, 51}, kGlyph{255, 0, 255};

struct Frame : CapturedFrame {
    using CapturedFrame::CapturedFrame;
    double HandleCentre() const { return CapturedFrame::HandleCentre(kTrackY, kColumnX0, kColumnX1); }
};

std::string Touch(int frame, const char* phase, int id, double x, int y) {
    return "frame " + std::to_string(frame) + " touch " + phase + " id=" + std::to_string(id) +
           " x=" + std::to_string(int(x)) + " y=" + std::to_string(480 - y) + "\n";  // touches count from the top
}

TEST(UILayoutPlayerRun, TheColumnsToggleSliderAndFieldAnswerTouchesAndTheKeyboard) {
    TempFolder folder("ui-layout");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    // The handle starts at value 2 of 10 and is dragged to the middle.
    const double handleStart = kHandleAreaX0 + (kHandleAreaX1 - kHandleAreaX0) * 0.2;
    const double middle = (kHandleAreaX0 + kHandleAreaX1) / 2.0;
    std::string script = Touch(20, "began", 1, kBoxX, kBoxY) + Touch(21, "ended", 1, kBoxX, kBoxY) +
                         Touch(40, "began", 2, handleStart, kTrackY);
    for (int step = 1; step <= 6; ++step)
        script += Touch(40 + step, "moved", 2, handleStart + (middle - handleStart) * step / 6, kTrackY);
    script += Touch(48, "ended", 2, middle, kTrackY);
    script += Touch(60, "began", 3, kFieldX, kFieldY) + Touch(61, "ended", 3, kFieldX, kFieldY);
    script += "frame 66 keyboard text \"Orvan\"\nframe 70 keyboard done\n";
    folder.Write("layout.input", script);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x480@1 --frames 90 --input " +
                                     Quote((folder.Path() / "layout.input").string()) + " --capture " +
                                     Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* complaint : {"Could not produce class", "different serialization layout", "Exception"})
        EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;

    const Frame before(capture / "frame-000019.png");
    EXPECT_EQ(before.CountAround(kBoxX, kBoxY, 8, kCheck), 16 * 16);
    EXPECT_NEAR(before.HandleCentre(), handleStart, 1);

    const Frame tapped(capture / "frame-000035.png");  // the check mark's 0.1 s fade is over
    EXPECT_EQ(tapped.CountAround(kBoxX, kBoxY, 8, kCheck), 0);
    EXPECT_NEAR(tapped.HandleCentre(), handleStart, 1);

    const Frame dragged(capture / "frame-000060.png");
    EXPECT_EQ(dragged.CountAround(kBoxX, kBoxY, 8, kCheck), 0);
    EXPECT_NEAR(dragged.HandleCentre(), middle, 1);  // value 5
    EXPECT_EQ(dragged.Count(kFieldText, kGlyph), 0);

    // The text typed on the keyboard stays in the field once it is done.
    const Frame typed(capture / "frame-000090.png");
    EXPECT_GT(typed.Count(kFieldText, kGlyph), 30);
    const int wide[4] = {kColumnX0 - 40, kFieldText[1] - 20, 320, kFieldText[3] + 20};
    EXPECT_EQ(typed.Count(wide, kGlyph), typed.Count(kFieldText, kGlyph));  // inside the text rect only
    EXPECT_EQ(typed.CountAround(kBoxX, kBoxY, 8, kCheck), 0);
    EXPECT_NEAR(typed.HandleCentre(), middle, 1);

    for (const char* frame : {"000019", "000090"}) {
        const std::string mismatch = golden::Check(std::string("ShowcaseUILayout-") + frame,
                                                   Frame(capture / ("frame-" + std::string(frame) + ".png")).image);
        EXPECT_TRUE(mismatch.empty()) << mismatch;
    }
}

}  // namespace layout_run
