// The kit's data set played with scripted touches (the button named by its
// name or the end of its path): the UI camera's touch input finds the
// button by its collider, and the button's callback (a probe
// of the game image, by name) counts the click in the run summary.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilderTestSupport.h"
#include "tests/Kits/Panelkit/PanelkitDataSet.h"

using namespace databuilder_test;

namespace {

TEST(PanelButtonRun, ATapOnTheButtonRunsItsCallbackOnceAndATapBesideItNone) {
    TempFolder folder("panelkit-button");
    const fs::path bundle = folder.Path() / "bundle";
    const RunResult built = panelkittest::BuildPanelkitDataSet(bundle);
    ASSERT_EQ(built.status, 0) << built.output;
    struct Case {
        const char* name;
        const char* input;
        bool clicks;
        int status = 0;
    } cases[] = {
        {"on-button", "frame 5 tap-object Button\n", true},
        // By the end of its path, its top or not; a path it does not end
        // names nothing, and the input stops.
        {"by-path", "frame 5 tap-object \"UI Root/Panel/Button\"\n", true},
        {"by-short-path", "frame 5 tap-object Panel/Button\n", true},
        {"by-other-path", "frame 5 tap-object Frame/Button\n", false, 3},
        // The middle of the screen: the frame sprite, which has no collider.
        {"beside", "frame 5 tap 160 120\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = std::string(c.name) + ".input", summary = std::string(c.name) + ".json";
        folder.Write(input, c.input);
        const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                         Quote((folder.Path() / "home").string()) +
                                         " --screen 320x240@1 --frames 10 --input " +
                                         Quote((folder.Path() / input).string()) + " --summary " +
                                         Quote((folder.Path() / summary).string()));
        ASSERT_EQ(run.status, c.status) << run.output;
        EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
        const std::string text = ReadText(folder.Path() / summary);
        if (c.clicks) {
            EXPECT_NE(text.find("\"clicks\": 1.0"), std::string::npos) << text;
            EXPECT_NE(text.find("\"clicks from\": [\n      \"Button\"\n    ]"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("\"clicks\""), std::string::npos) << text;
        }
    }
}

}  // namespace
