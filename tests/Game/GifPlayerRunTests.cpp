// The GIF player in levels the player runs: the showcase's quad plays the
// three-colour picture from the streaming assets, its captured frames
// changing colour in turn; a file that is no GIF ends with nothing to play
// and a missing one with the load-failed error; the load panel's button
// loads the typed name and fits the object to the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "tests/Runtime/Camera/GoldenImage.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gifruntest {
namespace {

using namespace databuilder_test;

// The runs whose file loads end on the loading thread within a fixed count
// of frames draw every frame, as a drawn run is paced: undrawn frames pass
// faster than the thread's reads (the tests' players draw only what they
// capture otherwise).
const char* const kDrawnPace = " --draw all";

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The channel that dominates a pixel: 'r', 'g', 'b', or '-' for none.
char Dominant(const golden::Image& frame, int x, int y) {
    const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
    for (int c = 0; c < 3; ++c)
        if (p[c] > 120 && p[(c + 1) % 3] < 40 && p[(c + 2) % 3] < 40) return "rgb"[c];
    return '-';
}

TEST(GifPlayerRun, TheShowcaseQuadShowsTheFramesColoursInTurnForTheirEqualTimes) {
    TempFolder folder("gif-showcase");
    const fs::path capture = folder.Path() / "capture";
    fs::create_directories(capture);
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(ORVAN_BUNDLE_DIR) + " --home " +
                                     Quote((folder.Path() / "home").string()) +
                                     " --frames 90 --screen 320x240@1 --capture " + Quote(capture.string()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* complaint : {"GifPlayer:", "GIF", "LZW"})
        EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;

    // Data/mainData.json: the quad sits in the sky at the right, around
    // pixel (303, 145) from the top left.
    std::string colours;
    for (int n = 1; n <= 90; ++n) {
        golden::Image frame;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", n);
        ASSERT_TRUE(golden::ReadPNG((capture / name).string(), frame)) << name;
        colours += Dominant(frame, 303, 145);
    }
    // Runs of one colour: red, green, blue, red ... once the picture shows.
    std::vector<std::pair<char, int>> runs;
    for (char c : colours) {
        if (!runs.empty() && runs.back().first == c) {
            ++runs.back().second;
        } else {
            runs.push_back({c, 1});
        }
    }
    if (!runs.empty() && runs.front().first == '-') runs.erase(runs.begin());  // before the load
    ASSERT_GE(runs.size(), 4u) << colours;
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].first, "rgb"[i % 3]) << colours;
    // Every whole run lasts the same half second.
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i].second, runs[1].second, 1) << colours;
    // The aspect fitter made the 0.5 x 0.8 quad square: the picture ends
    // above and below at the same distance from its centre as left and right.
    golden::Image frame;
    ASSERT_TRUE(golden::ReadPNG((capture / "frame-000010.png").string(), frame));
    int left = 303, right = 303, top = 145, bottom = 145;
    const char centre = Dominant(frame, 303, 145);
    while (left > 0 && Dominant(frame, left - 1, 145) == centre) --left;
    while (right < frame.width - 1 && Dominant(frame, right + 1, 145) == centre) ++right;
    while (top > 0 && Dominant(frame, 303, top - 1) == centre) --top;
    while (bottom < frame.height - 1 && Dominant(frame, 303, bottom + 1) == centre) ++bottom;
    EXPECT_NEAR(right - left, bottom - top, 2) << left << " " << right << " " << top << " " << bottom;
}

// A script asset of "Game.dll" and an object holding a player that spins
// while it loads, with a child one unit along its x axis whose traced
// position shows the turn.
std::string PlayerObject(const std::string& object, const std::string& fileName, bool withAsset) {
    std::string text;
    if (withAsset)
        text += R"(,
    { "name": "GifPlayer/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "GifPlayer", "m_ClassName": "GifPlayer", "m_Namespace": "", "m_AssemblyName": "Game.dll" } })";
    const std::string marker = object + "Marker";
    return text + R"(,
    { "name": ")" + object + R"(", "class": "GameObject",
      "fields": { "m_Name": ")" + object + R"(", "m_IsActive": true, "m_Component": [[4, ")" + object +
           R"(/Transform"], [114, ")" + object + R"(/GifPlayer"]] } },
    { "name": ")" + object + R"(/Transform", "class": "Transform",
      "fields": { "m_GameObject": ")" + object + R"(", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1],
                  "m_Children": [")" + marker + R"(/Transform"] } },
    { "name": ")" + object + R"(/GifPlayer", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": ")" + object + R"(", "m_Enabled": 1, "m_Script": "GifPlayer/ScriptAsset",
                  "loadOnStart": 1, "spinWhileLoading": 1, "fileName": ")" + fileName + R"(" } },
    { "name": ")" + marker + R"(", "class": "GameObject",
      "fields": { "m_Name": ")" + marker + R"(", "m_IsActive": true, "m_Component": [[4, ")" + marker + R"(/Transform"]] } },
    { "name": ")" + marker + R"(/Transform", "class": "Transform",
      "fields": { "m_GameObject": ")" + marker + R"(", "m_LocalPosition": [1, 0, 0], "m_LocalRotation": [0, 0, 0, 1],
                  "m_LocalScale": [1, 1, 1], "m_Father": ")" + object + R"(/Transform" } })";
}

// The traced y of an object in each frame.
std::vector<double> TracedY(const std::string& output, const std::string& name) {
    std::vector<double> ys;
    const std::regex line("trace frame=\\d+ time=[0-9.]+ name=" + name + " pos=[-0-9.]+,([-0-9.]+),");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        ys.push_back(std::stod((*it)[1]));
    return ys;
}

// The turn of an object's traced position about the z axis in each frame,
// in degrees, counted on across half turns.
std::vector<double> TracedTurn(const std::string& output, const std::string& name) {
    std::vector<double> turns;
    const std::regex line("trace frame=\\d+ time=[0-9.]+ name=" + name + " pos=([-0-9.]+),([-0-9.]+),");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        double turn = std::atan2(std::stod((*it)[2]), std::stod((*it)[1])) * 180.0 / 3.14159265358979;
        if (!turns.empty()) turn += 360.0 * std::round((turns.back() - turn) / 360.0);
        turns.push_back(turn);
    }
    return turns;
}

TEST(GifPlayerRun, AFileThatIsNoGifEndsWithNothingToPlayAndAMissingOneFailsItsLoad) {
    TempFolder folder("gif-bad-files");
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
    const std::string scene = PlayerObject("Text", "notes/plain.txt", true) + PlayerObject("Absent", "missing.gif", false);
    folder.Write("mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + managers + scene + "\n]}\n");
    folder.Write("Raw/notes/plain.txt", "not a picture\n");
    folder.Write("build.json", "{\"files\": [\"mainData.json\"], \"raw\": [\"notes/plain.txt\"]}\n");
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote((folder.Path() / "bundle").string()) +
                                     " --home " + Quote((folder.Path() / "home").string()) +
                                     " --frames 170 --screen 64x64@1 --trace-objects TextMarker,AbsentMarker" +
                                     kDrawnPace);
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t starts = Count(run.output, "Initialize engine version");
    ASSERT_GE(starts, 1u) << run.output;
    // The text file: parsed, refused, Ready with no frames, auto-play finds
    // nothing to play (and never the not-ready warning).
    EXPECT_EQ(Count(run.output, "GIF header: the signature is not \"GIF\"."), starts) << run.output;
    EXPECT_EQ(Count(run.output, "GIF: the file could not be parsed."), starts) << run.output;
    EXPECT_EQ(Count(run.output, "GifPlayer: nothing to play."), starts) << run.output;
    EXPECT_EQ(Count(run.output, "GifPlayer: not ready to play."), 0u) << run.output;
    // The missing file: the request's error after the caption.
    EXPECT_EQ(Count(run.output, "GifPlayer: loading failed: "), starts) << run.output;
    // The failed request leaves the player loading, so its object keeps
    // turning; the finished one stopped and was turned back. The loads end
    // on the loading thread, some frames in, later on a busy machine: the
    // run leaves them most of its length.
    const std::vector<double> failed = TracedTurn(run.output, "AbsentMarker");
    const std::vector<double> finished = TracedTurn(run.output, "TextMarker");
    ASSERT_GE(failed.size(), 170u) << run.output;
    ASSERT_GE(finished.size(), 170u) << run.output;
    EXPECT_GT(failed[169], failed[160] + 1.0) << run.output;
    EXPECT_GT(failed[160], 0.0) << run.output;
    EXPECT_EQ(finished[169], 0.0) << run.output;
}

// A camera, and an object with a player, an aspect fitter (height along y)
// and the load panel holding the name; a child one unit up shows the
// object's height in its traced position.
std::string PanelLevel(const std::string& fileName) {
    std::string text;
    for (const char* name : {"GifPlayer", "GifAspectFitter", "GifLoadPanel"})
        text += std::string(R"(,
    { "name": ")") + name + R"(/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": ")" + name + R"(", "m_ClassName": ")" + name +
                R"(", "m_Namespace": "", "m_AssemblyName": "Game.dll" } })";
    return text + R"(,
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_IsActive": true, "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]] } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -5], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0.1, "g": 0.1, "b": 0.3, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Picture", "class": "GameObject",
      "fields": { "m_Name": "Picture", "m_IsActive": true,
                  "m_Component": [[4, "Picture/Transform"], [114, "Picture/GifPlayer"], [114, "Picture/GifAspectFitter"],
                                  [114, "Picture/GifLoadPanel"]] } },
    { "name": "Picture/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Picture", "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 3, 1],
                  "m_Children": ["Marker/Transform"] } },
    { "name": "Picture/GifPlayer", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Picture", "m_Enabled": 1, "m_Script": "GifPlayer/ScriptAsset", "debugLog": 1 } },
    { "name": "Picture/GifAspectFitter", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Picture", "m_Enabled": 1, "m_Script": "GifAspectFitter/ScriptAsset", "plane": 0 } },
    { "name": "Picture/GifLoadPanel", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Picture", "m_Enabled": 1, "m_Script": "GifLoadPanel/ScriptAsset",
                  "fileName": ")" + fileName + R"(" } },
    { "name": "Marker", "class": "GameObject",
      "fields": { "m_Name": "Marker", "m_IsActive": true, "m_Component": [[4, "Marker/Transform"]] } },
    { "name": "Marker/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Marker", "m_LocalPosition": [0, 1, 0], "m_LocalRotation": [0, 0, 0, 1],
                  "m_LocalScale": [1, 1, 1], "m_Father": "Picture/Transform" } })";
}

TEST(GifLoadPanelRun, ThePanelsButtonLoadsTheTypedNameAndFitsTheObjectAnEmptyNameDoesNothing) {
    struct Case {
        const char* name;
        const char* fileName;
        bool loads;
    };
    for (const Case& c : {Case{"named", "gif/three-colours.gif", true}, Case{"empty", "", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder(std::string("gif-panel-") + c.name);
        std::string managers = GlobalManagerEntries();
        const std::string showcase = "\"Showcase.dll\"";
        managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
        folder.Write("mainData.json",
                     "{\"file\": \"mainData\", \"objects\": [\n" + managers + PanelLevel(c.fileName) + "\n]}\n");
        folder.Write("Raw/gif/three-colours.gif", ReadText(fs::path(ORVAN_SOURCE_DIR) / "Data/Raw/gif/three-colours.gif"));
        folder.Write("build.json", "{\"files\": [\"mainData.json\"], \"raw\": [\"gif/three-colours.gif\"]}\n");
        const fs::path bundle = folder.Path() / "bundle";
        const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
        ASSERT_EQ(built.status, 0) << built.output;
        // The GUI draws in the built-in font: the main bundle's built-in resources.
        fs::copy_file(fs::path(ORVAN_BUNDLE_DIR) / "Data" / "orvan default resources",
                      bundle / "Data" / "orvan default resources", fs::copy_options::overwrite_existing);
        // A tap on the load button at the bottom centre of 640 x 480; the load
        // ends on the loading thread, so the run leaves it time on a busy machine.
        folder.Write("tap.input",
                     "frame 5 touch began id=1 x=320 y=462 tap=1\nframe 6 touch ended id=1 x=320 y=462 tap=1\n");
        const RunResult run = RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                         Quote((folder.Path() / "home").string()) +
                                         " --screen 640x480@1 --frames 40 --trace-objects Marker --input " +
                                         Quote((folder.Path() / "tap.input").string()) + kDrawnPace);
        ASSERT_EQ(run.status, 0) << run.output;
        const size_t starts = Count(run.output, "Initialize engine version");
        ASSERT_GE(starts, 1u);
        EXPECT_EQ(Count(run.output, "Exception"), 0u) << run.output;
        const std::vector<double> height = TracedY(run.output, "Marker");
        ASSERT_GE(height.size(), 40u) << run.output;
        EXPECT_EQ(height.front(), 3.0) << run.output;
        if (c.loads) {
            // One load, then the fit: 8 x 8 at width 1.
            EXPECT_EQ(Count(run.output, "GIF decoding started."), starts) << run.output;
            EXPECT_EQ(height.back(), 1.0) << run.output;
        } else {
            EXPECT_EQ(Count(run.output, "GIF decoding started."), 0u) << run.output;
            EXPECT_EQ(height.back(), 3.0) << run.output;
        }
    }
}

}  // namespace
}  // namespace gifruntest
