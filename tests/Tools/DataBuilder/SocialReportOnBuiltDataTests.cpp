// A built level run by the player with Game Center from --gamekit: the
// level's script signs in through Social, loads three friends and reports a
// score; the queued answers reach it on successive frames.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DataBuilderTestSupport.h"
#include "Platform/Host/PngWriter.h"

using namespace databuilder_test;

namespace {

std::string SocialLevel() {
    return R"(,
    { "name": "SocialReport/ScriptAsset", "class": "ScriptAsset",
      "fields": { "m_Name": "SocialReport", "m_ClassName": "SocialReport", "m_Namespace": "Showcase", "m_AssemblyName": "Showcase.dll" } },
    { "name": "Social", "class": "GameObject",
      "fields": { "m_Name": "Social", "m_IsActive": true, "m_Component": [[4, "Social/Transform"], [114, "Social/SocialReport"]] } },
    { "name": "Social/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Social", "m_LocalPosition": [0, 0, 0], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Social/SocialReport", "class": "ScriptBehaviour",
      "fields": { "m_GameObject": "Social", "m_Enabled": 1, "m_Script": "SocialReport/ScriptAsset",
                  "score": 1200, "leaderboard": "high" } })";
}

// The frame of the first line that starts with `start`; -1 when none does.
int FrameOf(const std::string& output, const std::string& start) {
    std::istringstream lines(output);
    const std::regex frame(R"(\(frame (\d+)\))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.rfind(start, 0) == 0 && std::regex_search(line, m, frame)) return std::stoi(m[1]);
    }
    return -1;
}

class SocialReportOnBuiltData : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSources(folder, {{"mainData.json", "{\"file\": \"mainData\", \"objects\": [\n" + GlobalManagerEntries() +
                                                    SocialLevel() + "\n]}\n"}});
        const RunResult built = RunBuilder(folder.Path(), bundle / "Data");
        ASSERT_EQ(built.status, 0) << built.output;
    }
    RunResult Run(const std::string& extra) {
        return RunCommand(Quote(ORVAN_PLAYER_PATH) + " --data " + Quote(bundle.string()) + " --home " +
                          Quote((folder.Path() / "home").string()) + " --screen 320x240@1 --frames 30" + extra);
    }
    TempFolder folder{"social-report-level"};
    fs::path bundle = folder.Path() / "bundle";
};

TEST_F(SocialReportOnBuiltData, SignsInLoadsFriendsAndReportsAScore) {
    // The photos are images the test makes.
    const uint8_t pixels[2 * 2 * 4] = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255, 90, 90, 90, 255};
    for (const char* name : {"me.png", "ann.png", "bo.png"})
        ASSERT_TRUE(host::WritePNG((folder.Path() / name).string(), 2, 2, pixels, host::PngWriteOptions{}));
    folder.Write("gamekit.txt",
                 "player Runner G:100 photo=me.png\n"
                 "friend Ann G:1 photo=ann.png\n"
                 "friend Bo G:2 photo=bo.png\n"
                 "friend Cy G:3\n"
                 "leaderboard high High Scores\n"
                 // Completions on the main queue keep the run the same every time.
                 "delivery main\n");
    const RunResult run = Run(" --gamekit " + Quote((folder.Path() / "gamekit.txt").string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // The player's photo (2 x 2) is the local user's image.
    const int authenticated = FrameOf(run.output, "Social authenticated: true as Runner image 2x2");
    const int friends = FrameOf(run.output, "Social friends: true count 3");
    const int score = FrameOf(run.output, "Social score reported: true");
    ASSERT_GT(authenticated, 0) << run.output;
    ASSERT_GT(friends, 0) << run.output;
    ASSERT_GT(score, 0) << run.output;
    // One queued result per frame: the friends' trigger and the score's
    // answer arrive on different frames after the sign-in.
    EXPECT_GT(friends, authenticated);
    EXPECT_GT(score, authenticated);
    EXPECT_NE(friends, score);
}

TEST_F(SocialReportOnBuiltData, WithoutGameCenterTheSignInFails) {
    const RunResult run = Run("");
    ASSERT_EQ(run.status, 0) << run.output;
    // Signed out, the local user's image is a fresh placeholder.
    EXPECT_GT(FrameOf(run.output, "Social authenticated: false as  image 76x76"), 0) << run.output;
    EXPECT_EQ(FrameOf(run.output, "Social friends"), -1);
}

TEST_F(SocialReportOnBuiltData, ABadServiceFileStopsThePlayer) {
    folder.Write("bad.txt", "player OnlyAlias\n");
    const RunResult run = Run(" --gamekit " + Quote((folder.Path() / "bad.txt").string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("bad.txt:1: player needs ALIAS ID"), std::string::npos) << run.output;
}

}  // namespace
