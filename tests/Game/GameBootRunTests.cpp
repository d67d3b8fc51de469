// The game's boot played by the player: the content set boots from its
// start-up scene into "Game" and "FrontEnd" and reaches the menus behind the
// loading transition; a load-order kind left out hangs it, and the log names
// the wait. The save file it writes under the home folder and reads at the
// next launch, and puts aside when changed. Then the scene anchors on built
// levels, and the build's checks of the start-up content.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gameboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;

// The frame a report line "<text> frame=N" of the log gives, -1 when absent.
int FrameOf(const std::string& log, const std::string& text) {
    const size_t at = log.find(text + " frame=");
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + text.size() + 7));
}

const std::vector<std::string> kBootEvents = {
    "GameFlowStateAnnounced(1)", "SettingsLoaded", "ContentReady", "LevelReady", "GameFlowStateSettled(1)",
    "SaveRequested", "TransitionReleased", "GameFlowStateChanged(1)", "TransitionFinished"};

// The hang check: the boot reached the menus when the flow's events came,
// in order, up to the transition's end, and the state went 0 → 1 once.
::testing::AssertionResult BootReachedTheMenus(const std::string& summary) {
    const std::vector<std::string> events = SummaryList(summary, "flow events");
    const std::vector<std::string> states = SummaryList(summary, "flow states");
    if (events == kBootEvents && states == std::vector<std::string>{"0 → 1"}) return ::testing::AssertionSuccess();
    std::string seen;
    for (const std::string& event : events) seen += " " + event;
    return ::testing::AssertionFailure() << "the boot hung: " << states.size() << " state change(s), events"
                                         << (seen.empty() ? " none" : seen) << "; the transition never finished";
}

RunResult Play(const fs::path& bundle, const fs::path& folder, int frames, const std::string& options = "") {
    return gamerun::PlayGame(folder, frames, options, bundle);
}

void ExpectNoScriptError(const std::string& log) {
    EXPECT_EQ(log.find("Exception"), std::string::npos) << log;
    EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
    EXPECT_EQ(log.find("GameFlowManager."), std::string::npos) << log;  // no wait that did not end
    EXPECT_EQ(log.find("GameSettings:"), std::string::npos) << log;     // no settings warning
}

TEST(GameBoot, TheContentBootsFromItsStartUpSceneIntoTheMenusBehindTheTransition) {
    TempFolder folder("game-boot");
    // A player past the tutorial: his menu asks nothing, so the frames show
    // the game scene once the transition has finished.
    gamerun::StartPastTheTutorial(folder.Path());
    const RunResult run = Play(ORVAN_GAME_BUNDLE_DIR, folder.Path(), 60, "--capture " + Quote(folder.Path().string()));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    EXPECT_TRUE(BootReachedTheMenus(summary)) << summary;
    ExpectNoScriptError(run.output);
    // The textures made at run time (the fade overlay, the local user's
    // picture) are in a format the device takes as it is.
    EXPECT_EQ(run.output.find("no native support for texture format"), std::string::npos) << run.output;
    // The flow manager woke with "Game" in the frame after the loads were
    // asked; the transition began (state 1 asked) in the frame after that.
    const int woke = FrameOf(run.output, "FlowRunReport state 0 → 1");
    ASSERT_GT(woke, 0) << run.output;
    EXPECT_EQ(FrameOf(run.output, "FlowRunReport GameFlowStateAnnounced(1)"), woke + 1) << run.output;
    // The release waited for the readiness wait (half a second after the
    // page showed) and the page then faded out.
    EXPECT_GT(FrameOf(run.output, "FlowRunReport TransitionReleased"), woke + 1);
    EXPECT_GT(FrameOf(run.output, "FlowRunReport TransitionFinished"),
              FrameOf(run.output, "FlowRunReport TransitionReleased"));
    // Both configuration texts came by "file://": the primary's value for a
    // key of both, the fallback's for one only it has.
    EXPECT_EQ(SummaryList(summary, "flow config"),
              (std::vector<std::string>{"Tuning/TaggedObjectsVisible=true", "Zones/ZoneOneAllowed=true",
                                        "Zones/ZoneZeroAllowed=true"}))
        << summary;
    EXPECT_NE(summary.find("\"flow config switch\": \"on\""), std::string::npos) << summary;
    // The settings came by "file://" too, before the release: the endpoint's
    // group and the override texts.
    EXPECT_NE(summary.find("\"settingsReady\": \"true\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"settingsGroup\": 1"), std::string::npos) << summary;

    // The frames: the start-up scene's clear colour in the corner, then the
    // first page fading in over it, the pages' colour from there on (the
    // transition's backdrop covers the screen while one page gives way to
    // the next), the second page held until the release and fading out
    // straight onto the game scene's backdrop in phase 0's tint (the menus
    // are in force under the page before it leaves, so the start-up scene
    // never shows again). Each frame's corner is the start-up scene (S), a
    // page (P), the backdrop (B) or between them (F).
    const int released = FrameOf(run.output, "FlowRunReport TransitionReleased");
    const int finished = FrameOf(run.output, "FlowRunReport TransitionFinished");
    const std::array<int, 3> scene = {26, 31, 51}, page = {30, 150, 130}, backdrop = {89, 115, 153};
    const auto captured = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        return CapturedFrame(folder.Path() / name);
    };
    // The upper right corner (rows count from the bottom): the home's icon
    // buttons cover the other three on this small square screen.
    const auto corner = [&](int frame) { return captured(frame).At(61, 61); };
    std::string seen;
    for (int frame = woke - 1; frame <= finished + 4; ++frame) {
        const auto colour = corner(frame);
        const char kind = CapturedFrame::Near(colour, scene, 3) ? 'S'
                          : CapturedFrame::Near(colour, page, 3) ? 'P'
                          : CapturedFrame::Near(colour, backdrop, 3) ? 'B'
                          : colour[1] > scene[1] && colour[1] < page[1] ? 'F'
                                                                        : '?';
        if (seen.empty() || seen.back() != kind) seen += kind;
    }
    EXPECT_EQ(seen, "SFPFB");
    SCOPED_TRACE(released - 2);
    EXPECT_TRUE(CapturedFrame::Near(corner(released - 2), page, 3));
    EXPECT_TRUE(CapturedFrame::Near(captured(released - 2).At(32, 30), page, 3));  // over the beacon too
    // The pages as the texts' report saw them, fully shown and hidden in turn.
    EXPECT_EQ(SummaryList(summary, "loading pages"),
              (std::vector<std::string>{"0 shown", "0 hidden", "1 shown", "1 hidden"}));
}

TEST(GameBoot, WithALoadOrderKindLeftOutTheBootStopsWithStatusThreeNamingTheWait) {
    TempFolder folder("game-boot-hang");
    // "Game" without its UpgradeGrant.
    int removed = 0;
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", [&](std::string text) {
        const std::string placeholder = "{ \"script\": \"UpgradeGrant\" },";
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
            text.erase(at, placeholder.size());
            ++removed;
        }
        return text;
    });
    ASSERT_EQ(removed, 1);
    ASSERT_EQ(built.status, 0) << built.output;
    // Well beyond the ten seconds of real time the flow waits before it
    // gives up and stops the run.
    const RunResult run = Play(folder.Path() / "bundle", folder.Path(), 420);
    ASSERT_EQ(run.status, 3) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const ::testing::AssertionResult verdict = BootReachedTheMenus(summary);
    EXPECT_FALSE(verdict);
    // The save data never loads, so no remote text (the settings' either) is asked for.
    EXPECT_NE(std::string(verdict.message()).find("the boot hung: 1 state change(s), events GameFlowStateAnnounced(1);"),
              std::string::npos)
        << verdict.message();
    EXPECT_NE(run.output.find("GameFlowManager.InitialiseRoutine: load-order kinds are still missing"),
              std::string::npos)
        << run.output;
    EXPECT_NE(gamerun::SummaryValue(summary, "stopped").find("GameFlowManager.InitialiseRoutine"), std::string::npos)
        << summary;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
}

// The save file's entries by key, and whether every line ends in a line
// feed (no carriage return, no byte-order mark).
struct SaveFile {
    std::map<std::string, std::string> values;
    std::vector<std::string> lines;
    bool plainLines = false;
};

SaveFile ReadSaveFile(const fs::path& path) {
    SaveFile file;
    const std::string text = ReadText(path);
    file.plainLines = !text.empty() && text.back() == '\n' && text.find('\r') == std::string::npos &&
                      text.compare(0, 3, "\xEF\xBB\xBF") != 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) file.lines.push_back(line);
    for (size_t at = 2; at + 2 < file.lines.size(); at += 2) file.values[file.lines[at]] = file.lines[at + 1];
    return file;
}

// The loudest sample of the player's WAV output (16-bit PCM) from the given
// second on.
int PeakFrom(const fs::path& path, double second) {
    const std::string bytes = ReadText(path);
    const size_t data = bytes.find("data");
    if (data == std::string::npos) return -1;
    int peak = 0;
    const size_t first = data + 8 + size_t(second * 44100) * 4;  // stereo frames
    for (size_t at = first; at + 2 <= bytes.size(); at += 2) {
        int16_t sample;
        std::memcpy(&sample, bytes.data() + at, 2);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Each launch boots into the menus and saves as the application resigns:
// the file lands in the persistent data folder of the home folder, the next
// launch reads it back, and a changed byte puts it aside.
TEST(GameBoot, TheBootSavesUnderTheHomeFolderTheNextLaunchReadsItAndAChangedFileIsPutAside) {
    TempFolder folder("game-boot-save");
    folder.Write("resign.input", "frame 50 app resign\nframe 51 app active\n");
    const std::string options = "--input " + Quote((folder.Path() / "resign.input").string());
    const fs::path saved = folder.Path() / "home" / "Documents" / "save.txt";

    const RunResult first = Play(ORVAN_GAME_BUNDLE_DIR, folder.Path(), 60,
                                 options + " --audio-out " + Quote((folder.Path() / "first.wav").string()));
    ASSERT_EQ(first.status, 0) << first.output;
    ExpectNoScriptError(first.output);
    EXPECT_EQ(first.output.find("SaveData."), std::string::npos) << first.output;  // no file yet, nothing to say
    const std::vector<std::string> events = SummaryList(ReadText(folder.Path() / "summary.json"), "flow events");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "SaveRequested");
    SaveFile file = ReadSaveFile(saved);
    ASSERT_GE(file.lines.size(), 3u);
    EXPECT_TRUE(file.plainLines);
    EXPECT_EQ(file.lines[0], "-3");
    EXPECT_EQ(std::stoul(file.lines[1]) * 2 + 3, file.lines.size());
    EXPECT_TRUE(std::regex_match(file.lines.back(), std::regex("0|[1-9][0-9]{0,9}"))) << file.lines.back();
    // The owners of saved state each put theirs in: the statistics (launch
    // count 1, per-run figures left out), the effect and music switches,
    // the next zone and the settings group.
    const std::map<std::string, std::string> expected = {
        {"I096", "1"}, {"MusicOn", "1"}, {"SfxOn", "1"}, {"NextZone", "0"}, {"SettingsGroup", "1"},
        {"StatsMarker", file.values["StatsMarker"]}};
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        ASSERT_EQ(file.values.count(key), 1u);
        EXPECT_EQ(file.values[key], value);
    }
    EXPECT_EQ(file.values.count("F07_Run"), 0u);
    EXPECT_EQ(file.values.count("I004_Run"), 0u);
    // The menu track reaches the mix once the menus are up.
    EXPECT_GT(PeakFrom(folder.Path() / "first.wav", 0.75), 1000);

    const RunResult second = Play(ORVAN_GAME_BUNDLE_DIR, folder.Path(), 60, options);
    ASSERT_EQ(second.status, 0) << second.output;
    ExpectNoScriptError(second.output);
    file = ReadSaveFile(saved);
    EXPECT_EQ(file.values["I096"], "2");
    EXPECT_FALSE(fs::exists(saved.string() + ".rejected"));

    // One value byte changed: the third launch puts the file it found aside
    // and loads the last good one the saves kept as the backup.
    std::string text = ReadText(saved);
    const size_t at = text.find("\nI096\n2\n");
    ASSERT_NE(at, std::string::npos);
    text[at + 6] = '7';
    std::ofstream(saved, std::ios::binary) << text;
    const RunResult third = Play(ORVAN_GAME_BUNDLE_DIR, folder.Path(), 60, options);
    ASSERT_EQ(third.status, 0) << third.output;
    ASSERT_TRUE(fs::exists(saved.string() + ".rejected"));
    EXPECT_EQ(ReadText(saved.string() + ".rejected"), text);
    // The log's lines come on both of the player's streams: one error is
    // as many error traces as there are copies of the one state change.
    EXPECT_EQ(Occurrences(third.output, "rejected save file " + saved.string() + " (checksum mismatch); moved to " +
                                            saved.string() + ".rejected; loaded the last good one"),
              Occurrences(third.output, "FlowRunReport state 0 → 1 frame="));
    EXPECT_EQ(Occurrences(third.output, "OrvanEngine.Debug:LogError"),
              Occurrences(third.output, "FlowRunReport state 0 → 1 frame="));
    EXPECT_EQ(ReadSaveFile(saved).values["I096"], "3");

    // Without a backup the fourth launch starts empty, as on a fresh install:
    // the launch count starts again at 1.
    fs::remove(saved.string() + ".bak");
    text = ReadText(saved);
    text[text.find("\nI096\n3\n") + 6] = '7';
    std::ofstream(saved, std::ios::binary) << text;
    const RunResult fourth = Play(ORVAN_GAME_BUNDLE_DIR, folder.Path(), 60, options);
    ASSERT_EQ(fourth.status, 0) << fourth.output;
    EXPECT_EQ(ReadText(saved.string() + ".rejected"), text);
    EXPECT_GT(Occurrences(fourth.output, "cannot be loaded either (there is none); starting empty"), 0);
    EXPECT_EQ(ReadSaveFile(saved).values["I096"], "1");
}

// The global managers with the game's image and the three anchor tags (the
// tag list ends with an empty entry, as the manager writes it).
std::string Managers() {
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
    const std::string tags = "{\"class\": \"TagManager\"}";
    managers.replace(managers.find(tags), tags.size(),
                     R"({"class": "TagManager", "fields": {"tags": ["MarkerA", "MarkerB", "MarkerC", ""]}})");
    return managers;
}

// Three anchors tagged "MarkerA" to "MarkerC" (user tags 20000 to 20002),
// and three marked objects, scaled and placed away from them, each with a
// child one unit along x: the child lands one unit beside its anchor.
TEST(GameBoot, TheSceneAnchorsGatherMarkedObjectsUnderTheirTaggedAnchors) {
    TempFolder folder("scene-anchors");
    WriteSources(folder, {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + Managers() + R"(,
      { "gameObject": "AnchorA", "position": [10, 0, 0], "fields": { "m_Tag": 20000 } },
      { "gameObject": "AnchorB", "position": [0, 20, 0], "fields": { "m_Tag": 20001 } },
      { "gameObject": "AnchorC", "position": [0, 0, 30], "fields": { "m_Tag": 20002 } },
      { "gameObject": "MarkedD", "position": [1, 1, 1], "scale": [3, 3, 3], "components": [{ "script": "MarkerComponentD" }],
        "children": [{ "gameObject": "ChildD", "position": [1, 0, 0] }] },
      { "gameObject": "MarkedB", "position": [2, 2, 2], "scale": [3, 3, 3], "components": [{ "script": "MarkerComponentB" }],
        "children": [{ "gameObject": "ChildB", "position": [1, 0, 0] }] },
      { "gameObject": "MarkedC", "position": [3, 3, 3], "components": [{ "script": "MarkerComponentC" }, { "script": "MarkerComponentE" }],
        "children": [{ "gameObject": "ChildC", "position": [1, 0, 0] }] },
      { "gameObject": "Anchors", "components": [{ "script": "SceneAnchors" }] }
    ]})"}});
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "bundle" / "Data");
    ASSERT_EQ(built.status, 0) << built.output;
    const RunResult run = Play(folder.Path() / "bundle", folder.Path(), 3, "--trace-objects ChildD,ChildB,ChildC");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoScriptError(run.output);
    const std::string summary = ReadText(folder.Path() / "summary.json");
    struct Expected {
        const char* child;
        float x, y, z;
    } expected[] = {{"ChildD", 11, 0, 0}, {"ChildB", 1, 20, 0}, {"ChildC", 1, 0, 30}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.child);
        const std::regex position(std::string("\"") + e.child +
                                  "\": \\{\\s*\"frame\": \\d+,\\s*\"position\": \\[\\s*([-0-9.e]+),\\s*([-0-9.e]+),"
                                  "\\s*([-0-9.e]+)\\s*\\]");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(summary, match, position)) << summary;
        EXPECT_NEAR(std::stof(match[1]), e.x, 1e-4f);
        EXPECT_NEAR(std::stof(match[2]), e.y, 1e-4f);
        EXPECT_NEAR(std::stof(match[3]), e.z, 1e-4f);
    }
}

}  // namespace
}  // namespace gameboot
