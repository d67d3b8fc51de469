#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Services/GameCenterService.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Social/FriendLeaderboard.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "tests/Plugins/PluginTestSupport.h"
#include "tests/Plugins/Social/GameCenterTestSupport.h"
#include "tests/Plugins/Social/PictureServer.h"
#include "tests/Plugins/Social/SocialTestSupport.h"

namespace {

using plugintest::TakeMessages;
using services::GameCenterService;
using gctest::Score;
using services::GcScore;

// The social network as a script: its scores, then each entry's picture
// (a 1 x 2 picture: red above, blue below).
struct ScriptedSocial final : SocialScoresProvider {
    struct Friend {
        std::string id, name;
        int64_t score;
    };
    std::vector<Friend> friends;
    std::vector<int64_t> posted;
    void fetchFriendScores(LeaderboardSourceListener& source, uint32_t) override {
        for (const Friend& f : friends) source.AddEntry(f.id, f.name, f.score, nullptr);
        if (friends.empty()) source.Finished(0);
        for (const Friend& f : friends) {
            auto picture = std::make_shared<FriendPicture>();
            DrawFriendPicture({1, 2, {255, 0, 0, 255, 0, 0, 255, 255}}, *picture);
            source.PictureReady(0, f.id, picture);
        }
    }
    void postScore(int64_t score) override { posted.push_back(score); }
    std::string userId() override { return "S1"; }
};

class FriendLeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFriendLeaderboardsForTesting();
        ResetGameCenterPluginForTesting();
        TakeMessages();
    }
    void TearDown() override {
        SetSocialScoresProvider(nullptr);
        GameCenterService::install(nullptr);
        ResetFriendLeaderboardsForTesting();
        ResetGameCenterPluginForTesting();
        TakeMessages();
    }
    GameCenterService* InstallGameCenter() {
        auto service = std::make_unique<GameCenterService>();
        service->delivery = services::GcDelivery::Inline;
        service->localPlayer = {"Ann", "G:1", false, ""};
        service->players["G:1"] = service->localPlayer;
        service->players["G:2"] = {"Bo\nB", "G:2", true, ""};
        service->players["G:3"] = {"Cy", "G:3", true, ""};
        service->friendIDs = {"G:2", "G:3"};
        service->leaderboards["best"] = {"best", "Best", {Score("G:2", 700), Score("G:1", 250), Score("G:3", 0)},
                                         Score("G:1", 250)};
        GameCenterService* raw = service.get();
        GameCenterService::install(std::move(service));
        gameCenterAuthenticate(nullptr);
        return raw;
    }
};

TEST_F(FriendLeaderboardTest, BothSourcesFailingGiveTheMinusOneTextOnce) {
    socialSetCallbackReceiver("best", 10);  // no social network, no Game Center
    socialSetCallbackReceiver("best", 10);  // loaded: ignored
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnRefreshSuccess(best\n-1\n)"}));
    socialRemoveCallbackReceiver("best");
    socialRemoveCallbackReceiver("best");  // not loaded any more: nothing
    socialSetCallbackReceiver("best", 10);
    EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST_F(FriendLeaderboardTest, ThePlayerOnBothServicesIsOneEntryWithHisBestScorePushedToGameCenter) {
    GameCenterService* gc = InstallGameCenter();
    ScriptedSocial social;
    social.friends = {{"S1", "Ann", 300}, {"S2", "Di;x", 120}, {"S3", "Ed", -1}};
    SetSocialScoresProvider(&social);
    socialSetCallbackReceiver("best", 10);
    EXPECT_EQ(TakeMessages(),
              (std::vector<std::string>{"Community.OnRefreshSuccess(best\n4\n"
                                        "G:2\nBo B\n700\ngc\n0\n"  // his photo failed: not ready
                                        "S1\nAnn\n300\nmt\n1\n"
                                        "S2\nDi;x\n120\nsn\n1\n"
                                        "S3\nEd\n-1\nsn\n1\n)"}));
    ASSERT_EQ(gc->reportedScores().size(), 1u);
    EXPECT_EQ(gc->reportedScores()[0].value, 300);
    EXPECT_TRUE(social.posted.empty());  // the social network knew the best already

    std::vector<uint8_t> pixels(FriendPicture::kBytes + 10, 7);
    EXPECT_EQ(socialCopyPicture("best", 0, pixels.data(), static_cast<int32_t>(pixels.size())), 0);  // failed photo
    EXPECT_EQ(socialCopyPicture("best", 1, pixels.data(), static_cast<int32_t>(pixels.size())), 65536);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 14, pixels.end() - 10), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixels.back(), 7);  // nothing past the picture
    EXPECT_EQ(socialCopyPicture("best", 9, pixels.data(), 65536), 0);
    socialRemoveCallbackReceiver("best");
    EXPECT_EQ(socialCopyPicture("best", 1, pixels.data(), 65536), 0);
}

// The social network's own plugin behind the leaderboard: the player's
// entries of both services merge, and the lagging one gets his best.
TEST_F(FriendLeaderboardTest, TheSocialNetworkPluginIsTheSocialSource) {
    GameCenterService* gc = InstallGameCenter();
    pictest::PictureServer pictures;
    services::SocialNetworkService* sdk = sntest::InstallSocialNetwork();
    sdk->pictureAddress = pictures.url("");
    socialInitialise(42);
    sntest::LogIn(*sdk, R"({"id":"1","first_name":"Ann"})");
    sdk->answers["GET 42/scores?fields=score,user"] =
        R"({"data":[{"score":300,"user":{"id":"1","name":"Ann"}},{"score":120,"user":{"id":"7","name":"Bo Lee"}}]})";
    sdk->answers["GET me/friends"] = R"({"data":[]})";
    TakeMessages();
    socialSetCallbackReceiver("best", 10);
    SocialNetworkWaitForPictures();
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Community.OnRefreshSuccess(best\n3\n"
                                                        "G:2\nBo B\n700\ngc\n0\n"
                                                        "1\nAnn\n300\nmt\n1\n"
                                                        "7\nBo\n120\nsn\n1\n)"}));
    ASSERT_EQ(gc->reportedScores().size(), 1u);
    EXPECT_EQ(gc->reportedScores()[0].value, 300);
    sntest::UninstallSocialNetwork();
}

TEST_F(FriendLeaderboardTest, TheRecordsStopAtTheLargerOfTheLimitAnd128ButThePlayerIsAlwaysWritten) {
    ScriptedSocial social;
    for (int i = 0; i < 300; ++i) social.friends.push_back({"F" + std::to_string(i), "f", 1000 - i});
    social.friends.push_back({"S1", "Me", 750});  // 251st by score
    SetSocialScoresProvider(&social);
    socialSetCallbackReceiver("many", 200);
    std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string& text = messages[0];
    EXPECT_TRUE(text.starts_with("Community.OnRefreshSuccess(many\n301\n")) << text.substr(0, 60);
    size_t records = 0;
    for (size_t at = text.find("\nsn\n"); at != std::string::npos; at = text.find("\nsn\n", at + 1)) ++records;
    EXPECT_EQ(records, 201u);
    EXPECT_NE(text.find("S1\nMe\n750\nsn\n1\n)"), std::string::npos);  // the last record
}

}  // namespace
