// An input field built from data, run by the player on this platform: a
// scripted tap opens the on-screen keyboard, the keyboard's text reaches the
// field's text, and Done ends the edit with the text still shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Runtime/Camera/GoldenImage.h"

using namespace databuilder_test;

namespace {

// A 200 x 40 field in the middle of a 320 x 480 screen, its text black on
// light grey; the text's rect in pixels from the top left.
constexpr int kTextRect[4] = {70, 225, 250, 255};  // x0, y0, x1, y1

std::string FieldLevel() {
    std::string managers = GlobalManagerEntries();
    const std::string from = "[\"OrvanEngine.dll\", \"Showcase.dll\"]";
    managers.replace(managers.find(from), from.size(), "[\"OrvanEngine.dll\", \"UI.dll\"]");
    const auto script = [](const char* name) {
        return std::string(R"(    { "name": ")") + name + R"(/Script", "class": "ScriptAsset", "fields": { "m_Name": ")" +
               name + R"(", "m_ClassName": ")" + name +
               R"(", "m_Namespace": "OrvanEngine.UI", "m_AssemblyName": "UI.dll" } },
)";
    };
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + ",\n" + script("GraphicRaycaster") +
           script("EventSystem") + script("TouchInputModule") + script("Image") + script("Text") +
           script("InputField") + R"(    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_IsActive": true, "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]] } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -5], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.1, "g": 0.1, "b": 0.3, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Canvas", "class": "GameObject",
      "fields": { "m_Name": "Canvas", "m_IsActive": true,
                  "m_Component": [[224, "Canvas/RectTransform"], [223, "Canvas/Canvas"], [114, "Canvas/GraphicRaycaster"]] } },
    { "name": "Canvas/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Canvas", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1],
                  "m_Children": ["Field/RectTransform"] } },
    { "name": "Canvas/Canvas", "class": "Canvas", "fields": { "m_GameObject": "Canvas", "m_Enabled": 1, "m_RenderMode": 0 } },
    { "name": "Canvas/GraphicRaycaster", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Canvas", "m_Enabled": 1, "m_Script": "GraphicRaycaster/Script",
                  "m_IgnoreReversedGraphics": 1, "m_BlockingObjects": 0, "m_BlockingMask": -1 } },
    { "name": "EventSystem", "class": "GameObject",
      "fields": { "m_Name": "EventSystem", "m_IsActive": true,
                  "m_Component": [[4, "EventSystem/Transform"], [114, "EventSystem/EventSystem"], [114, "EventSystem/TouchInputModule"]] } },
    { "name": "EventSystem/Transform", "class": "Transform",
      "fields": { "m_GameObject": "EventSystem", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "EventSystem/EventSystem", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "EventSystem", "m_Enabled": 1, "m_Script": "EventSystem/Script" } },
    { "name": "EventSystem/TouchInputModule", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "EventSystem", "m_Enabled": 1, "m_Script": "TouchInputModule/Script" } },
    { "name": "Field", "class": "GameObject",
      "fields": { "m_Name": "Field", "m_IsActive": true,
                  "m_Component": [[224, "Field/RectTransform"], [222, "Field/CanvasRenderer"], [114, "Field/Image"], [114, "Field/InputField"]] } },
    { "name": "Field/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Field", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1],
                  "m_Father": "Canvas/RectTransform", "m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5],
                  "m_SizeDelta": [200, 40], "m_Children": ["Field Text/RectTransform"] } },
    { "name": "Field/CanvasRenderer", "class": "CanvasRenderer", "fields": { "m_GameObject": "Field" } },
    { "name": "Field/Image", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Field", "m_Enabled": 1, "m_Script": "Image/Script", "m_Color": [0.9, 0.9, 0.9, 1] } },
    { "name": "Field Text", "class": "GameObject",
      "fields": { "m_Name": "Field Text", "m_IsActive": true,
                  "m_Component": [[224, "Field Text/RectTransform"], [222, "Field Text/CanvasRenderer"], [114, "Field Text/Text"]] } },
    { "name": "Field Text/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Field Text", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1],
                  "m_Father": "Field/RectTransform", "m_AnchorMin": [0.5, 0.5], "m_AnchorMax": [0.5, 0.5],
                  "m_SizeDelta": [180, 30] } },
    { "name": "Field Text/CanvasRenderer", "class": "CanvasRenderer", "fields": { "m_GameObject": "Field Text" } },
    { "name": "Field Text/Text", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Field Text", "m_Enabled": 1, "m_Script": "Text/Script", "m_Color": [0, 0, 0, 1],
                  "m_FontSettings": { "m_Font": { "file": "library/orvan default resources", "object": "Arial.ttf/Font" },
                                      "m_FontSize": 20, "m_Alignment": 3 },
                  "m_Text": "" } },
    { "name": "Field/InputField", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Field", "m_Enabled": 1, "m_Script": "InputField/Script", "m_TargetGraphic": "Field/Image",
                  "m_TextComponent": "Field Text/Text", "m_Text": "" } }
]}
)";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Pixels of the text's rect dark enough to be glyphs.
int GlyphPixels(const fs::path& png) {
    golden::Image frame;
    std::string error;
    EXPECT_TRUE(golden::ReadPNG(png.string(), frame, &error)) << error;
    int count = 0;
    for (int y = kTextRect[1]; y < kTextRect[3]; ++y)
        for (int x = kTextRect[0]; x < kTextRect[2]; ++x) {
            const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
            count += p[0] < 100 && p[1] < 100 && p[2] < 100;
        }
    return count;
}

TEST(UIInputFieldPlayerRun, TheKeyboardsTextReachesTheFieldAndStaysAfterDone) {
    TempFolder folder("ui-input-field-run");
    // The text draws in the built-in font and the canvases with the built-in
    // UI shaders: the level builds both built-in files with it.
    const fs::path data(ORVAN_DATA_SOURCE_DIR);
    fs::copy(data / "Shaders", folder.Path() / "Shaders", fs::copy_options::recursive);
    for (const char* builtin : {"orvan default resources.json", "orvan_builtin_extra.json"})
        folder.Write(std::string("BuiltinResources/") + builtin, ReadFile(data / "BuiltinResources" / builtin));
    folder.Write("mainData.json", FieldLevel());
    folder.Write("build.json", R"({"files": ["mainData.json", "BuiltinResources/orvan default resources.json",
                                  "BuiltinResources/orvan_builtin_extra.json"]})");
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
    ASSERT_EQ(built.status, 0) << built.output;

    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    folder.Write("type.input",
                 "frame 5 touch began id=1 x=160 y=240\nframe 6 touch ended id=1 x=160 y=240\n"
                 "frame 10 keyboard text \"Orvan\"\nframe 15 keyboard done\n");
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --screen 320x480@1 --frames 20 --input " +
                                     Quote((folder.Path() / "type.input").string()) + " --capture " +
                                     Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* complaint : {"Could not produce class", "different serialization layout", "Exception"})
        EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;

    EXPECT_EQ(GlyphPixels(capture / "frame-000009.png"), 0);  // the keyboard is up, nothing typed yet
    const int typed = GlyphPixels(capture / "frame-000012.png");
    EXPECT_GT(typed, 40);
    // After Done, the same text (its edges blend with the field's lighter
    // unselected tint).
    EXPECT_NEAR(GlyphPixels(capture / "frame-000020.png"), typed, typed / 10);
}

}  // namespace
