// A toggle and a whole-number slider built from a small level of their own
// and driven by the player's scripted touches: a tap clears the check mark,
// dragging the handle to the track's middle moves the value there. Also the
// builder's view of the value controls: the fields they store and the
// former names it still reads.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

// Named: the tests build in unity batches beside other files with a Frame.
namespace value_controls_run {

// On 320 x 480, from the lower left: the toggle's 40 x 40 box 100 above the
// middle with a 24 x 24 check mark; the slider's 200 x 20 track 50 below
// it, its handle area 10 in from either end (x 70 to 250).
constexpr int kToggleX = 160, kToggleY = 340;
constexpr int kTrackY = 190, kHandleAreaX0 = 70, kHandleAreaX1 = 250;
constexpr std::array<int, 3> kBox{77, 77, 77}, kCheck{26, 230, 51};

std::string ScriptAsset(const char* name) {
    return std::string(R"(
    { "name": ")") + name + R"(/Script", "class": "ScriptAsset",
      "fields": { "m_Name": ")" + name + R"(", "m_ClassName": ")" + name +
           R"(", "m_Namespace": "OrvanEngine.UI", "m_AssemblyName": "UI.dll" } },)";
}

// A UI object under parent with a rect transform, a canvas renderer, an
// image of the colour and the given extra components and fields.
std::string Element(const std::string& name, const std::string& parent, const std::string& rect, const char* colour,
                    const std::string& children = "", const std::string& extraComponents = "",
                    const std::string& extraEntries = "") {
    return R"(
    { "name": ")" + name + R"(", "class": "GameObject",
      "fields": { "m_Name": ")" + name + R"(", "m_IsActive": true,
                  "m_Component": [[224, ")" + name + R"(/RectTransform"], [222, ")" + name + R"(/CanvasRenderer"],
                                  [114, ")" + name + R"(/Image"])" + extraComponents + R"(] } },
    { "name": ")" + name + R"(/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": ")" + name + R"(", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1],
                  "m_Father": ")" + parent + R"(/RectTransform", )" + rect +
           (children.empty() ? "" : ", \"m_Children\": [" + children + "]") + R"( } },
    { "name": ")" + name + R"(/CanvasRenderer", "class": "CanvasRenderer", "fields": { "m_GameObject": ")" + name + R"(" } },
    { "name": ")" + name + R"(/Image", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": ")" + name + R"(", "m_Enabled": 1, "m_Script": "Image/Script", "m_Color": )" + colour +
           R"( } },)" + extraEntries;
}

std::string ValueControlsLevel() {
    const char* const stretched = R"("m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0])";
    std::string level = R"(,
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -4], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },)";
    for (const char* name : {"GraphicRaycaster", "EventSystem", "TouchInputModule", "Image", "Toggle", "Slider"})
        level += ScriptAsset(name);
    level += R"(
    { "name": "Canvas", "class": "GameObject",
      "fields": { "m_Name": "Canvas", "m_IsActive": true,
                  "m_Component": [[224, "Canvas/RectTransform"], [223, "Canvas/Canvas"], [114, "Canvas/GraphicRaycaster"]] } },
    { "name": "Canvas/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Canvas", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1],
                  "m_Children": ["Toggle/RectTransform", "Slider/RectTransform"] } },
    { "name": "Canvas/Canvas", "class": "Canvas", "fields": { "m_GameObject": "Canvas", "m_Enabled": 1, "m_RenderMode": 0 } },
    { "name": "Canvas/GraphicRaycaster", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Canvas", "m_Enabled": 1, "m_Script": "GraphicRaycaster/Script" } },
    { "name": "EventSystem", "class": "GameObject",
      "fields": { "m_Name": "EventSystem", "m_IsActive": true,
                  "m_Component": [[4, "EventSystem/Transform"], [114, "EventSystem/EventSystem"], [114, "EventSystem/TouchInputModule"]] } },
    { "name": "EventSystem/Transform", "class": "Transform",
      "fields": { "m_GameObject": "EventSystem", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "EventSystem/EventSystem", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "EventSystem", "m_Enabled": 1, "m_Script": "EventSystem/Script" } },
    { "name": "EventSystem/TouchInputModule", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "EventSystem", "m_Enabled": 1, "m_Script": "TouchInputModule/Script" } },)";
    level += Element("Toggle", "Canvas",
                     R"("m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5], "m_AnchoredPosition": [0, 100], "m_SizeDelta": [40, 40])",
                     "[0.3, 0.3, 0.3, 1]", R"("Check/RectTransform")", R"(, [114, "Toggle/Toggle"])");
    level += Element("Check", "Toggle",
                     R"("m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5], "m_SizeDelta": [24, 24])", "[0.1, 0.9, 0.2, 1]");
    level += Element("Slider", "Canvas",
                     R"("m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5], "m_AnchoredPosition": [0, -50], "m_SizeDelta": [200, 20])",
                     "[0.3, 0.3, 0.3, 1]", R"("Fill Area/RectTransform", "Handle Area/RectTransform")", R"(, [114, "Slider/Slider"])");
    level += Element("Fill Area", "Slider", stretched, "[0.3, 0.3, 0.3, 1]", R"("Fill/RectTransform")");
    level += Element("Fill", "Fill Area", stretched, "[0.2, 0.3, 0.9, 1]");
    level += Element("Handle Area", "Slider", R"("m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [-20, 0])",
                     "[0.3, 0.3, 0.3, 0]", R"("Handle/RectTransform")");
    level += Element("Handle", "Handle Area", R"("m_AnchorMin": [0, 0], "m_AnchorMax": [0, 1], "m_SizeDelta": [20, 0])",
                     "[0.95, 0.8, 0.2, 1]");
    // The controls come after the graphics they name (the toggle's check
    // mark in the old field name of its state).
    level += R"(
    { "name": "Toggle/Toggle", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Toggle", "m_Enabled": 1, "m_Script": "Toggle/Script", "m_TargetGraphic": "Toggle/Image",
                  "toggleTransition": 1, "graphic": "Check/Image", "m_IsActive": 1 } },
    { "name": "Slider/Slider", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Slider", "m_Enabled": 1, "m_Script": "Slider/Script", "m_TargetGraphic": "Handle/Image",
                  "m_FillRect": "Fill/RectTransform", "m_HandleRect": "Handle/RectTransform",
                  "m_MinValue": 0, "m_MaxValue": 10, "m_WholeNumbers": 1, "m_Value": 2 } })";
    return level;
}

struct Frame {
    golden::Image image;
    explicit Frame(const fs::path& png) {
        std::string error;
        EXPECT_TRUE(golden::ReadPNG(png.string(), image, &error)) << error;
    }
    std::array<int, 3> At(int x, int y) const {
        const uint8_t* p = &image.rgba[(size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(std::array<int, 3> a, std::array<int, 3> b) {
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 2) return false;
        return true;
    }
    int CountAround(int cx, int cy, int half, std::array<int, 3> colour) const {
        int count = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) count += Near(At(x, y), colour);
        return count;
    }
    // The mean x of the handle's pixels on the track's middle row (-1 when
    // none). The handle is the slider's target graphic: pressed or selected
    // it shows darker, so it is told by its hue (neither the grey track nor
    // the blue fill).
    double HandleCentre() const {
        double sum = 0;
        int count = 0;
        for (int x = 0; x < image.width; ++x)
            if (const std::array<int, 3> c = At(x, kTrackY); c[0] > 150 && c[0] > c[1] && c[1] > 2 * c[2]) {
                sum += x + 0.5;
                ++count;
            }
        return count ? sum / count : -1;
    }
};

TEST(UIValueControlsPlayerRun, ATapClearsTheCheckMarkAndDraggingTheHandleMovesItToTheMiddle) {
    TempFolder folder("ui-value-controls");
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Shaders", folder.Path() / "Shaders", fs::copy_options::recursive);
    std::string managers = GlobalManagerEntries();
    const std::string from = "[\"OrvanEngine.dll\", \"Showcase.dll\"]";
    managers.replace(managers.find(from), from.size(), "[\"OrvanEngine.dll\", \"UI.dll\"]");
    const fs::path builtin = fs::path(ORVAN_DATA_SOURCE_DIR) / "BuiltinResources";
    WriteSources(folder,
                 {{"BuiltinResources/orvan_builtin_extra.json", ReadText(builtin / "orvan_builtin_extra.json")},
                  {"BuiltinResources/orvan default resources.json", ReadText(builtin / "orvan default resources.json")},
                  {"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + managers + ValueControlsLevel() + "\n]}\n"}});
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    // Touches count from the top. The handle starts at value 2 of 10.
    const int handleStart = kHandleAreaX0 + (kHandleAreaX1 - kHandleAreaX0) * 2 / 10;
    const int middle = (kHandleAreaX0 + kHandleAreaX1) / 2;
    std::string script = "frame 20 touch began id=1 x=" + std::to_string(kToggleX) + " y=" + std::to_string(480 - kToggleY) +
                         "\nframe 21 touch ended id=1 x=" + std::to_string(kToggleX) + " y=" + std::to_string(480 - kToggleY) +
                         "\nframe 40 touch began id=2 x=" + std::to_string(handleStart) + " y=" + std::to_string(480 - kTrackY) + "\n";
    for (int step = 1; step <= 6; ++step)
        script += "frame " + std::to_string(40 + step) + " touch moved id=2 x=" +
                  std::to_string(handleStart + (middle - handleStart) * step / 6) + " y=" + std::to_string(480 - kTrackY) + "\n";
    script += "frame 48 touch ended id=2 x=" + std::to_string(middle) + " y=" + std::to_string(480 - kTrackY) + "\n";
    folder.Write("touches.input", script);
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) + " --screen 320x480@1 --frames 60 --input " +
                                     Quote((folder.Path() / "touches.input").string()) + " --capture " +
                                     Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* complaint : {"Could not produce class", "different serialization layout", "Exception"})
        EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;

    const Frame before(capture / "frame-000019.png");
    EXPECT_EQ(before.CountAround(kToggleX, kToggleY, 12, kCheck), 24 * 24);
    EXPECT_GT(before.CountAround(kToggleX, kToggleY, 20, kBox), 40 * 40 - 24 * 24 - 8);
    EXPECT_NEAR(before.HandleCentre(), handleStart, 1);

    const Frame tapped(capture / "frame-000035.png");  // the 0.1 s fade is over
    EXPECT_EQ(tapped.CountAround(kToggleX, kToggleY, 12, kCheck), 0);
    EXPECT_NEAR(tapped.HandleCentre(), handleStart, 1);

    const Frame dragged(capture / "frame-000060.png");
    EXPECT_EQ(dragged.CountAround(kToggleX, kToggleY, 12, kCheck), 0);
    EXPECT_NEAR(dragged.HandleCentre(), middle, 1);
}

TEST(UIValueControlsSources, TheBuilderDescribesTheStoredFieldsOfTheValueControls) {
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"OrvanEngine.UI.Toggle",
         {"\ntoggleTransition: int\n", "\ngraphic: PPtr<$Graphic>\n", "\nm_Group: PPtr<$ToggleGroup>\n",
          "\nonValueChanged: ToggleEvent\n", "\nm_IsOn: UInt8\n"}},
        {"OrvanEngine.UI.ToggleGroup", {"\nm_AllowSwitchOff: UInt8\n"}},
        {"OrvanEngine.UI.Slider",
         {"\nm_FillRect: PPtr<$RectTransform>\n", "\nm_HandleRect: PPtr<$RectTransform>\n", "\nm_Direction: int\n",
          "\nm_MinValue: float\n", "\nm_MaxValue: float\n", "\nm_WholeNumbers: UInt8\n", "\nm_Value: float\n",
          "\nm_OnValueChanged: SliderEvent\n"}},
    };
    for (const auto& [name, lines] : rows) {
        SCOPED_TRACE(name);
        const RunResult run = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe " + name);
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* line : lines) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
}

}  // namespace value_controls_run
