#pragma once
// The social layer over a platform of the test's own: the engine's active
// platform when the game's bridge is made, it records what it is asked and
// keeps the callbacks for the test to answer. The social plug-in is a
// scripted one: it records each call as a line and answers nothing (the
// test sends the replies to "Community" itself).
#include <initializer_list>
#include <string>
#include <vector>

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/SocialBridge.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {

namespace social = OrvanEngine::SocialPlatforms;

class FakePlatform : public social::ISocialPlatform {
    SR_CLASS(FakePlatform, social::ISocialPlatform);

public:
    using StringRef = sr::Ref<System::String>;
    // The game's own local user, so that a test may also use the fake as
    // the active platform itself.
    sr::Ref<social::LocalUser> get_localUser() override {
        if (player.get() == nullptr) player = sr::New<Game::SocialLocalUser>();
        return player;
    }
    void LoadUsers(const sr::Ref<social::StringArray>& ids, const sr::Ref<social::ProfilesCallback>& callback) override {
        Note("LoadUsers " + std::to_string(ids->Length()));
        auto found = System::Collections::Generic::List<sr::Ref<social::UserProfile>>::New();
        for (const StringRef& id : *ids)
            for (const sr::Ref<social::UserProfile>& profile : users)
                if (profile->get_id() == id) found->Add(profile);
        callback->Invoke(found->ToArray());
    }
    void ReportProgress(const StringRef& id, double progress, const sr::Ref<social::BoolCallback>& callback) override {
        Note("ReportProgress " + id->ToUtf8() + " " + std::to_string(int(progress)));
        progressCallback = callback;
    }
    void LoadAchievementDescriptions(const sr::Ref<social::DescriptionsCallback>&) override {}
    void LoadAchievements(const sr::Ref<social::AchievementsCallback>& callback) override {
        Note("LoadAchievements");
        achievementsCallback = callback;
    }
    sr::Ref<social::Achievement> CreateAchievement() override { return sr::New<social::Achievement>(); }
    void ReportScore(int64_t score, const StringRef& id, const sr::Ref<social::BoolCallback>& callback) override {
        Note("ReportScore " + id->ToUtf8() + " " + std::to_string(score));
        scoreCallback = callback;
    }
    void LoadScores(const StringRef&, const sr::Ref<social::ScoresCallback>&) override {}
    sr::Ref<social::Leaderboard> CreateLeaderboard() override { return sr::New<social::Leaderboard>(); }
    void ShowAchievementsUI() override { Note("ShowAchievementsUI"); }
    void ShowLeaderboardUI() override { Note("ShowLeaderboardUI"); }
    void Authenticate(const sr::Ref<social::LocalUser>&, const sr::Ref<social::BoolCallback>& callback) override {
        Note("Authenticate");
        authenticateCallback = callback;
    }
    void LoadFriends(const sr::Ref<social::LocalUser>&, const sr::Ref<social::BoolCallback>&) override {}
    void LoadScores(const sr::Ref<social::Leaderboard>& board, const sr::Ref<social::BoolCallback>& callback) override {
        Note("LoadScores " + board->get_id()->ToUtf8() + " scope " + std::to_string(int(board->get_userScope())) +
             " count " + std::to_string(board->get_range().count));
        loadingBoard = board;
        boardCallback = callback;
    }
    bool GetLoading(const sr::Ref<social::Leaderboard>&) override { return false; }

    // The platform's player once signed in.
    void SignIn(const char* id, const char* alias) {
        get_localUser()->SetUserID(sr::Str(id));
        player->SetUserName(sr::Str(alias));
        player->SetAuthenticated(true);
    }
    // Answers the board waiting with these scores (value, user id), ranked in
    // order, and the local player's own (rank -1: none).
    void AnswerScores(const std::vector<std::pair<int64_t, std::string>>& scores, int32_t ownRank = -1,
                      int64_t ownValue = 0) {
        auto array = social::ScoreArray::New(int32_t(scores.size()));
        for (size_t i = 0; i < scores.size(); ++i)
            (*array)[int32_t(i)] = sr::New<social::Score>(loadingBoard->get_id(), scores[i].first, sr::Str(scores[i].second),
                                                          System::DateTime(), sr::Str(std::to_string(scores[i].first)),
                                                          int32_t(i + 1));
        loadingBoard->SetScores(array);
        loadingBoard->SetLocalUserScore(sr::New<social::Score>(loadingBoard->get_id(), ownValue, player->get_id(),
                                                               System::DateTime(), sr::Str(""), ownRank));
        Take(boardCallback)->Invoke(true);
    }
    template<class T>
    static sr::Ref<T> Take(sr::Ref<T>& slot) {
        sr::Ref<T> taken = slot;
        slot = nullptr;
        return taken;
    }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::vector<sr::Ref<social::UserProfile>> users;  // the players LoadUsers knows
    sr::Ref<social::LocalUser> player;
    sr::Ref<social::BoolCallback> authenticateCallback, progressCallback, scoreCallback, boardCallback;
    sr::Ref<social::AchievementsCallback> achievementsCallback;
    sr::Ref<social::Leaderboard> loadingBoard;

private:
    void Note(const std::string& call) { calls.push_back(call); }
};

// The plug-in's calls as lines: "AuthenticateAll", "Initialise 77",
// "SendScore MainScore 300", "Invite <to>|<title>|<message>", ...
struct ScriptedSocialPlugin {
    static inline std::vector<std::string> calls;
    static inline int32_t shareUnavailable = 0;

    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    static std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }
    static const Game::SocialPluginCalls& Calls() {
        static const Game::SocialPluginCalls table{
            [](int64_t id) { calls.push_back("Initialise " + std::to_string(id)); },
            [] { calls.push_back("AuthenticateAll"); },
            [] { calls.push_back("LoginRead"); },
            [] { calls.push_back("LoginPublish"); },
            [] { calls.push_back("Logout"); },
            [] { calls.push_back("CloseSession"); },
            [] { calls.push_back("HandleDidBecomeActive"); },
            [] { calls.push_back("RequestReadPermissions"); },
            [] { calls.push_back("RequestPublishPermissions"); },
            [] { calls.push_back("ResetAchievements"); },
            [](const char* to, const char* title, const char* message) {
                calls.push_back("Invite " + Text(to) + "|" + Text(title) + "|" + Text(message));
            },
            [] { return shareUnavailable; },
            [](const char* board, int32_t score) { calls.push_back("SendScore " + Text(board) + " " + std::to_string(score)); },
            [](const char* board, int32_t count) {
                calls.push_back("SetCallbackReceiver " + Text(board) + " " + std::to_string(count));
            },
            [](const char* board) { calls.push_back("RemoveCallbackReceiver " + Text(board)); },
            [](const char* to, const char* message) { calls.push_back("Push " + Text(to) + " " + Text(message)); },
        };
        return table;
    }
};

// A fresh fake as the active platform; with the bridge over it unless the
// test uses the fake alone.
class SocialTest : TestClassesOf<FakePlatform>, public StoreTest {
protected:
    explicit SocialTest(bool withBridge = true) : withBridge(withBridge) {}
    void SetUp() override {
        StoreTest::SetUp();
        ScriptedSocialPlugin::calls.clear();
        ScriptedSocialPlugin::shareUnavailable = 0;
        Game::SocialBridge::SetPlugin(&ScriptedSocialPlugin::Calls());
        fake = sr::New<FakePlatform>();
        OrvanEngine::Social::set_Active(fake);
        if (withBridge) {
            bridge = Game::SocialBridge::Create();
            user = bridge->get_LocalUser();
        } else {
            user = sr::Ref<Game::SocialLocalUser>(static_cast<Game::SocialLocalUser*>(fake->get_localUser().get()));
        }
    }
    void TearDown() override {
        Game::SocialBridge::SetPlugin(nullptr);
        OrvanEngine::Social::set_Active(nullptr);
        StoreTest::TearDown();
    }
    // The bridge's sign-in: the social network declines, Game Center signs
    // the player in.
    void SignInGameCenter(const char* id = "G:1", const char* alias = "Ada") {
        bool answered = false;
        bridge->Authenticate(user, social::BoolCallback::FromCallable([&](bool) { answered = true; }));
        bridge->OnSocialAuthenticated(sr::Str("false"), nullptr);
        bridge->OnGameCenterAuthenticated(sr::Str(std::string("true\n") + id + "\n" + alias));
        ASSERT_TRUE(answered);
        ScriptedSocialPlugin::Take();
    }
    // A string table of these keys and texts, the game's current one.
    void UseStrings(std::initializer_list<const char*> keys, std::initializer_list<const char*> texts) {
        std::vector<std::pair<std::string_view, std::string_view>> pairs;
        auto text = texts.begin();
        for (const char* key : keys) pairs.emplace_back(key, text != texts.end() ? *text++ : "");
        UseTexts(pairs);
    }
    static sr::Ref<Game::SocialBridge::TextList> Texts(std::initializer_list<const char*> texts) {
        auto list = Game::SocialBridge::TextList::New();
        for (const char* text : texts) list->Add(sr::Str(text));
        return list;
    }

    bool withBridge;
    sr::Ref<FakePlatform> fake;
    sr::Ref<Game::SocialBridge> bridge;
    sr::Ref<Game::SocialLocalUser> user;
};

}  // namespace gametest
