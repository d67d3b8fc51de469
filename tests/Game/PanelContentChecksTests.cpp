// The builder refuses a panel that never gets ready yet holds colliders,
// at the panel's line.
#include <gtest/gtest.h>

#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace panelcontentchecks {
namespace {

using namespace databuilder_test;

// A UI panel "Menu" with a button below it, the button's collider inactive
// when asked; the panel on the line marked "PANEL" animates "Menu".
std::string MainData(bool blockWhileAnimating, bool collider) {
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Panelkit.dll\", \"Game.dll\"");
    const std::string button =
        collider ? R"({ "gameObject": "Button", "fields": { "m_IsActive": false },
            "components": [{ "class": "BoxCollider", "fields": { "m_Size": [200, 72, 1] } }] })"
                 : R"({ "gameObject": "Label" })";
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + R"(,
{ "gameObject": "Pause",
  "components": [
    { "script": "AnimatedPanel", "fields": { "key": "Pause", "panelObject": "Pause/Menu", "blockWhileAnimating": )" +
           (blockWhileAnimating ? "1" : "0") + R"( } }],
  "children": [
    { "gameObject": "Menu", "components": [{ "script": "UIPanel" }],
      "children": [)" +
           button + R"(] }] }
]}
)";
}

TEST(PanelContentChecks, APanelThatNeverGetsReadyIsRefusedWhenItsUiPanelHoldsColliders) {
    struct Case {
        bool blockWhileAnimating, collider, refused;
    };
    const Case cases[] = {{true, true, false}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        TempFolder folder("panel-checks");
        const std::string mainData = MainData(c.blockWhileAnimating, c.collider);
        WriteSources(folder, {{"mainData.json", mainData}});
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        const std::string what = std::to_string(c.blockWhileAnimating) + std::to_string(c.collider);
        if (!c.refused) {
            EXPECT_EQ(built.status, 0) << what << "\n" << built.output;
            continue;
        }
        EXPECT_EQ(built.status, 1) << what << "\n" << built.output;
        int line = 1;
        for (size_t i = 0; i < mainData.find("\"script\": \"AnimatedPanel\""); ++i) line += mainData[i] == '\n';
        const std::string expected = "mainData.json:" + std::to_string(line) +
                                     ": the check \"panel colliders\" refuses \"Pause/AnimatedPanel\" of mainData: "
                                     "an AnimatedPanel that does not block while animating never gets ready, yet the "
                                     "UI panel 'Menu' holds 1 collider it would keep off";
        EXPECT_NE(built.output.find(expected), std::string::npos) << "wanted " << expected << "\n" << built.output;
        EXPECT_FALSE(fs::exists(folder.Path() / "out"));
    }
}

}  // namespace
}  // namespace panelcontentchecks
