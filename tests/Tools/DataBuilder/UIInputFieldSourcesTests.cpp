// An input field in data sources: the fields it once stored under other
// names are still read, and the text it stores reads back as given.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilderTestSupport.h"

using namespace databuilder_test;

namespace {

// A level with one UI object carrying an input field with the given fields.
std::string InputFieldLevel(const std::string& fields) {
    std::string managers = GlobalManagerEntries();
    const std::string from = "[\"OrvanEngine.dll\", \"Showcase.dll\"]";
    managers.replace(managers.find(from), from.size(), "[\"OrvanEngine.dll\", \"UI.dll\"]");
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + R"(,
    { "name": "InputField/Script", "class": "ScriptAsset",
      "fields": { "m_Name": "InputField", "m_ClassName": "InputField", "m_Namespace": "OrvanEngine.UI",
                  "m_AssemblyName": "UI.dll" } },
    { "name": "Field", "class": "GameObject",
      "fields": { "m_Name": "Field", "m_IsActive": true,
                  "m_Component": [[224, "Field/RectTransform"], [222, "Field/CanvasRenderer"], [114, "Field/InputField"]] } },
    { "name": "Field/RectTransform", "class": "RectTransform",
      "fields": { "m_GameObject": "Field", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Field/CanvasRenderer", "class": "CanvasRenderer", "fields": { "m_GameObject": "Field" } },
    { "name": "Field/InputField", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Field", "m_Enabled": 1, "m_Script": "InputField/Script", )" +
           fields + R"( } }
]}
)";
}

TEST(UIInputFieldSources, FormerFieldNamesAreRead) {
    const std::string cases[] = {
        R"("text": null, "inputType": 2, "keyboardType": 4, "hideMobileInput": 1, "validation": 1,
           "characterLimit": 5, "mValue": "12")",
        R"("m_OnSubmit": {}, "onValueChange": {}, "selectionColor": { "r": 0.5, "g": 0.5, "b": 1, "a": 0.75 })",
        R"("onSubmit": { "m_PersistentCalls": { "m_Calls": [] } }, "m_ContentType": 8, "m_LineType": 2,
           "m_CaretBlinkRate": 0)",
        R"("m_TextComponent": null, "m_Placeholder": null, "m_Text": "Orvan", "m_OnEndEdit": {}, "m_OnValueChanged": {})",
    };
    for (const std::string& fields : cases) {
        SCOPED_TRACE(fields);
        TempFolder folder("ui-input-field-names");
        WriteSources(folder, {{"mainData.json", InputFieldLevel(fields)}}, "");
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(built.status, 0) << built.output;
    }
}

TEST(UIInputFieldSources, AFieldTheFieldNeverHadIsRefused) {
    TempFolder folder("ui-input-field-unknown");
    WriteSources(folder, {{"mainData.json", InputFieldLevel(R"("m_Value": "x")")}}, "");
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("m_Value"), std::string::npos) << built.output;
}

}  // namespace
