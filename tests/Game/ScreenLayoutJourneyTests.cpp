// The home menu and the results laid out as a player sees them: the first
// launch's journey (Data/Game/Runs/first-run.input, as scripts/run plays it)
// on the phone's and the tablet's screen, the menus' labels read from the
// run summary's "label layout" at the frames a person looks at (just before
// each tap of the script, and the home menu at the end). No two labels a
// player sees may cross, and none may leave the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace screenlayout {
namespace {

namespace fs = std::filesystem;
using namespace databuilder_test;

struct LaidOutLabel {
    std::string path, text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Snapshot {
    int frame = 0;
    std::vector<LaidOutLabel> labels;
};

// The JSON strings of the summary's list under the key, unescaped (the
// labels' texts may hold brackets, which end a plain reading of the list).
std::vector<std::string> JsonStrings(const std::string& summary, const std::string& key) {
    std::vector<std::string> items;
    size_t at = summary.find("\"" + key + "\": [");
    if (at == std::string::npos) return items;
    at = summary.find('[', at) + 1;
    while (at < summary.size() && summary[at] != ']') {
        if (summary[at] != '"') {
            ++at;
            continue;
        }
        std::string item;
        for (++at; at < summary.size() && summary[at] != '"'; ++at) {
            if (summary[at] != '\\') {
                item += summary[at];
                continue;
            }
            const char escaped = summary[++at];
            item += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        ++at;
        items.push_back(item);
    }
    return items;
}

std::vector<Snapshot> Snapshots(const std::string& summary) {
    std::vector<Snapshot> snapshots;
    for (const std::string& entry : JsonStrings(summary, "label layout")) {
        std::istringstream lines(entry);
        std::string line;
        Snapshot snapshot;
        std::getline(lines, line);
        snapshot.frame = std::stoi(line.substr(line.find(' ') + 1));
        while (std::getline(lines, line)) {
            const size_t bar = line.find('|'), last = line.rfind('|');
            LaidOutLabel label{line.substr(0, bar), line.substr(bar + 1, last - bar - 1)};
            std::istringstream(line.substr(last + 1)) >> label.x0 >> label.y0 >> label.x1 >> label.y1;
            snapshot.labels.push_back(label);
        }
        snapshots.push_back(snapshot);
    }
    return snapshots;
}

// The labels that lie over each other on purpose (by path suffix): a
// button's badge on its corner.
const std::vector<std::pair<std::string, std::string>> kIntendedOverlaps = {
    {"DailyButtons/ChallengesButton", "DailyButtons/ChallengesButton/OpenMark/Badge"},
    {"WheelButtons/WheelButton", "WheelButtons/WheelButton/VideoOffer"},
    {"StoreButtons/StoreButton", "StoreButtons/StoreButton/StoreBadge/Mark"},
};

bool Intended(const LaidOutLabel& a, const LaidOutLabel& b) {
    for (const auto& [first, second] : kIntendedOverlaps)
        if ((a.path.ends_with(first) && b.path.ends_with(second)) || (a.path.ends_with(second) && b.path.ends_with(first)))
            return true;
    return false;
}

bool Cross(const LaidOutLabel& a, const LaidOutLabel& b) {
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

std::string Describe(const LaidOutLabel& label) {
    std::ostringstream text;
    text << label.path << " \"" << label.text << "\" [" << label.x0 << " " << label.y0 << " " << label.x1 << " "
         << label.y1 << "]";
    return text.str();
}

// The layout is in the UI roots' units (720 high, the width by the
// screen's shape), so a screen at one pixel a point lays it out as at two.
struct Screen {
    const char* option;  // the player's --screen
    double aspect;       // the frames' width over their height, turned to landscape
};

class ScreenLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLayout, TheHomeMenuAndTheResultsShowEveryLabelWholeOnScreenAndNoneOverAnother) {
    TempFolder folder("screen-layout");
    const fs::path script = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "first-run.input";
    constexpr int kFrames = 1700;
    const RunResult run = gamerun::PlayGame(folder.Path(), kFrames,
                                            "--now 2026-01-01T12:00:00Z --seed 7 --input " + Quote(script.string()),
                                            ORVAN_GAME_BUNDLE_DIR, GetParam().option);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    const std::vector<Snapshot> snapshots = Snapshots(summary);
    ASSERT_FALSE(snapshots.empty()) << summary;

    // The frames a person looks at: the home menu, the results and the
    // panel after the run, each just before the script taps on; and the
    // home menu again at the end.
    std::vector<std::pair<std::string, int>> looks;
    const std::regex tap("\"text\": \"frame \\d+ tap-object (\\w+)\",\\s*\"frame\": (\\d+)");
    for (auto i = std::sregex_iterator(summary.begin(), summary.end(), tap); i != std::sregex_iterator(); ++i)
        looks.emplace_back((*i)[1], std::stoi((*i)[2]) - 2);
    looks.emplace_back("the end", kFrames);
    const std::vector<std::string> expected = {"PlayButton", "ResultsTapButton", "LeaveButton", "the end"};
    ASSERT_EQ(looks.size(), expected.size()) << summary;

    const double halfWidth = 360 * GetParam().aspect, halfHeight = 360;
    for (const auto& [before, frame] : looks) {
        const auto shown = std::find_if(snapshots.rbegin(), snapshots.rend(),
                                        [frame](const Snapshot& s) { return s.frame <= frame; });
        ASSERT_NE(shown, snapshots.rend()) << before;
        SCOPED_TRACE("before " + before + ", the labels of frame " + std::to_string(shown->frame));
        const std::vector<LaidOutLabel>& labels = shown->labels;
        EXPECT_GE(labels.size(), 5u);
        for (size_t i = 0; i < labels.size(); ++i) {
            const LaidOutLabel& a = labels[i];
            EXPECT_TRUE(a.x0 >= -halfWidth && a.x1 <= halfWidth && a.y0 >= -halfHeight && a.y1 <= halfHeight)
                << "off screen: " << Describe(a);
            for (size_t j = i + 1; j < labels.size(); ++j)
                if (!Intended(a, labels[j]))
                    EXPECT_FALSE(Cross(a, labels[j])) << Describe(a) << " crosses " << Describe(labels[j]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ScreenLayout,
                         ::testing::Values(Screen{"375x667@1", 667.0 / 375.0}, Screen{"1024x768@1", 1024.0 / 768.0}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.index == 0 ? std::string("Phone") : std::string("Tablet");
                         });

}  // namespace
}  // namespace screenlayout
