// A toggle and a whole-number slider built from a small level of their own
// and driven by the player's scripted touches: a tap clears the check mark,
// dragging the handle to the track's middle moves the value there (the
// level stores the toggle's state under its former name). Also the fields
// the builder describes for the value and scroll controls.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "CapturedFrame.h"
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

struct Frame : CapturedFrame {
    using CapturedFrame::CapturedFrame;
    double HandleCentre() const { return CapturedFrame::HandleCentre(kTrackY, 0, image.width); }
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
        {"OrvanEngine.UI.Scrollbar",
         {"\nm_HandleRect: PPtr<$RectTransform>\n", "\nm_Direction: int\n", "\nm_Value: float\n", "\nm_Size: float\n",
          "\nm_NumberOfSteps: int\n", "\nm_OnValueChanged: ScrollEvent\n"}},
        {"OrvanEngine.UI.ScrollRect",
         {"\nm_Content: PPtr<$RectTransform>\n", "\nm_Horizontal: UInt8\n", "\nm_Vertical: UInt8\n",
          "\nm_MovementType: int\n", "\nm_Elasticity: float\n", "\nm_Inertia: UInt8\n", "\nm_DecelerationRate: float\n",
          "\nm_ScrollSensitivity: float\n", "\nm_HorizontalScrollbar: PPtr<$Scrollbar>\n",
          "\nm_VerticalScrollbar: PPtr<$Scrollbar>\n", "\nm_OnValueChanged: ScrollRectEvent\n"}},
        {"OrvanEngine.UI.RawImage", {"\nm_Texture: PPtr<$Texture>\n", "\nm_UVRect: Rectf\n"}},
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
