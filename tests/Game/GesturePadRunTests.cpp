// The gesture library in a level the player runs: a pad with a box
// collider in front of the camera carries a touch gesture manager, the
// tap, hold, swipe, slice and line gestures and the message logger;
// scripted touches on it write their gesture messages to the log, and
// every straight stroke is drawn a Minus. The showcase's own pad is played
// with its input script from the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gesturepadtest {
namespace {

using namespace databuilder_test;

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// How often a text was logged: each log line shows once for every copy of
// the engine's start line in the player's output.
struct PadLog {
    explicit PadLog(const std::string& output) : text(output), copies(Count(output, "Initialize engine version")) {}
    size_t operator()(const std::string& line) const { return copies == 0 ? 0 : Count(text, line) / copies; }
    const std::string& text;
    const size_t copies;
};

// The player on a data folder (the parent of its Data) with an input script.
RunResult PlayPad(const std::filesystem::path& bundle, const std::filesystem::path& home, const std::string& options,
                  const std::filesystem::path& input) {
    return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                      Quote(home.string()) + " " + options + " --input " + Quote(input.string()));
}

struct PadLine {
    const char* text;
    size_t times;
};

// A clean exit, no exception, and each text logged as often as given.
void ExpectPadLog(const RunResult& run, std::initializer_list<PadLine> lines) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // Whichever of the pad's components wakes first, the recognizers share
    // the pad's one manager and never try to add another.
    EXPECT_EQ(run.output.find("Can't add component"), std::string::npos) << run.output;
    const PadLog logged(run.output);
    ASSERT_GE(logged.copies, 1u) << run.output;
    for (const PadLine& line : lines) EXPECT_EQ(logged(line.text), line.times) << line.text << "\n" << run.output;
}

// Each component with the fields it sets.
const struct {
    const char* name;
    const char* fields;
} kComponents[] = {
    {"TouchGestureManager", ""}, {"TapGesture", ""},   {"LongPressGesture", ""},
    {"SwipeGesture", ""},        {"SliceGesture", ""}, {"LineGesture", R"(, "candidateIds": [20])"},
    {"GestureMessageLogger", ""},
};

// A camera ten units before the pad, whose 4 x 4 box fills the middle of
// the screen (about 80 pixels of the 240 high).
std::string PadLevel() {
    std::string text, components, behaviours;
    for (const auto& [name, fields] : kComponents) {
        text += std::string(R"(,
    { "name": ")") + name + R"(/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": ")" + name + R"(", "m_ClassName": ")" + name +
                R"(", "m_Namespace": "", "m_AssemblyName": "Game.dll" } })";
        components += std::string(R"(, [114, "GesturePad/)") + name + R"("])";
        behaviours += std::string(R"(,
    { "name": "GesturePad/)") + name + R"(", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "GesturePad", "m_Enabled": 1, "m_Script": ")" + name + R"(/ScriptAsset")" + fields + R"( } })";
    }
    return text + R"(,
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_IsActive": true, "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]] } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.1, "g": 0.1, "b": 0.3, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "GesturePad", "class": "GameObject",
      "fields": { "m_Name": "GesturePad", "m_IsActive": true,
                  "m_Component": [[4, "GesturePad/Transform"], [65, "GesturePad/BoxCollider"])" +
           components + R"(] } },
    { "name": "GesturePad/Transform", "class": "Transform",
      "fields": { "m_GameObject": "GesturePad", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "GesturePad/BoxCollider", "class": "BoxCollider",
      "fields": { "m_GameObject": "GesturePad", "m_Enabled": 1, "m_Size": [4, 4, 1], "m_Center": [0, 0, 0] } })" +
           behaviours;
}

TEST(GesturePadRun, ATapAHoldASwipeASliceAndAMinusOnThePadAreLogged) {
    TempFolder folder("gesture-pad");
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
    folder.Write("mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + managers + PadLevel() + "\n]}\n");
    folder.Write("build.json", "{\"files\": [\"mainData.json\"]}\n");
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    // Points from the top left; the pad's centre is the screen's (160, 120).
    std::string input =
        "frame 10 tap 160 120\n"
        "frame 20 touch began id=2 x=160 y=120\n"
        "frame 70 touch ended id=2 x=160 y=120\n"
        "frame 80 swipe right 4\n"
        "frame 100 touch began id=3 x=40 y=120\n";
    // A stroke from beside the pad across it, and one from beside it that
    // ends on it.
    auto stroke = [&input](int id, int frame, int toX) {
        input += "frame " + std::to_string(frame) + " touch began id=" + std::to_string(id) + " x=40 y=120\n";
        int x = 40, f = frame;
        while (x < toX) {
            x += 20;
            input += "frame " + std::to_string(++f) + " touch moved id=" + std::to_string(id) + " x=" +
                     std::to_string(x) + " y=120\n";
        }
        input += "frame " + std::to_string(f + 1) + " touch ended id=" + std::to_string(id) + " x=" + std::to_string(x) +
                 " y=120\n";
    };
    stroke(3, 100, 280);
    stroke(4, 130, 160);
    folder.Write("pad.input", input);
    const RunResult run = PlayPad(folder.Path() / "bundle", folder.Path() / "home", "--frames 160 --screen 320x240@1",
                                  folder.Path() / "pad.input");
    ExpectPadLog(run, {
                          // The tap, and the hold's release where it pressed: two taps.
                          {"Gesture tap: required taps 0", 2},
                          {"Gesture long press: hold duration 1.5", 1},
                          // Three swipes right, each with its direction steps and its end.
                          {"Gesture swipe: Right (160, 120) (280, 120)", 1},
                          {"Gesture swipe: Right (40, 120) (280, 120)", 1},
                          {"Gesture swipe: Right (40, 120) (160, 120)", 1},
                          {"Gesture swipe ended: ", 3},
                          // The swipe from the centre left the pad and the first stroke
                          // crossed it: two slices; the stroke that ends on the pad is none.
                          {"Gesture slice: Right", 2},
                          // Each of the three straight strokes is a Minus; the tap and the
                          // hold draw nothing.
                          {"Gesture line recognized: Minus", 3},
                          {"Gesture line failed", 0},
                      });
    EXPECT_GE(PadLog(run.output)("Gesture swipe direction: "), 3u) << run.output;
    // The recognizers hear each stroke's end in the order the data lists
    // them: the swipe, the slice, then the line.
    std::string order;
    for (size_t at = 0; at < run.output.size();) {
        const size_t end = std::min(run.output.find('\n', at), run.output.size());
        const std::string line = run.output.substr(at, end - at);
        const char kind = line.find("Gesture swipe: ") != std::string::npos               ? 'W'
                          : line.find("Gesture slice: ") != std::string::npos             ? 'S'
                          : line.find("Gesture line recognized: ") != std::string::npos   ? 'L'
                                                                                          : 0;
        if (kind && (order.empty() || order.back() != kind)) order += kind;
        at = end + 1;
    }
    ASSERT_FALSE(order.empty());
    std::string expected;
    while (expected.size() < order.size()) expected += "WSLWSLWL";
    EXPECT_EQ(order, expected) << run.output;
}

// The showcase level's "GesturePad" with Data/Input/gestures.input on the
// player's default screen (375 x 667 points at scale 2, so the swipe's 120
// points from the centre are 240 pixels): a tap, a hold of 50 frames, whose
// release where it pressed is a tap too, and a swipe right off the pad.
TEST(GesturePadRun, TheShowcasePadLogsItsScriptedTapHoldAndSwipe) {
    TempFolder folder("gesture-pad-showcase");
    const RunResult run = PlayPad(ORVAN_BUNDLE_DIR, folder.Path() / "home", "--frames 100",
                                  std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Input" / "gestures.input");
    ExpectPadLog(run, {
                          {"Gesture tap: required taps 0", 2},
                          {"Gesture long press: hold duration 1.5", 1},
                          {"Gesture swipe: Right (375, 667) (615, 667)", 1},
                          {"Gesture swipe ended: (615, 667)", 1},
                          {"Gesture line recognized: Minus", 1},
                          {"Gesture line failed", 0},
                      });
}

}  // namespace
}  // namespace gesturepadtest
