// Layout groups, fitters and the canvas scaler in data sources: their
// script fields, the padding as an offset of four numbers, and the former
// name of the child alignment.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace {

std::string LayoutLevel(const std::string& className, const std::string& fields) {
    std::string managers = GlobalManagerEntries();
    const std::string from = "[\"OrvanEngine.dll\", \"Showcase.dll\"]";
    managers.replace(managers.find(from), from.size(), "[\"OrvanEngine.dll\", \"UI.dll\"]");
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + R"(,
    { "name": "Layout/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": ")" + className + R"(", "m_ClassName": ")" + className +
           R"(", "m_Namespace": "OrvanEngine.UI", "m_AssemblyName": "UI.dll" } },
    { "name": "Layout", "class": "GameObject",
      "fields": { "m_Name": "Layout", "m_IsActive": true,
                  "m_Component": [[224, "Layout/RectTransform"], [223, "Layout/Canvas"], [114, "Layout/Script"]] } },
    { "name": "Layout/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Layout", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Layout/Canvas", "class": "Canvas", "fields": { "m_GameObject": "Layout", "m_Enabled": 1 } },
    { "name": "Layout/Script", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Layout", "m_Enabled": 1, "m_Script": "Layout/ScriptAsset", )" +
           fields + R"( } }
]}
)";
}

TEST(UILayoutSources, TheLayoutComponentsFieldsAreRead) {
    struct Case {
        const char* className;
        const char* fields;
    } cases[] = {
        {"HorizontalLayoutGroup", R"("m_Padding": { "m_Left": 10, "m_Right": 10, "m_Top": 2, "m_Bottom": 0 },
                                     "m_ChildAlignment": 4, "m_Spacing": 5, "m_ChildForceExpandWidth": 0,
                                     "m_ChildForceExpandHeight": 1)"},
        {"VerticalLayoutGroup", R"("m_Alignment": 1, "m_Spacing": 8)"},
        {"GridLayoutGroup", R"("m_StartCorner": 3, "m_StartAxis": 1, "m_CellSize": [40, 30], "m_Spacing": [2, 2],
                               "m_Constraint": 1, "m_ConstraintCount": 3)"},
        {"ContentSizeFitter", R"("m_HorizontalFit": 2, "m_VerticalFit": 1)"},
        {"AspectRatioFitter", R"("m_AspectMode": 3, "m_AspectRatio": 1.5)"},
        {"CanvasScaler", R"("m_UiScaleMode": 1, "m_ReferencePixelsPerUnit": 100, "m_ScaleFactor": 1,
                            "m_ReferenceResolution": [320, 480], "m_ScreenMatchMode": 0, "m_MatchWidthOrHeight": 0.5,
                            "m_PhysicalUnit": 3, "m_FallbackScreenDPI": 96, "m_DefaultSpriteDPI": 96,
                            "m_DynamicPixelsPerUnit": 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        TempFolder folder("ui-layout-fields");
        WriteSources(folder, {{"mainData.json", LayoutLevel(c.className, c.fields)}}, "");
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(built.status, 0) << built.output;
    }
}

// The stored fields in declaration order, the groups' base fields first.
TEST(UILayoutSources, TheBuilderDescribesTheStoredFieldsInOrder) {
    const char* const base = "\nm_Padding: RectOffset\n  m_Left: int\n  m_Right: int\n  m_Top: int\n  m_Bottom: int\n"
                             "m_ChildAlignment: int\n";
    const std::pair<const char*, std::string> rows[] = {
        {"OrvanEngine.UI.VerticalLayoutGroup",
         std::string(base) + "m_Spacing: float\nm_ChildForceExpandWidth: UInt8\nm_ChildForceExpandHeight: UInt8\n"},
        {"OrvanEngine.UI.GridLayoutGroup",
         std::string(base) + "m_StartCorner: int\nm_StartAxis: int\nm_CellSize: Vector2f\n  x: float\n  y: float\n"
                             "m_Spacing: Vector2f\n  x: float\n  y: float\nm_Constraint: int\nm_ConstraintCount: int\n"},
        {"OrvanEngine.UI.ContentSizeFitter", "\nm_HorizontalFit: int\nm_VerticalFit: int\n"},
        {"OrvanEngine.UI.AspectRatioFitter", "\nm_AspectMode: int\nm_AspectRatio: float\n"},
        {"OrvanEngine.UI.CanvasScaler",
         "\nm_UiScaleMode: int\nm_ReferencePixelsPerUnit: float\nm_ScaleFactor: float\n"
         "m_ReferenceResolution: Vector2f\n  x: float\n  y: float\nm_ScreenMatchMode: int\n"
         "m_MatchWidthOrHeight: float\nm_PhysicalUnit: int\nm_FallbackScreenDPI: float\nm_DefaultSpriteDPI: float\n"
         "m_DynamicPixelsPerUnit: float\n"},
    };
    for (const auto& [name, fields] : rows) {
        SCOPED_TRACE(name);
        const RunResult run = RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --describe " + name);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(fields), std::string::npos) << run.output;
    }
}

TEST(UILayoutSources, APaddingWithoutItsFourNumbersIsRefused) {
    TempFolder folder("ui-layout-padding");
    WriteSources(folder, {{"mainData.json", LayoutLevel("VerticalLayoutGroup", R"("m_Padding": { "m_Middle": 3 })")}},
                 "");
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("m_Middle"), std::string::npos) << built.output;
}

}  // namespace
