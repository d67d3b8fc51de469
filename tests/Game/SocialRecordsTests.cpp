// The social layer's records: the local player's two logins and what the
// engine's flag makes of them, the friend records, and the friend-score
// list read into scores and profiles, one new profile a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/FriendRecord.h"
#include "Game/Online/Social/SocialNames.h"
#include "ScriptAPI/Texture.h"
#include "tests/Game/SocialTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using Game::SocialFriendProfile;
using Game::FriendRecord;

class LoginEvents : public System::Object {
    SR_CLASS(LoginEvents, System::Object);

public:
    std::string heard;

private:
    SR_METHOD(OnSocialNetworkLoggedIn);
    SR_METHOD(OnGameCenterLoggedIn);
    void OnSocialNetworkLoggedIn() { heard += "social;"; }
    void OnGameCenterLoggedIn() { heard += "gc;"; }
};

class SocialRecordsTest : TestClassesOf<LoginEvents>, public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        events = sr::New<LoginEvents>();
        Game::EventBus::Listen<Game::Events::SocialNetworkLoggedIn>(events);
        Game::EventBus::Listen<Game::Events::GameCenterLoggedIn>(events);
    }
    sr::Ref<LoginEvents> events;
};

TEST_F(SocialRecordsTest, TheEnginesFlagHoldsWhileEitherLoginDoesAndEachLoginIsAnnouncedOnce) {
    user->SetGameCenterAuthenticated(true);
    user->SetSocialLoggedIn(true, Texts({"a"}));
    EXPECT_EQ(events->heard, "gc;social;");
    // The same value again: no announcement, but the list is replaced.
    const auto friends = Texts({"b", "c"});
    user->SetSocialLoggedIn(true, friends);
    EXPECT_EQ(events->heard, "gc;social;");
    EXPECT_EQ(user->get_FriendIds().get(), friends.get());
    EXPECT_TRUE(user->IsFriend(sr::Str("c")));

    user->SetSocialLoggedIn(false, nullptr);
    EXPECT_TRUE(user->get_authenticated()) << "Game Center still signed in";
    EXPECT_FALSE(user->IsFriend(sr::Str("c")));
    user->SetGameCenterAuthenticated(false);
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(events->heard, "gc;social;");
}

TEST_F(SocialRecordsTest, ThePlayersIdsAreHisOnlyOnTheNetworksHeIsLoggedInto) {
    user->SetGameCenterUser(sr::Str("G:1"), sr::Str("Ada"));
    user->SetSocialUser(sr::Str("F:9"), sr::Str("Bo"));
    const auto ids = [&] {
        std::string seen;
        for (const char* id : {"G:1", "F:9"}) seen += user->IsLocalPlayerId(sr::Str(id)) ? "1" : "0";
        return seen + (user->IsLocalPlayerId(nullptr) ? "1" : "0");
    };
    EXPECT_EQ(ids(), "000");
    user->SetSocialLoggedIn(true, nullptr);
    EXPECT_EQ(ids(), "010");
    user->SetGameCenterAuthenticated(true);
    user->SetSocialLoggedIn(false, nullptr);
    EXPECT_EQ(ids(), "100");
}

TEST_F(SocialRecordsTest, RecordsOfOneIdAreOneFriendAndKeepTheIdsFirstPicture) {
    const auto first = sr::New<FriendRecord>(sr::Str("F:1"), sr::Str("Cy"));
    const auto second = sr::New<FriendRecord>(sr::Str("F:1"), 7);
    const auto other = sr::New<FriendRecord>(sr::Str("F:2"), sr::Str("Cy"));
    EXPECT_TRUE(first->Equals(second.get()));
    EXPECT_EQ(first->GetHashCode(), second->GetHashCode());
    EXPECT_FALSE(first->Equals(other.get()));
    EXPECT_EQ(second->get_userName()->ToUtf8(), "");
    EXPECT_EQ(first->value, -1);

    const auto picture = OrvanEngine::Texture2D::Create(4, 4);
    first->set_image(picture);
    second->set_image(OrvanEngine::Texture2D::Create(4, 4));
    EXPECT_EQ(second->get_image().get(), picture.get());
    EXPECT_EQ(other->get_image().get(), nullptr);
}

// The friend-score list of a board waiting in the bridge, read by a routine
// the test runs on a component of its own.
class FriendScoresTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        host = Add<Game::DefaultFriendPicture>(Make("Pictures"));
        host->picture = OrvanEngine::Texture2D::Create(2, 2);
        board = sr::New<social::Leaderboard>();
        bridge->pendingBoard = board;
        bridge->boardCallback = social::BoolCallback::FromCallable([this](bool success) { answers.push_back(success); });
    }
    void Read(const std::string& message) { host->StartCoroutine(bridge->ProcessScoreList(sr::Str(message))); }
    static std::string Record(const char* id, const char* name, const char* score, const char* flags) {
        return std::string(id) + "\n" + name + "\n" + score + "\n" + flags + "\n0\n";
    }

    sr::Ref<Game::DefaultFriendPicture> host;
    sr::Ref<social::Leaderboard> board;
    std::vector<bool> answers;
};

TEST_F(FriendScoresTest, ACountOfZeroCompletesAtOnceAndAFailedOrShortListFailsWithoutProfiles) {
    Read("Main\n0\n");
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(board->get_scores()->Length(), 0);
    EXPECT_EQ(bridge->pendingBoard.get(), nullptr);
    EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"RemoveCallbackReceiver Main"}));

    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"failed request", "Main\n-1\n"},
        {"no count", "Main"},
        {"count beyond the lines", "Main\n2\n" + Record("F:1", "Cy", "10", "sn")},
        {"negative count", "Main\n-2\n"},
        {"count not a number", "Main\nmany\n"},
    };
    for (const Case& c : cases) {
        answers.clear();
        bridge->pendingBoard = board;
        bridge->boardCallback = social::BoolCallback::FromCallable([this](bool success) { answers.push_back(success); });
        Read(c.message);
        EXPECT_EQ(answers, (std::vector<bool>{false})) << c.name;
        EXPECT_EQ(bridge->pendingBoard.get(), nullptr) << c.name;
        EXPECT_EQ(ScriptedSocialPlugin::Take(), (std::vector<std::string>{"RemoveCallbackReceiver Main"})) << c.name;
    }
    EXPECT_EQ(bridge->profiles->get_Count(), 0);
}

TEST_F(FriendScoresTest, EachNewFriendTakesAFrameAndAKnownOneAddsOnlyHisScore) {
    auto known = sr::New<SocialFriendProfile>();
    known->SetUserID(sr::Str("G:7"));
    bridge->profiles->Set(sr::Str("G:7"), known);
    Read("Main\n3\n" + Record("F:1", "Cy", "5000000000", "SN") + Record("G:7", "Di", "40", "gc") +
         Record("M:3", "Ed", "30", "mt"));
    EXPECT_TRUE(answers.empty());  // the first new profile waits a frame
    Frame();
    EXPECT_TRUE(answers.empty());  // the known one follows at once, the third new one waits again
    Frame();
    ASSERT_EQ(answers, (std::vector<bool>{true}));

    const sr::Ref<social::ScoreArray> scores = board->get_scores();
    ASSERT_EQ(scores->Length(), 3);
    EXPECT_EQ((*scores)[0]->get_value(), 5000000000);
    EXPECT_EQ((*scores)[0]->get_formattedValue()->ToUtf8(), "5000000000");
    EXPECT_EQ((*scores)[2]->get_rank(), 3);
    EXPECT_EQ((*scores)[1]->get_userID()->ToUtf8(), "G:7");
    ASSERT_EQ(bridge->profiles->get_Count(), 3);
    EXPECT_EQ((*bridge->profiles)[sr::Str("G:7")].get(), known.get());
    const sr::Ref<SocialFriendProfile> cy = (*bridge->profiles)[sr::Str("F:1")];
    EXPECT_EQ(cy->get_userName()->ToUtf8(), "Cy");
    EXPECT_TRUE(cy->get_isFriend());
    EXPECT_EQ(cy->get_Source(), 0);
    EXPECT_EQ((*bridge->profiles)[sr::Str("M:3")]->get_Source(), 3);
    // No picture in the list: the scene's default one.
    EXPECT_EQ(cy->get_image().get(), host->picture.get());
    EXPECT_EQ(bridge->FindUserByName(sr::Str("Ed"))->get_id()->ToUtf8(), "M:3");
}

// The picture field says only whether a record has one: its pixels are
// copied from the native list by the record's place, and a list the plug-in
// does not hold gives the fallback. Any other field is warned of first.
TEST_F(FriendScoresTest, APictureTheNativeListCannotCopyIsTheFallback) {
    for (const auto& [field, warned] : {std::pair{"", true}, {"0", false}, {"1", false}, {"140737488355328", true}}) {
        scriptingtest::LogRecorder log;
        EXPECT_EQ(Game::NativePicture::Load(sr::Str(field), sr::Str("NoSuchBoard"), 0, host->picture).get(),
                  host->picture.get())
            << field;
        EXPECT_EQ(log.With("is neither 0 nor 1").size(), warned ? 1u : 0u) << field;
    }
}

}  // namespace
}  // namespace gametest
