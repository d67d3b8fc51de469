// A zone piece in a played run. The game's own content inserts the bonus
// piece a rebuild may lay only where the stretch after the first
// alternating piece fits; this variant of it lays it after the first
// flight: the track ahead reaches 400, and its springs' screens are plain
// where the content left them to chance, so a plain spring's flight
// rebuilds the track with the bonus piece. The hero
// flies off the first spring, lands, keeps to the right lane clear of the
// rebuilt track's springs and runs over the zone piece: the run summary
// shows him enter and leave the zone, in the zone state, his pace told
// once; his zone glow shows under him only there; and the save counts the
// zone by its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/CapturedFrame.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace zoneboot {
namespace {

using namespace databuilder_test;

// The game's scene with the bonus insert early and every edit's text checked.
std::string WithBonusZones(std::string text) {
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace(R"("BonusInsertLimit": 1,)", R"("BonusInsertLimit": 1, "MaxAheadLength": 400,)");
    replace(R"({ "script": "TemplateParameters", "fields": {)",
            R"({ "script": "TemplateParameters", "fields": { "ThemeChanceC": 0, "ThemeChanceD": 0, "SpringDisplayGap": 0,)");
    return text;
}

// The frame numbers of the summary's "frame=N text" entries.
int FrameOf(const std::string& entry) { return std::stoi(entry.substr(6)); }

// The pixels of the zone glow's green in the frame's lower half, where the
// hero runs (the environment's green ground shows towards the horizon).
int GlowPixels(const CapturedFrame& frame) {
    int count = 0;
    for (int y = 0; y < frame.image.height / 2; ++y)
        for (int x = 0; x < frame.image.width; ++x) {
            const std::array<int, 3> c = frame.At(x, y);
            count += c[1] > 120 && c[0] < 90 && c[2] < 110;
        }
    return count;
}

TEST(ZoneBoot, AHeroOverTheZonePieceRunsInTheZoneStateShowsHisGlowAndTheSaveCountsTheZone) {
    TempFolder folder("zone-boot");
    const RunResult built = gamerun::BuildEditedGame(folder.Path(), "level0.json", WithBonusZones);
    ASSERT_EQ(built.status, 0) << built.output;
    gamerun::StartPastTheTutorial(folder.Path());
    const std::filesystem::path script = std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Runs" / "zone-run.input";
    const RunResult run = gamerun::PlayGame(folder.Path(), 1100,
                                            "--now 2026-01-01T12:10:00Z --seed 7 --input " + Quote(script.string()) +
                                                " --capture " + Quote(folder.Path().string()),
                                            folder.Path() / "bundle", "320x240@1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");

    // Once over the zone piece, after the spring's flight.
    const std::vector<std::string> zones = gamerun::SummaryList(summary, "hero zones");
    ASSERT_EQ(zones.size(), 2u) << summary;
    EXPECT_NE(zones[0].find(" enter"), std::string::npos) << zones[0];
    EXPECT_NE(zones[1].find(" exit"), std::string::npos) << zones[1];
    const int entered = FrameOf(zones[0]), left = FrameOf(zones[1]);
    EXPECT_LT(entered, left);
    int landed = -1;
    for (const std::string& e : gamerun::SummaryList(summary, "events"))
        if (e.find(" MotionPlanFinished") != std::string::npos && landed < 0) landed = std::stoi(e);
    ASSERT_GT(landed, 0) << summary;
    EXPECT_GT(entered, landed);
    // The zone state tells the pace once, as he enters.
    const std::vector<std::string> paces = gamerun::SummaryList(summary, "hero paces");
    ASSERT_EQ(paces.size(), 1u) << summary;
    EXPECT_GE(FrameOf(paces[0]), entered);
    EXPECT_LE(FrameOf(paces[0]), left);
    EXPECT_NE(paces[0].find(" zone "), std::string::npos) << paces[0];
    const std::vector<std::string> states = gamerun::SummaryList(summary, "hero motion states");
    EXPECT_NE(std::find(states.begin(), states.end(), "ZoneRunState"), states.end()) << summary;

    // His glow shows under him on the zone piece (the frames written a
    // frame after the summary's), and neither before nor after it (a few
    // pixels of the HUD's edges come near its green). The camera's swing
    // as he comes onto the piece may hide him behind the track for a
    // frame or two, so most of those frames, not each, show it.
    int glowing = 0, over = 0;
    std::string seen;
    for (int frame = entered + 2; frame < left - 1; ++frame, ++over) {
        const int pixels = GlowPixels(CapturedFrame(folder.Path() / gamerun::FrameName(frame)));
        glowing += pixels > 100;
        seen += std::to_string(frame) + ":" + std::to_string(pixels) + " ";
    }
    EXPECT_GT(glowing, over / 2) << seen;
    EXPECT_LT(GlowPixels(CapturedFrame(folder.Path() / gamerun::FrameName(entered - 5))), 10);
    EXPECT_LT(GlowPixels(CapturedFrame(folder.Path() / gamerun::FrameName(left + 5))), 10);

    // The run ends later; the save counts one zone, of kind 14 (none of
    // kinds 15 and 16).
    bool ended = false;
    for (const std::string& e : gamerun::SummaryList(summary, "events")) ended |= e.find(" RunEnded") != std::string::npos;
    ASSERT_TRUE(ended) << summary;
    const std::string save = ReadText(folder.Path() / "home" / "Documents" / "save.txt");
    for (const char* key : {"I033", "I034", "I132"}) EXPECT_EQ(gamerun::SavedValue(save, key), "1") << key;
    EXPECT_EQ(gamerun::SavedValue(save, "I032"), "0") << save;
}

}  // namespace
}  // namespace zoneboot
