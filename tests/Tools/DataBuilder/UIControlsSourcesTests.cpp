// UI controls in data sources: every field the controls once stored under
// another name is still read, in the component and in its nested values.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace {

// A level with one UI object carrying the given script component.
std::string ControlLevel(const std::string& className, const std::string& fields) {
    std::string managers = GlobalManagerEntries();
    const std::string from = "[\"OrvanEngine.dll\", \"Showcase.dll\"]";
    managers.replace(managers.find(from), from.size(), "[\"OrvanEngine.dll\", \"UI.dll\"]");
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + R"(,
    { "name": "Control/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": ")" + className + R"(", "m_ClassName": ")" + className +
           R"(", "m_Namespace": "OrvanEngine.UI", "m_AssemblyName": "UI.dll" } },
    { "name": "Control", "class": "GameObject",
      "fields": { "m_Name": "Control", "m_IsActive": true,
                  "m_Component": [[224, "Control/RectTransform"], [222, "Control/CanvasRenderer"], [114, "Control/Script"]] } },
    { "name": "Control/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Control", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Control/CanvasRenderer", "class": "CanvasRenderer", "fields": { "m_GameObject": "Control" } },
    { "name": "Control/Script", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Control", "m_Enabled": 1, "m_Script": "Control/ScriptAsset", )" +
           fields + R"( } }
]}
)";
}

TEST(UIControlsSources, FormerFieldNamesAreRead) {
    const char* const colour = R"({ "r": 0.5, "g": 0.5, "b": 0.5, "a": 1 })";
    struct Case {
        const char* className;
        std::string fields;
    } cases[] = {
        {"Image", R"("m_Frame": null, "m_Type": 1, "m_FillMethod": 2, "m_FillAmount": 0.5, "m_FillOrigin": 3)"},
        {"Button", R"("navigation": { "mode": 4, "selectOnUp": null, "selectOnDown": null, "selectOnLeft": null,
                      "selectOnRight": null }, "transition": 2, "highlightGraphic": null, "onClick": {})"},
        {"Button", R"("m_HighlightGraphic": null, "colors": { "normalColor": )" + std::string(colour) +
                       R"(, "highlightedColor": )" + colour + R"(, "pressedColor": )" + colour +
                       R"(, "disabledColor": )" + colour + R"(, "fadeDuration": 0.25 })"},
        {"Button", R"("m_Colors": { "m_SelectedColor": )" + std::string(colour) + R"( },
                      "spriteState": { "m_SelectedSprite": null, "pressedSprite": null, "disabledSprite": null })"},
        {"Button", R"("m_SpriteState": { "highlightedSprite": null }, "animationTriggers": { "normalTrigger": "N",
                      "m_SelectedTrigger": "H", "pressedTrigger": "P", "disabledTrigger": "D" })"},
        {"Button", R"("m_AnimationTriggers": { "highlightedTrigger": "H" })"},
        {"Text", R"("m_Text": "hi", "m_FontSettings": { "font": null, "fontSize": 20, "fontStyle": 1,
                    "alignment": 4, "richText": 0 })"},
        {"Toggle", R"("m_IsActive": 1, "toggleTransition": 0, "graphic": null)"},
        {"RawImage", R"("m_Tex": null, "m_UVRect": { "x": 0, "y": 0, "width": 0.5, "height": 1 })"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TempFolder folder("ui-former-names");
        WriteSources(folder, {{"mainData.json", ControlLevel(c.className, c.fields)}}, "");
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(built.status, 0) << built.output;
    }
}

// What the reader puts right as it loads is not what the source says: the
// builder names the field instead of storing another value.
TEST(UIControlsSources, ValuesTheReaderBringsIntoRangeAreRefused) {
    struct Case {
        const char* className;
        std::string fields;
        const char* field;
    } cases[] = {
        {"Image", R"("m_FillMethod": 1, "m_FillOrigin": 3)", "m_FillOrigin"},
        {"Image", R"("m_FillAmount": 1.5)", "m_FillAmount"},
        {"Text", R"("m_FontSettings": { "m_FontSize": 500 })", "m_FontSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TempFolder folder("ui-load-clamp");
        WriteSources(folder, {{"mainData.json", ControlLevel(c.className, c.fields)}}, "");
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(built.status, 1) << built.output;
        EXPECT_NE(built.output.find("does not keep its fields as given"), std::string::npos) << built.output;
        EXPECT_NE(built.output.find(c.field), std::string::npos) << built.output;
    }
}

TEST(UIControlsSources, ANameNoFieldHadIsRefusedInsideNestedValues) {
    TempFolder folder("ui-unknown-name");
    WriteSources(folder, {{"mainData.json", ControlLevel("Button", R"("m_Colors": { "selectedColour": 1 })")}}, "");
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("selectedColour"), std::string::npos) << built.output;
}

}  // namespace
