// The run summary: the input's account, the script entries through the
// script API, and the file written once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Classes/RunSummary.h"
#include "Platform/Host/InputScript.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "ScriptAPI/OrvanEngineImage.h"
#include "ScriptAPI/RunSummary.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

using OrvanEngine::RunSummary;
using Json = nlohmann::json;

class RunSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunSummaryForTesting();
        OrvanEngine::RegisterImage_OrvanEngine();
        RegisterRunSummaryBindings();
    }
    void TearDown() override { ResetRunSummaryForTesting(); }
    Json Summary(int status = 0, int64_t frames = 0) { return Json::parse(RunSummaryText(status, frames)); }
};

host::InputEvent Line(const char* text, int line) {
    host::InputEvent e;
    std::string error;
    EXPECT_EQ(host::ParseInputLine(text, e, &error), host::InputLineResult::Event) << error;
    e.line = line;
    e.source = text;
    return e;
}

TEST_F(RunSummaryTest, ScriptEntriesSetAddAndAppendUnderTheirKeysOnlyWhileASummaryIsWritten) {
    // Without a summary path nothing is kept, and the scripts are told so.
    EXPECT_FALSE(RunSummary::get_isRecording());
    RunSummary::Set(sr::Str("dropped"), 1);
    RunSummary::Add(sr::Str("dropped"), 1);
    RunSummary::Append(sr::Str("dropped list"), sr::Str("x"));
    EXPECT_EQ(Summary()["entries"], Json::object());

    classestest::TempFolder folder;
    SetRunSummaryPath(folder.file("summary.json"));
    EXPECT_TRUE(RunSummary::get_isRecording());
    RunSummary::Set(sr::Str("scene"), sr::Str("Menu"));
    RunSummary::Set(sr::Str("scene"), sr::Str("Track"));  // replaced
    RunSummary::Set(sr::Str("speed"), 2.5);
    RunSummary::Add(sr::Str("coins"), 3);
    RunSummary::Add(sr::Str("coins"), 4);
    RunSummary::Add(sr::Str("scene"), 1);  // a text under the key counts as nothing
    RunSummary::Append(sr::Str("events"), sr::Str("jump"));
    RunSummary::Append(sr::Str("events"), 7);
    RunSummary::Set(sr::Str("empty"), nullptr);
    const Json entries = Summary()["entries"];
    EXPECT_EQ(entries, Json::parse(R"({"scene": 1, "speed": 2.5, "coins": 7, "events": ["jump", 7], "empty": ""})"));
    bool refused = false;
    try {
        RunSummary::Add(nullptr, 1);
    } catch (const sr::Error<System::ArgumentNullException>&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
}

// Long appended texts (a menu layout is several kilobytes) wait in a file
// of their own until the summary is written: they come back whole, in
// their places among the short ones and the numbers, however often the
// text is made, and the file leaves nothing beside the summary.
TEST_F(RunSummaryTest, LongAppendedTextsComeBackWholeInTheirPlacesAndLeaveNoFileBehind) {
    classestest::TempFolder folder;
    SetRunSummaryPath(folder.file("summary.json"));
    std::string layout = "frame 10";
    while (layout.size() < 5000) layout += "\nHome/Play|PLAY|10 20 30 40|0 0";
    const std::string edge(255, 'a'), over(256, 'b');
    RunSummary::Append(sr::Str("label layout"), sr::Str(layout));
    RunSummary::Append(sr::Str("label layout"), sr::Str("short"));
    RunSummary::Append(sr::Str("label layout"), 3);
    RunSummary::Append(sr::Str("label layout"), sr::Str(edge));
    RunSummary::Append(sr::Str("label layout"), sr::Str(over));
    RunSummary::Append(sr::Str("other"), sr::Str(layout + "!"));
    RunSummary::Set(sr::Str("long set"), sr::Str(over));
    const Json expected = Json::parse(Json{{"label layout", {layout, "short", 3, edge, over}},
                                           {"other", {layout + "!"}},
                                           {"long set", over}}
                                          .dump());
    EXPECT_EQ(classestest::SortedNames(folder.path()), std::vector<std::string>{});
    EXPECT_EQ(Summary()["entries"], expected);
    EXPECT_EQ(Summary()["entries"], expected);  // made again, the same
    ASSERT_TRUE(WriteRunSummary(0, 1));
    EXPECT_EQ(Json::parse(classestest::ReadText(folder.file("summary.json")))["entries"], expected);
    EXPECT_EQ(classestest::SortedNames(folder.path()), std::vector<std::string>{"summary.json"});
}

TEST_F(RunSummaryTest, InputLinesCarryTheirFramesTapsTheirPointAndWaitsWhenTheyEnded) {
    host::InputEvent tap = Line("frame 1 tap-object Cube", 2);
    tap.x = 120;
    tap.y = 300;
    const host::InputEvent wait = Line("frame 1 wait-object Cube 30", 1);
    RunSummaryNoteInputLine(wait, 1);
    RunSummaryNoteInputLine(wait, 9);
    RunSummaryNoteInputLine(tap, 10);
    RunSummaryNoteStop(3, "wait-object: no active object named \"Boss\" after 5 frames (line 3)");
    const Json summary = Summary(3, 14);
    EXPECT_EQ(summary["status"], 3);
    EXPECT_EQ(summary["stopped"], "wait-object: no active object named \"Boss\" after 5 frames (line 3)");
    EXPECT_EQ(summary["framesPresented"], 14);
    EXPECT_EQ(summary["input"], Json::parse(R"([
        {"line": 1, "text": "frame 1 wait-object Cube 30", "frame": 1, "found": 9},
        {"line": 2, "text": "frame 1 tap-object Cube", "frame": 10, "x": 120.0, "y": 300.0}])"));
    EXPECT_EQ(RunSummaryStopStatus(), 3);
}

TEST_F(RunSummaryTest, AScriptStopsOnlyARunWithASummaryAndTheFirstReasonStays) {
    RunSummary::Stop(sr::Str("Flow.Wait: nothing came"));
    EXPECT_EQ(RunSummaryStopStatus(), 0);  // a played game goes on
    classestest::TempFolder folder;
    SetRunSummaryPath(folder.file("summary.json"));
    RunSummary::Stop(sr::Str("Flow.Wait: nothing came"));
    RunSummary::Stop(sr::Str("Flow.Other: later"));
    EXPECT_EQ(RunSummaryStopStatus(), 3);
    EXPECT_EQ(Summary(3)["stopped"], "Flow.Wait: nothing came");
}

// A script exception before the boot's first quiet frame makes the run an
// error (unless the input stopped it first); one after it does not.
TEST_F(RunSummaryTest, AScriptExceptionDuringTheBootIsAnErrorStatus) {
    InstallBootExceptionWatch();
    EXPECT_EQ(RunSummaryEndStatus(), 0);
    CallLogListeners(kLogTypeError, "%s\n\n", "an error is no exception");
    CallLogListeners(kLogTypeException, "%s\n\n", "NullReferenceException: boot\n  at Game.Boot.Start ()");
    EXPECT_EQ(RunSummaryEndStatus(), 1);
    RunSummaryNoteFramePresented();  // nothing is loading: the boot is over
    CallLogListeners(kLogTypeException, "%s\n\n", "InvalidOperationException: later");
    const Json summary = Summary(RunSummaryEndStatus());
    EXPECT_EQ(summary["status"], 1);
    EXPECT_EQ(summary["bootExceptions"], Json::array({"NullReferenceException: boot"}));
    EXPECT_EQ(summary["bootExceptionCount"], 1);
    RunSummaryNoteStop(3, "the input stopped");
    EXPECT_EQ(RunSummaryEndStatus(), 3);

    ResetRunSummaryForTesting();
    RunSummaryNoteFramePresented();
    CallLogListeners(kLogTypeException, "%s\n\n", "InvalidOperationException: after the boot");
    EXPECT_EQ(RunSummaryEndStatus(), 0);
    EXPECT_FALSE(Summary().contains("bootExceptions"));
}

TEST_F(RunSummaryTest, TheFileIsWrittenOnceAndNotWithoutAPath) {
    classestest::TempFolder folder;
    EXPECT_TRUE(WriteRunSummary(0, 5));  // no path: nothing to do
    SetRunSummaryPath(folder.file("summary.json"));
    RunSummary::Set(sr::Str("a"), 1);
    ASSERT_TRUE(WriteRunSummary(0, 5));
    RunSummary::Set(sr::Str("a"), 2);
    EXPECT_TRUE(WriteRunSummary(1, 6));
    const Json written = Json::parse(classestest::ReadText(folder.file("summary.json")));
    EXPECT_EQ(written["framesPresented"], 5);
    EXPECT_EQ(written["entries"]["a"], 1);
    EXPECT_EQ(classestest::ReadText(folder.file("summary.json.partial")), "");

    ResetRunSummaryForTesting();
    SetRunSummaryPath(folder.file("missing/summary.json"));
    EXPECT_FALSE(WriteRunSummary(0, 1));
}

}  // namespace
