#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/RunLoop.h"
#include "Platform/Services/SocialNetworkService.h"
#include "Platform/Services/SystemAlerts.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Social/GameCenterPlugin.h"
#include "Plugins/Social/SocialNetworkPlugin.h"
#include "tests/Plugins/PluginTestSupport.h"
#include "tests/Plugins/Social/PictureServer.h"
#include "tests/Plugins/Social/RecordingSource.h"
#include "tests/Plugins/Social/SocialTestSupport.h"

namespace {

using plugintest::TakeMessages;
using services::SnError;
using services::SnToken;
using Lines = std::vector<std::string>;

constexpr const char* kScoresRequest = "GET 42/scores?fields=score,user";

using sourcetest::RecordingSource;

class SocialNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        TakeMessages();
        sdk = sntest::InstallSocialNetwork();
        sdk->pictureAddress = pictures.url("");
        socialInitialise(42);
        sdk->clearCalls();
    }
    void TearDown() override {
        sntest::UninstallSocialNetwork();
        ResetGameCenterPluginForTesting();
        services::SystemAlerts::shared().clear();
        TakeMessages();
    }
    // The player Ann (id 1) logged in with the permissions.
    void LogInAnn(std::vector<std::string> permissions = {"public_profile", "user_friends", "email"}) {
        sntest::LogIn(*sdk, R"({"id":"1","first_name":"Ann","email":"ann@example.com"})", std::move(permissions));
        TakeMessages();
        sdk->clearCalls();
    }
    Lines Fetch(uint32_t maxCount) {
        RecordingSource source;
        socialNetworkFetchFriendScores(source, maxCount);
        SocialNetworkWaitForPictures();
        return source.heard;
    }

    pictest::PictureServer pictures;
    services::SocialNetworkService* sdk = nullptr;
};

TEST_F(SocialNetworkTest, ALoginWithoutACachedTokenFailsAtOnceWithoutALoginScreen) {
    socialNetworkLoginRead();
    EXPECT_EQ(TakeMessages(), Lines{"Community.OnSocialNetworkAuthenticateComplete(false)"});
    EXPECT_EQ(sdk->calls(), Lines{"open read public_profile"});
}

TEST_F(SocialNetworkTest, ALoginSendsTheUsersDetailsWithItsNameFieldsKeptOnTheirLines) {
    sdk->cachedToken = SnToken{"tok-9", {"public_profile", "email"}};
    sdk->me = R"({"id":12,"first_name":"Ann|Lee\nB"})";  // no e-mail
    socialNetworkLoginRead();
    EXPECT_EQ(TakeMessages(),
              Lines{"Community.OnSocialNetworkAuthenticateComplete(true\n12\nAnn Lee B\ntok-9\n|public_profile,email)"});
    EXPECT_EQ(sdk->calls(), (Lines{"open read public_profile,email", "me"}));
    EXPECT_EQ(socialNetworkGetUserId(), "12");
    EXPECT_EQ(socialNetworkGetEmail(), "");
}

TEST_F(SocialNetworkTest, APublishLoginThatFailsFallsBackToAReadLoginWithoutLoginScreen) {
    struct Case {
        const char* name;
        bool cachedPublish;  // the cached token holds "publish_actions"
        bool publishFails;
        Lines opens;
        const char* reply;
    };
    const Case cases[] = {
        {"cached publish token", true, false, {"open publish public_profile,publish_actions,user_friends"}, "true"},
        {"publish error", true, true,
         {"open publish public_profile,publish_actions,user_friends", "open read public_profile,user_friends"}, "true"},
        {"read token", false, false, {"open read public_profile,user_friends"}, "true"},
    };
    for (const Case& c : cases) {
        sdk->cachedToken = SnToken{"tok", {"public_profile", "user_friends"}};
        if (c.cachedPublish) sdk->cachedToken->permissions.push_back("publish_actions");
        sdk->openErrors.clear();
        if (c.publishFails) sdk->openErrors["publish"] = SnError{"declined", "", false, false};
        sdk->me = R"({"id":"1","first_name":"Ann"})";
        sdk->clearCalls();
        socialNetworkLoginRead();
        Lines opens;
        for (const std::string& line : sdk->calls())
            if (line.starts_with("open ")) opens.push_back(line);
        EXPECT_EQ(opens, c.opens) << c.name;
        const Lines messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_TRUE(messages[0].starts_with(std::string("Community.OnSocialNetworkAuthenticateComplete(") + c.reply))
            << c.name << ": " << messages[0];
        EXPECT_TRUE(services::SystemAlerts::shared().shown().empty()) << c.name;  // the fall-back is silent
    }
    // The publish login asks for everything on the login screen.
    sdk->cachedToken.reset();
    sdk->loginScreenGrant = SnToken{"tok-2", {"public_profile", "publish_actions"}};
    sdk->clearCalls();
    socialNetworkLoginPublish();
    EXPECT_EQ(sdk->calls().front(), "open publish public_profile,user_friends,email,publish_actions loginScreen");
    EXPECT_EQ(TakeMessages(),
              Lines{"Community.OnSocialNetworkAuthenticateComplete(true\n1\nAnn\ntok-2\n|public_profile,publish_actions)"});
}

TEST_F(SocialNetworkTest, AFailedReadLoginShowsTheErrorTheSdkMeansThePlayerToSee) {
    const struct {
        SnError error;
        const char* alert;  // "" for none
    } cases[] = {
        {{"x", "Check your password.", true, false}, "Check your password."},
        {{"x", "", false, true}, "Your current session is no longer valid. Please log in again."},
        {{"x", "", true, true}, ""},  // to be shown, but with nothing to say
        {{"x", "", false, false}, ""},
    };
    for (const auto& c : cases) {
        services::SystemAlerts::shared().clear();
        sdk->cachedToken = SnToken{"tok", {"public_profile"}};
        sdk->openErrors = {{"read", c.error}};
        socialNetworkLoginRead();
        EXPECT_EQ(TakeMessages(), Lines{"Community.OnSocialNetworkAuthenticateComplete(false)"});
        const auto& shown = services::SystemAlerts::shared().shown();
        ASSERT_EQ(shown.size(), *c.alert ? 1u : 0u) << c.alert;
        if (!shown.empty()) {
            EXPECT_EQ(shown[0].title, "Sign-in");
            EXPECT_EQ(shown[0].message, c.alert);
            EXPECT_EQ(shown[0].buttons, Lines{"OK"});
        }
    }
}

TEST_F(SocialNetworkTest, PermissionsReaskedLogoutAndAClosedLoginScreen) {
    LogInAnn();
    socialNetworkRequestPublishPermissions();
    EXPECT_EQ(TakeMessages(),
              Lines{"Community.OnSocialNetworkPermissionReaskingComplete(public_profile,user_friends,email,publish_actions)"});
    sdk->failingPermissionRequests = {"read"};
    socialNetworkRequestReadPermissions();
    EXPECT_TRUE(TakeMessages().empty());  // a failed re-ask sends nothing

    socialNetworkLogout();
    EXPECT_EQ(TakeMessages(), Lines{"Community.OnSocialNetworkLogout(true)"});
    EXPECT_FALSE(socialNetworkIsSessionOpen());
    EXPECT_EQ(socialNetworkGetUserId(), "1");  // the details stay until the next login
    socialNetworkLoginRead();  // the token went with the logout
    EXPECT_EQ(TakeMessages(), Lines{"Community.OnSocialNetworkAuthenticateComplete(false)"});

    sdk->loginScreenGrant.reset();  // the player closes the login screen
    sdk->clearCalls();
    socialNetworkLoginPublish();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(sdk->callCount("renewSystemCredentials"), 1u);
}

TEST_F(SocialNetworkTest, AScoreIsPostedOnlyWhenItBeatsTheStoredOne) {
    const struct {
        const char* name;
        bool publish;
        const char* stored;  // the GET's answer; null: the request fails
        int64_t score;
        Lines messages;
        bool posted;
    } cases[] = {
        {"equal", true, R"({"data":[{"score":150}]})", 150, {"Community.OnSocialNetworkSendScoreComplete(true)"}, false},
        {"no score yet", true, R"({"data":[]})", 1, {"Community.OnSocialNetworkSendScoreComplete(true)"}, true},
        {"text score", true, R"({"data":[{"score":"90"}]})", 91, {"Community.OnSocialNetworkSendScoreComplete(true)"},
         true},
        {"request fails", true, nullptr, 5, {"Community.OnSocialNetworkSendScoreComplete(false)"}, false},
        {"no publish permission", false, R"({"data":[]})", 5, {}, false},
    };
    for (const auto& c : cases) {
        LogInAnn(c.publish ? std::vector<std::string>{"public_profile", "publish_actions"}
                           : std::vector<std::string>{"public_profile"});
        sdk->answers.clear();
        if (c.stored) sdk->answers["GET 1/scores"] = c.stored;
        socialNetworkPostScore(c.score, &SocialNetworkScoreListener());
        EXPECT_EQ(TakeMessages(), c.messages) << c.name;
        EXPECT_EQ(sdk->callCount("POST 1/scores score=" + std::to_string(c.score)), c.posted ? 1u : 0u) << c.name;
    }
    // The game's own call goes nowhere while the score switch is set (as
    // always here), else to both services.
    LogInAnn({"public_profile", "publish_actions"});
    sdk->answers["GET 1/scores"] = R"({"data":[]})";
    socialSendScore("best", 500);
    EXPECT_TRUE(sdk->calls().empty());
    socialNetworkSetScoreSwitch(false);
    socialSendScore("best", 500);
    EXPECT_EQ(sdk->callCount("GET 1/scores"), 1u);
    EXPECT_EQ(TakeMessages(), (Lines{"Community.OnSocialNetworkSendScoreComplete(true)",
                                     "Community.OnGameCenterSendScoreComplete(false)"}));  // no Game Center here
}

TEST_F(SocialNetworkTest, ANewScoreTellsWhichFriendsItOvertook) {
    LogInAnn({"public_profile", "user_friends", "publish_actions"});
    // The player (1) and friends on both bounds (5 at from, 8 at to) are left out.
    sdk->answers[kScoresRequest] = R"({"data":[
        {"score":100,"user":{"id":"1","name":"Ann Lee"}}, {"score":120,"user":{"id":"7","name":"Bo"}},
        {"score":100,"user":{"id":"5","name":"Cy"}}, {"score":150,"user":{"id":"9","name":"Di"}},
        {"score":200,"user":{"id":"8","name":"Ed"}}]})";
    sdk->answers["GET me/friends"] = R"({"data":[]})";
    Fetch(10);
    sdk->answers["GET 1/scores"] = R"({"data":[{"score":100}]})";
    socialNetworkPostScore(200, nullptr);
    EXPECT_EQ(TakeMessages(), Lines{"Community.GotScoreBeatenMessage(sn-7,sn-9;120,150;Ann;200)"});
    EXPECT_EQ(socialNetworkScoreCheck().from, 100);
    EXPECT_EQ(socialNetworkScoreCheck().to, 200);
    sdk->answers["GET 1/scores"] = R"({"data":[{"score":200}]})";
    socialNetworkPostScore(201, nullptr);  // nobody between 200 and 201
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SocialNetworkTest, FriendScoresStopAtTheCountAndAreToppedUpWithFriendsWhoDoNotPlay) {
    LogInAnn();
    sdk->answers[kScoresRequest] = R"({"data":[
        {"score":50,"user":{"id":"11 x","name":"Ann Lee"}}, {"score":-3,"user":{"id":"12","name":"Neg"}},
        {"score":"40","user":{"id":"13","name":"Bo"}}, {"score":30,"user":{"id":"14","name":"Cy"}},
        {"score":20,"user":{"id":"15","name":"Di"}}, {"score":10,"user":{"id":"16","name":"Ed"}}]})";
    sdk->answers["GET me/friends"] = R"({"data":[{"id":"13","name":"Bo"},{"id":"21","name":"Fay Moor"},
        {"id":"22","name":"Gil"}]})";
    const struct {
        int32_t maxCount;
        size_t entries;
        bool toppedUp;
    } cases[] = {{3, 3, false}, {5, 5, false}, {6, 6, true}, {-1, 7, true}};
    for (const auto& c : cases) {
        sdk->clearCalls();
        const Lines heard = Fetch(static_cast<uint32_t>(c.maxCount));
        Lines entries;
        for (const std::string& line : heard)
            if (line.starts_with("entry ")) entries.push_back(line);
        ASSERT_EQ(entries.size(), c.entries) << c.maxCount;
        EXPECT_EQ(entries[0], "entry 11 Ann 50");  // both cut at the first blank; the negative score left out
        EXPECT_EQ(entries[1], "entry 13 Bo 40");
        EXPECT_EQ(sdk->callCount("GET me/friends fields=id,name,installed"), c.toppedUp ? 1u : 0u) << c.maxCount;
        if (c.maxCount == -1) {  // both who do not play, in the generator's order, their names whole
            Lines topUp(entries.end() - 2, entries.end());
            std::sort(topUp.begin(), topUp.end());
            EXPECT_EQ(topUp, (Lines{"entry 21 Fay Moor -1", "entry 22 Gil -1"}));
        }
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                                [](const std::string& l) { return l.starts_with("picture ") && l.ends_with(" 0"); }),
                  static_cast<long>(c.entries));
    }
}

// Each pick is over the candidates still left.
TEST_F(SocialNetworkTest, TheTopUpDrawsEachFriendFromThoseLeft) {
    LogInAnn();
    sdk->answers[kScoresRequest] = R"({"data":[]})";
    sdk->answers["GET me/friends"] = R"({"data":[{"id":"a1","name":"A"},{"id":"a2","name":"B"},{"id":"a3","name":"C"}]})";
    std::vector<int32_t> counts;
    std::vector<int32_t> draws = {2, 0};
    SetSocialNetworkRandomPick([&](int32_t count) {
        counts.push_back(count);
        const int32_t drawn = draws.front();
        draws.erase(draws.begin());
        return drawn;
    });
    const Lines heard = Fetch(2);
    SetSocialNetworkRandomPick(nullptr);
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 2}));
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(Lines(heard.begin(), heard.begin() + 2), (Lines{"entry a3 C -1", "entry a1 A -1"}));
}

TEST_F(SocialNetworkTest, AFetchedPicturesFirstRowIsItsBottom) {
    LogInAnn();
    sdk->answers[kScoresRequest] = R"({"data":[{"score":5,"user":{"id":"7","name":"Bo"}},
        {"score":4,"user":{"id":"x8","name":"Cy"}}]})";
    RecordingSource source;
    socialNetworkFetchFriendScores(source, 2);
    SocialNetworkWaitForPictures();
    ASSERT_EQ(source.pictures.size(), 2u);
    const FriendPicture& picture = *source.pictures["7"];
    EXPECT_TRUE(picture.done);
    EXPECT_FALSE(picture.failed);
    const std::vector<uint8_t> blue = {0, 0, 255, 255}, red = {255, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(picture.pixels.begin(), picture.pixels.begin() + 4), blue);
    EXPECT_EQ(std::vector<uint8_t>(picture.pixels.begin() + 508, picture.pixels.begin() + 512), blue);
    EXPECT_EQ(std::vector<uint8_t>(picture.pixels.end() - 4, picture.pixels.end()), red);
    const FriendPicture& missing = *source.pictures["x8"];  // answered 404
    EXPECT_TRUE(missing.done);
    EXPECT_TRUE(missing.failed);
    EXPECT_NE(std::find(source.heard.begin(), source.heard.end(), "picture x8 1"), source.heard.end());
}

// Blocked between the scores' answer and the pictures: each picture still
// ends (failed), so the leaderboard waiting for them never hangs.
TEST_F(SocialNetworkTest, PicturesAskedForOnceBlockedEndFailed) {
    LogInAnn();
    sdk->answers[kScoresRequest] = R"({"data":[{"score":5,"user":{"id":"7","name":"Bo"}}]})";
    sdk->delivery = services::SnDelivery::MainQueue;
    RecordingSource source;
    socialNetworkFetchFriendScores(source, 1);
    socialNetworkSetAgeBlocked(true);
    host::RunLoop& loop = host::RunLoop::main();
    while (loop.pendingTaskCount() > 0) loop.runTurn();
    EXPECT_EQ(source.heard, (Lines{"entry 7 Bo 5", "picture 7 1"}));
}

TEST_F(SocialNetworkTest, InvitationsGoToTheNamedFriendsOrToThoseWhoDoNotPlay) {
    LogInAnn();
    const struct {
        const char* recipients;
        const char* friends;  // the friends request's answer; null: it fails
        bool completes;
        bool fails;
        const char* dialog;  // "" for none
        Lines messages;
    } cases[] = {
        {"7,9", nullptr, true, false, "dialog Join|Race me|to=7,9",
         {"Community.OnSocialNetworkInviteFriendsComplete(success)"}},
        {"", R"({"data":[{"id":"3","installed":true},{"id":"4","installed":true}]})", false, false, "dialog Join|Race me",
         {"Community.OnSocialNetworkInviteFriendsComplete(cancelled)"}},
        {"", R"({"data":[{"id":"3"},{"id":"4","installed":false},{"id":"5","installed":true}]})", true, true,
         "dialog Join|Race me|suggestions=3,4", {"Community.OnSocialNetworkInviteFriendsComplete(failed)"}},
        {"", nullptr, true, false, "", {}},
    };
    for (const auto& c : cases) {
        sdk->answers.clear();
        if (c.friends) sdk->answers["GET me/friends"] = c.friends;
        sdk->dialogCompletes = c.completes;
        sdk->dialogFails = c.fails;
        sdk->clearCalls();
        socialNetworkInviteFriends(c.recipients, "Join", "Race me");
        EXPECT_EQ(sdk->callCount("dialog"), *c.dialog ? 1u : 0u) << c.dialog;
        if (*c.dialog) {
            EXPECT_EQ(sdk->calls().back(), c.dialog);
        }
        EXPECT_EQ(TakeMessages(), c.messages) << c.dialog;
    }
}

TEST_F(SocialNetworkTest, WhileBlockedEverythingIsSilentAndTheLeaderboardSourceFails) {
    LogInAnn({"public_profile", "publish_actions"});
    sdk->composeSheetAvailable = true;
    EXPECT_EQ(socialIsSocialNetworkShareUnavailable(), 0);
    sdk->composeSheetAvailable = false;
    EXPECT_EQ(socialIsSocialNetworkShareUnavailable(), 1);
    sdk->urlScheme = "sn42";
    EXPECT_EQ(socialNetworkHandleOpenUrl("sn42://authorize", "app"), 1);

    socialNetworkSetAgeBlocked(true);
    sdk->clearCalls();
    socialNetworkLoginRead();
    socialNetworkLoginPublish();
    socialNetworkRequestReadPermissions();
    socialNetworkLogout();
    socialNetworkHandleDidBecomeActive();
    socialNetworkInviteFriends("7", "t", "m");
    socialNetworkPostScore(900, nullptr);
    socialAuthenticateAll();
    EXPECT_EQ(TakeMessages(), Lines{"Community.OnGameCenterAuthenticateComplete(false)"});  // Game Center answers
    EXPECT_TRUE(sdk->calls().empty());
    EXPECT_EQ(Fetch(10), Lines{"finished 1"});
    EXPECT_EQ(socialIsSocialNetworkShareUnavailable(), 0);
    EXPECT_EQ(socialNetworkHandleOpenUrl("sn42://authorize", "app"), 0);
    EXPECT_FALSE(socialNetworkIsSessionOpen());
    EXPECT_EQ(socialNetworkGetUserId() + socialNetworkGetFirstName() + socialNetworkGetAccessToken() +
                  socialNetworkGetPermissionsText(),
              "");
    // Clearing the switch starts the plugin afresh.
    socialNetworkSetAgeBlocked(false);
    EXPECT_EQ(sdk->calls(), Lines{"prefetchRecipients"});
    EXPECT_EQ(socialNetworkGetUserId(), "1");
}

// The player's --social-network file: the player the "me" request answers
// and the tokens of the login screen and of an earlier login; a line it
// cannot take names its line.
TEST_F(SocialNetworkTest, ASocialNetworkFileSetsThePlayerAndTheLoginsTokensAndNamesABadLine) {
    const std::string path = ::testing::TempDir() + "social-network-file.txt";
    const auto load = [&](const std::string& text, std::string* error) {
        std::ofstream(path) << text;
        return services::SocialNetworkService::fromFile(path, error);
    };
    std::string error;
    auto read = load("# a player who signs in\nplayer 5551 Ada email=ada@example.org\nsigns-in\n", &error);
    ASSERT_NE(read, nullptr) << error;
    ASSERT_TRUE(read->loginScreenGrant.has_value());
    EXPECT_EQ(read->loginScreenGrant->permissions, (Lines{"public_profile", "user_friends", "email", "publish_actions"}));
    EXPECT_FALSE(read->cachedToken.has_value());
    read->delivery = services::SnDelivery::Inline;
    services::SocialNetworkService::install(std::move(read));
    socialNetworkLoginPublish();
    EXPECT_EQ(TakeMessages(), Lines{"Community.OnSocialNetworkAuthenticateComplete(true\n5551\nAda\ntoken-login\n"
                                    "ada@example.org|public_profile,user_friends,email,publish_actions)"});

    // Friends who play the game: the friends request lists them all, the
    // application's scores (whatever its id) those with a score.
    auto friends = load("player 1 Ada\nsigned-in\nfriend 2 Bo score=5000\nfriend 3 Cy\n", &error);
    ASSERT_NE(friends, nullptr) << error;
    friends->delivery = services::SnDelivery::Inline;
    ASSERT_TRUE(friends->openActiveSession({"public_profile"}, false, false, [](services::SnSessionState, const services::SnError*) {}));
    std::vector<std::string> answered;
    for (const char* path : {"me/friends", "42/scores?fields=score,user", "x42/scores?fields=score,user", "42/scores"})
        friends->graphRequest("GET", path, {}, [&](const host::Value* result, const services::SnError* failure) {
            std::string ids;
            if (const host::Value* data = result ? result->find("data") : nullptr)
                for (const host::Value& entry : data->arrayValue()) {
                    const host::Value* user = entry.find("user") ? entry.find("user") : &entry;
                    ids += user->find("id")->stringValue() + (entry.find("score") ? "=" + std::to_string(entry.find("score")->intValue()) : "") + " ";
                }
            answered.push_back(failure ? "failed" : ids);
        });
    EXPECT_EQ(answered, (Lines{"2 3 ", "2=5000 ", "failed", "failed"}));

    auto cached = load("player 7 Bo\nsigned-in public_profile\n", &error);
    ASSERT_NE(cached, nullptr) << error;
    ASSERT_TRUE(cached->cachedToken.has_value());
    EXPECT_EQ(cached->cachedToken->permissions, Lines{"public_profile"});
    EXPECT_FALSE(cached->loginScreenGrant.has_value());

    for (const auto& [text, why] : std::vector<std::pair<std::string, std::string>>{
             {"signs-in\nplayer 5551\n", ":2: player needs ID FIRSTNAME"},
             {"player 5551 Ada phone=1\n", ":1: unexpected \"phone=1\""},
             {"player 5551 A\"da\n", ":1: \"A\"da\" holds a character"},
             {"friend 2\n", ":1: friend needs ID FIRSTNAME"},
             {"friend 2 Bo score=-5\n", ":1: \"score=-5\" is no score=VALUE"},
             {"friend 2 B{o\n", ":1: \"B{o\" holds a character"},
             {"\n\nfoe 2 Bo\n", ":3: unknown line \"foe\""}}) {
        error.clear();
        EXPECT_EQ(load(text, &error), nullptr) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    std::remove(path.c_str());
    EXPECT_EQ(services::SocialNetworkService::fromFile(path, &error), nullptr);
    EXPECT_NE(error.find(":0: cannot read the file"), std::string::npos) << error;
}

}  // namespace
