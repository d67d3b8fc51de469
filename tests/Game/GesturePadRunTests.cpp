// The gesture library in a level the player runs: a pad with a box
// collider in front of the camera carries a touch gesture manager, the
// tap, hold, swipe, slice and line gestures and the message logger;
// scripted touches on it write their gesture messages to the log, and
// every straight stroke is drawn a Minus.
#include <gtest/gtest.h>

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
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote((folder.Path() / "bundle").string()) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --frames 160 --screen 320x240@1 --input " +
                                     Quote((folder.Path() / "pad.input").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // Each log line shows once for every copy of the engine's start line.
    const size_t copies = Count(run.output, "Initialize engine version");
    ASSERT_GE(copies, 1u) << run.output;
    auto logged = [&](const std::string& text) { return Count(run.output, text) / copies; };
    // The tap, and the hold's release where it pressed: two taps.
    EXPECT_EQ(logged("Gesture tap: required taps 0"), 2u) << run.output;
    EXPECT_EQ(logged("Gesture long press: hold duration 1.5"), 1u) << run.output;
    // Three swipes right, each with its direction steps and its end.
    EXPECT_EQ(logged("Gesture swipe: Right (160, 120) (280, 120)"), 1u) << run.output;
    EXPECT_EQ(logged("Gesture swipe: Right (40, 120) (280, 120)"), 1u) << run.output;
    EXPECT_EQ(logged("Gesture swipe: Right (40, 120) (160, 120)"), 1u) << run.output;
    EXPECT_EQ(logged("Gesture swipe ended: "), 3u) << run.output;
    EXPECT_GE(logged("Gesture swipe direction: "), 3u) << run.output;
    // The swipe from the centre left the pad and the first stroke crossed
    // it: two slices; the stroke that ends on the pad is none.
    EXPECT_EQ(logged("Gesture slice: Right"), 2u) << run.output;
    // Each of the three straight strokes is a Minus; the tap and the hold
    // draw nothing.
    EXPECT_EQ(logged("Gesture line recognized: Minus"), 3u) << run.output;
    EXPECT_EQ(logged("Gesture line failed"), 0u) << run.output;
}

}  // namespace
}  // namespace gesturepadtest
