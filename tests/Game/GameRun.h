#pragma once
// A headless run of the player for the boot-run tests: the game's content
// (or another bundle), its home and summary file in the test's folder
// ("home", "summary.json"), a small screen unless told otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Game/Framework/Crc32.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace gamerun {

inline databuilder_test::RunResult PlayGame(const std::filesystem::path& folder, int frames,
                                            const std::string& options = "",
                                            const std::filesystem::path& bundle = ORVAN_GAME_BUNDLE_DIR,
                                            const std::string& screen = "64x64@1") {
    using databuilder_test::Quote;
    return databuilder_test::RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                                        Quote((folder / "home").string()) + " --screen " + screen + " --frames " +
                                        std::to_string(frames) + " --summary " +
                                        Quote((folder / "summary.json").string()) + " " + options);
}

// A play whose scripts neither threw nor reported an error.
inline void ExpectNoScriptFault(const databuilder_test::RunResult& run) {
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
}

// The first line of a script played on an empty home: the new player's
// first menu asks how he plays, and its TOUCH answers it as soon as it takes
// a touch; the lines after it count from the frame the play button takes
// one.
inline const std::string kFirstMenuAnswered = "frame 1 wait-pressable PlayButton 600 closing InputTouchButton\n";

// The frame the summary's first wait line found its object in; 0 when none.
inline int FirstWaitFound(const std::string& summary) {
    const size_t at = summary.find("\"found\": ");
    return at == std::string::npos ? 0 : std::stoi(summary.substr(at + 9));
}

// A home a ctest fixture entry played once (from/home and its
// from/summary.json), copied into folder; what names it in the message.
// Status 0 when both are copied.
inline databuilder_test::RunResult CopyFixtureHome(const std::filesystem::path& from,
                                                   const std::filesystem::path& folder, const std::string& what) {
    namespace fs = std::filesystem;
    std::error_code failed;
    if (fs::exists(from / "home") && fs::exists(from / "summary.json")) {
        fs::copy(from / "home", folder / "home", fs::copy_options::recursive, failed);
        if (!failed) fs::copy_file(from / "summary.json", folder / "summary.json", failed);
        if (!failed) return {0, what + " copied from " + from.string()};
    }
    return {-1, "no " + what + " in " + from.string() + (failed ? ": " + failed.message() : "")};
}

// The home a player reaches by playing the first run (Data/Game/Runs/
// first-run.input, 1800 frames at 320x240, the clock and seed fixed) on an
// empty home, put into folder/home with the run's summary.json. Under ctest
// the run is played once before the game's shards (the fixture entry
// OrvanGame_tests.firstRunHome, whose folder ORVAN_FIRST_RUN_HOME names) and
// copied here; otherwise it is played here. Status 0 when the home is there.
inline databuilder_test::RunResult FirstRunHome(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (const char* made = std::getenv("ORVAN_FIRST_RUN_HOME")) return CopyFixtureHome(made, folder, "the first run's home");
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    return PlayGame(folder, 1800, "--now 2026-01-01T12:00:00Z --seed 7 --input " + databuilder_test::Quote(script.string()),
                    ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

// The launch seed under which the prize wheel's day's free spin, on the home
// the first run leaves, stops on the gem's segment, which leaves that home's
// coins short of the bought spin (Data/Game/Runs/wheel.input). The spin's
// percent rolls come from the engine's random stream, which the home draws
// from before it for the track it lays behind its menus (the boss's guided
// run's, next on that home), so the seed is the one that gives the gem after
// that track.
inline constexpr int kWheelGemSeed = 20;

// The home after the second run on the first run's home: the boss's guided
// steps that open it played by themselves to the home menu again
// (tests/Game/guided-second-run.input, which quits there; at most 5000
// frames, more than its waits' limits together, the clock and seed fixed),
// put into folder/home with that run's summary.json. Under ctest it
// is played once (the fixture entry OrvanGame_tests.guidedRunHome, whose
// folder ORVAN_GUIDED_RUN_HOME names) and copied here; otherwise it is
// played here on the first run's home. Status 0 when the home is there.
inline databuilder_test::RunResult GuidedRunHome(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (const char* made = std::getenv("ORVAN_GUIDED_RUN_HOME"))
        return CopyFixtureHome(made, folder, "the guided second run's home");
    const databuilder_test::RunResult first = FirstRunHome(folder);
    if (first.status != 0) return first;
    const fs::path script = fs::path(ORVAN_SOURCE_DIR) / "tests" / "Game" / "guided-second-run.input";
    return PlayGame(folder, 5000, "--now 2026-01-01T12:00:00Z --seed 7 --input " + databuilder_test::Quote(script.string()),
                    ORVAN_GAME_BUNDLE_DIR, "320x240@1");
}

// Each of these buttons clicked with the menus' click, at the menus' volume
// (the summary's "button sounds").
inline void ExpectClicked(const std::string& summary, std::initializer_list<const char*> buttons) {
    const std::vector<std::string> sounds = SummaryList(summary, "button sounds");
    for (const char* button : buttons)
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const std::string& line) {
            return line.ends_with(" " + std::string(button) + " 0.40");
        })) << button << " " << summary;
}

// The file name a captured frame is written under ("frame-000042.png").
inline std::string FrameName(int n) {
    std::string digits = std::to_string(n);
    return "frame-" + std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits + ".png";
}

// A save file of the game's format with these key/value lines: "-3", the
// count, the lines, the checksum over them with the save's salt.
inline std::string SaveFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string body = "-3\n" + std::to_string(entries.size()) + "\n";
    for (const auto& [key, value] : entries) body += key + "\n" + value + "\n";
    const uint32_t sum = Game::Crc32::ComputeString(sr::Str(body + "save-check-v1"), Game::Crc32::CaseMode::AsIs);
    return body + std::to_string(sum) + "\n";
}

// A copy of the game's content in folder/bundle whose primary
// configuration ends with the text (its sections). A section of the
// shipped configuration that the text names again is left out, so the
// text's stands in its place (the game reads the first of a name).
inline std::filesystem::path BundleWithConfig(const std::filesystem::path& folder, const std::string& sections) {
    namespace fs = std::filesystem;
    const fs::path bundle = folder / "bundle";
    fs::copy(fs::path(ORVAN_GAME_BUNDLE_DIR), bundle, fs::copy_options::recursive);
    const fs::path config = bundle / "Data" / "Raw" / "config-primary.txt";
    std::ifstream in(config);
    std::string kept, line;
    bool skipping = false;
    while (std::getline(in, line)) {
        if (line.rfind("section = ", 0) == 0) skipping = sections.find(line + "\n") != std::string::npos;
        if (!skipping) kept += line + "\n";
    }
    in.close();
    std::ofstream(config, std::ios::trunc) << kept << sections;
    return bundle;
}

// The value line after a key's line in a save file's text; empty when the
// key is absent.
inline std::string SavedValue(const std::string& saved, const std::string& key) {
    const size_t at = saved.find("\n" + key + "\n");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 2;
    return saved.substr(from, saved.find('\n', from) - from);
}

// How much a saved integer grew from one save to the next (absent counts 0).
inline int SavedGrowth(const std::string& before, const std::string& after, const std::string& key) {
    const std::string was = SavedValue(before, key), now = SavedValue(after, key);
    return (now.empty() ? 0 : std::stoi(now)) - (was.empty() ? 0 : std::stoi(was));
}

// The save entries of a player whose guided first stage is done: his runs
// are no longer guided, and the first run's results have opened their
// one-time screen.
inline std::vector<std::pair<std::string, std::string>> GuidedStageDoneEntries() {
    return {{"TutorialEnabled", "1"}, {"TutorialDone", "1"}, {"RunCountShown", "True"}};
}

// The save entries of a player past the tutorial: the guided stage and the
// tutorial's sequence (statistic 109) are both done.
inline std::vector<std::pair<std::string, std::string>> TutorialDoneEntries() {
    auto entries = GuidedStageDoneEntries();
    entries.emplace_back("I109", "1");
    return entries;
}

// The entries with a player's past the tutorial after them.
inline std::vector<std::pair<std::string, std::string>> WithTutorialDone(
    std::vector<std::pair<std::string, std::string>> entries) {
    for (auto& entry : TutorialDoneEntries()) entries.push_back(std::move(entry));
    return entries;
}

// Puts a save file of a player past the tutorial into the folder's home,
// for a run played as every run after the first.
inline void StartPastTheTutorial(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "home" / "Documents");
    std::ofstream(folder / "home" / "Documents" / "save.txt", std::ios::trunc) << SaveFile(TutorialDoneEntries());
}

// How many times the word stands in the text (the player's output).
inline size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// A source file of the game's content and its edit: the edit gets the
// source's text and returns the new one.
using SourceEdit = std::pair<std::string, std::function<std::string(const std::string&)>>;

// The game's content with these sources edited, built into folder/bundle.
// The builder's result (status 0 when built).
inline databuilder_test::RunResult BuildEditedGame(const std::filesystem::path& folder,
                                                   const std::vector<SourceEdit>& edits) {
    namespace fs = std::filesystem;
    using databuilder_test::Quote;
    const fs::path source = folder / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    for (const auto& [file, edit] : edits) {
        std::stringstream text;
        text << std::ifstream(source / file).rdbuf();
        std::ofstream(source / file, std::ios::trunc) << edit(text.str());
    }
    return databuilder_test::RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) +
                                        " --shared " + Quote(ORVAN_DATA_SOURCE_DIR) + " --out " +
                                        Quote((folder / "bundle" / "Data").string()) + " --fonts " +
                                        Quote(ORVAN_FONT_DIR));
}

// Edits of the content for a copy whose options panel shows from the start:
// the panel (Prefabs/Options.json) shown, and the scene's animated panels
// (level1.json) leaving their buttons' colliders alone, as no panel shows it.
inline std::string WithTheOptionsPanelShown(std::string text) {
    const std::string hidden = "\"m_IsActive\": false";
    text.replace(text.find(hidden, text.find("\"gameObject\": \"Options\"")), hidden.size(), "\"m_IsActive\": true");
    return text;
}
inline std::string WithoutThePanelsTakingTheirButtons(std::string text) {
    const std::string taken = "\"extraObjectColliders\": 1";
    for (size_t at = text.find(taken); at != std::string::npos; at = text.find(taken, at))
        text.replace(at, taken.size(), "\"extraObjectColliders\": 0");
    return text;
}

// The same with one source edited.
inline databuilder_test::RunResult BuildEditedGame(const std::filesystem::path& folder, const std::string& file,
                                                   const std::function<std::string(const std::string&)>& edit) {
    return BuildEditedGame(folder, std::vector<SourceEdit>{{file, edit}});
}

// The game's content with the age gate on everywhere (it is off by default:
// no country is listed), built into folder/bundle; the builder's result.
inline databuilder_test::RunResult BuildGameWithAgeGate(const std::filesystem::path& folder) {
    return BuildEditedGame(folder, "Prefabs/AgeGate.json", [](std::string text) {
        const std::string off = "\"EnabledByDefault\": 0";
        text.replace(text.find(off), off.size(), "\"EnabledByDefault\": 1");
        return text;
    });
}

// The first run's script (Data/Game/Runs/first-run.input) for the content
// with the age gate on: the gate answered yes at frame 45, and every timed
// step after it as much later as the menus come later behind the question.
// Played past the tutorial, where no input choice comes: the play button,
// there from the start behind the question, is tapped 60 frames after it
// came, in place of the script's opening (its wait for the button to take
// touches, which comes 42 frames after the button on a later launch, and
// its tap); the lines the opening's wait timed are as much later.
inline std::string FirstRunScriptAfterTheAgeGate() {
    constexpr int kLater = 30, kOpening = 42;
    std::string script = "frame 45 tap-object AgeGateYesButton\nframe 1 wait-object PlayButton 600\nframe " +
                         std::to_string(60 + kLater) + " tap-object PlayButton\n";
    std::ifstream first(std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input");
    // The run's lines below its wait for RunStarted count from the run's
    // start, which comes as long after the tap as before: only the wait
    // itself goes with the tap.
    bool opening = true, timedByOpening = true, byRunStart = false;
    for (std::string line; std::getline(first, line);) {
        if (opening) {
            opening = line.find("tap-object PlayButton") == std::string::npos;
            continue;
        }
        const size_t end = line.find(' ', 6);
        if (line.find(" wait-clock") != std::string::npos) {
            script += line + "\n";  // the hero's first step, at the run's start
            continue;
        }
        if (timedByOpening && !byRunStart && line.find(" wait-event RunStarted") != std::string::npos) {
            line = "frame " + std::to_string(60 + kLater) + line.substr(end);
            byRunStart = true;
        } else if (line.rfind("frame ", 0) == 0 && line.find(" wait-") == std::string::npos) {
            const int later = byRunStart && timedByOpening ? 0 : kLater + (timedByOpening ? kOpening : 0);
            line = "frame " + std::to_string(std::stoi(line.substr(6, end - 6)) + later) + line.substr(end);
        } else if (timedByOpening && line.find(" wait-") != std::string::npos) {
            const int later = byRunStart ? -kLater : kOpening;
            line = "frame " + std::to_string(std::stoi(line.substr(6, end - 6)) + later) + line.substr(end);
            timedByOpening = false;
        }
        script += line + "\n";
    }
    return script;
}

// A run of a player past the tutorial on the edited game in folder/bundle,
// played by the input script of that name in Data/Game/Runs with the clock
// and seed fixed, at 320x240, every frame captured into the folder.
inline databuilder_test::RunResult PlayCapturedRunPastTheTutorial(const std::filesystem::path& folder, int frames,
                                                                  const std::string& script) {
    using databuilder_test::Quote;
    StartPastTheTutorial(folder);
    const std::filesystem::path input = std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / script;
    return PlayGame(folder, frames,
                    "--now 2026-01-01T12:10:00Z --seed 7 --input " + Quote(input.string()) + " --capture " +
                        Quote(folder.string()),
                    folder / "bundle", "320x240@1");
}

}  // namespace gamerun
