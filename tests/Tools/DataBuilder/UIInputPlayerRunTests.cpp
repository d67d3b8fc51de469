// A scripted touch reaches the first level's UI: the overlay canvas's
// graphic raycaster finds the second panel, the level's event system sends
// the click to its event trigger, whose stored call deactivates the first
// panel. The UI components' stored fields, as the builder describes them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

// Data/mainData.json: 60 x 40 panels whose centres lie 60 pixels either
// side of the screen's middle and 180 above it, here from the top.
constexpr int kPanelA[4] = {70, 40, 130, 80};  // x0, y0, x1, y1
constexpr int kPanelBX = 220, kPanelY = 60;
constexpr uint8_t kColourA[3] = {249, 20, 119};

// Pixels of the first panel's rect that show its colour.
int PanelAPixels(const fs::path& png) {
    golden::Image frame;
    std::string error;
    EXPECT_TRUE(golden::ReadPNG(png.string(), frame, &error)) << error;
    int count = 0;
    for (int y = kPanelA[1]; y < kPanelA[3]; ++y)
        for (int x = kPanelA[0]; x < kPanelA[2]; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            if (std::abs(p[0] - kColourA[0]) <= 2 && std::abs(p[1] - kColourA[1]) <= 2 && std::abs(p[2] - kColourA[2]) <= 2)
                ++count;
        }
    return count;
}

TEST(UIInputPlayerRun, ATapOnTheSecondPanelHidesTheFirst) {
    struct Case {
        const char* name;
        int x;
        bool hides;
    };
    for (const Case c : {Case{"on-panel", kPanelBX, true}, Case{"beside", 160, false}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder(std::string("ui-input-") + c.name);
        const fs::path capture = folder.Path() / "capture";
        fs::create_directories(capture);
        folder.Write("tap.input", "frame 20 touch began id=1 x=" + std::to_string(c.x) + " y=" + std::to_string(kPanelY) +
                                      "\nframe 21 touch ended id=1 x=" + std::to_string(c.x) +
                                      " y=" + std::to_string(kPanelY) + "\n");
        const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                         Quote((folder.Path() / "home").string()) +
                                         " --screen 320x480@1 --frames 40 --input " +
                                         Quote((folder.Path() / "tap.input").string()) + " --capture " +
                                         Quote(capture.string()));
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* complaint : {"Could not produce class", "different serialization layout", "Exception"})
            EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;
        EXPECT_EQ(PanelAPixels(capture / "frame-000019.png"), 60 * 40);
        for (const char* later : {"frame-000023.png", "frame-000040.png"})
            EXPECT_EQ(PanelAPixels(capture / later), c.hides ? 0 : 60 * 40) << later;
    }
}

TEST(UIInputPlayerRun, TheBuilderDescribesTheStoredFieldsOfTheUIInputComponents) {
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"OrvanEngine.UI.EventSystem",
         {"\nm_FirstSelected: PPtr<$GameObject>\n", "\nm_NavigationEnabled: UInt8\n", "\nm_DragThresholdPixels: int\n"}},
        {"OrvanEngine.UI.TouchInputModule", {"\nm_AllowOnStandalone: UInt8\n"}},
        {"OrvanEngine.UI.StandaloneInputModule",
         {"\nm_HorizontalAxisName: string\n", "\nm_VerticalAxisName: string\n", "\nm_SubmitButtonName: string\n",
          "\nm_CancelButtonName: string\n", "\nm_NavigationRepeatRate: float\n", "\nm_AllowOnMobile: UInt8\n"}},
        {"OrvanEngine.UI.GraphicRaycaster",
         {"\nm_IgnoreReversedGraphics: UInt8\n", "\nm_BlockingObjects: int\n", "\nm_BlockingMask: int\n"}},
        {"OrvanEngine.UI.PhysicsRaycaster", {"\nm_RaycastMask: int\n"}},
        {"OrvanEngine.UI.EventTrigger",
         {"\nm_Entries: TriggerEntry\n", "      eventType: int\n", "      callback: TriggerCallback\n",
          "        m_PersistentCalls: StoredCallGroup\n"}},
    };
    for (const auto& [name, lines] : rows) {
        SCOPED_TRACE(name);
        const RunResult run = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe " + name);
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* line : lines) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
}

}  // namespace
