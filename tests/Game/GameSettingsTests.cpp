// The game settings: defaults by index, the two override texts with text A
// first, the endpoint reply's status, servers and group, the two downloads
// over frames with their flags and their wait for a run to end, the group
// in the save data, and the label that shows it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Game/Settings/SettingsInfoLabel.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Application.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/LoopbackTextServer.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::GameSettings;
using Game::WebRequest;

int& SettingsLoadedEvents() {
    static int count = 0;
    return count;
}

class SettingsListener : public System::Object {
    SR_CLASS(SettingsListener, System::Object);

    SR_METHOD(OnSettingsLoaded);
    void OnSettingsLoaded() { ++SettingsLoadedEvents(); }
};

sr::Ref<System::String> S(const std::string& text) { return sr::Str(text); }

// One parsed override text holding the settings section's lines.
GameSettings::Sections Overrides(const std::string& lines) {
    return Game::ConfigParser::Parse(S("section=Settings\n" + lines));
}

std::vector<std::string> Analytics() {
    std::vector<std::string> lines;
    if (Game::NativeAnalytics::logged.get() != nullptr)
        for (const auto& line : *Game::NativeAnalytics::logged) lines.push_back(line->ToUtf8());
    return lines;
}

class GameSettingsTest : TestClassesOf<SettingsListener>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::SaveData::isLoaded = true;  // requests wait for the save data
        RunSummaryStub::Install();
        SettingsLoadedEvents() = 0;
        std::filesystem::create_directories(folder);
        Game::EventBus::Listen<Game::Events::SettingsLoaded>(sr::New<SettingsListener>());
        settings = Add<GameSettings>(Make("GameFlow"));
        for (int entry : {3, 6, 7}) Serve(entry, nullptr);
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The entry's URL names a file holding the text (no text: no file, so its download fails).
    void Serve(int entry, const char* text) {
        const std::filesystem::path path = folder / ("entry" + std::to_string(entry) + ".txt");
        std::filesystem::remove(path);
        if (text) std::ofstream(path) << text;
        WebRequest::SetUrl(entry, S("file://" + path.string()));
    }
    bool RefreshEnds() {
        GameSettings::Refresh();
        EXPECT_FALSE(GameSettings::get_StaticFlag());
        return FramesUntil([] { return GameSettings::get_StaticFlag(); }, 100);
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-settings-" + std::to_string(::getpid()));
    sr::Ref<GameSettings> settings;
};

TEST_F(GameSettingsTest, WithoutOverridesEachSettingReadsItsDefault) {
    // Index: default, for every index (runs of equal defaults as in the table).
    std::vector<float> expected(45, 0.f);
    for (int i : {0, 6, 7, 8, 9, 10, 11, 17, 18}) expected[size_t(i)] = -1.f;
    for (int i : {1, 2, 3, 4, 5, 13, 14, 19, 20, 21, 23, 28, 34, 35, 42, 43}) expected[size_t(i)] = 1.f;
    expected[29] = expected[33] = 3.f;
    expected[44] = 10.f;
    for (int i = 0; i < 45; ++i) {
        EXPECT_FLOAT_EQ(GameSettings::GetFloat(i), expected[size_t(i)]) << i;
        EXPECT_EQ(GameSettings::GetInt(i), int(expected[size_t(i)])) << i;
    }
    EXPECT_EQ(GameSettings::get_Flags(), -1);
    EXPECT_THROW(GameSettings::GetInt(45), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(GameSettings::GetInt(-1), sr::Error<System::IndexOutOfRangeException>);
    for (auto text : {GameSettings::get_EndpointText0(), GameSettings::get_EndpointText1(),
                      GameSettings::get_EndpointText2(), GameSettings::get_GroupText()})
        EXPECT_EQ(text->ToUtf8(), "unset");

    GameSettings::Instance = nullptr;
    EXPECT_THROW(GameSettings::GetInt(29), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(GameSettings::Refresh(), sr::Error<System::InvalidOperationException>);
}

TEST_F(GameSettingsTest, TextAWinsTextBAnswersWhatALacksAndKeysAreTheLowerCasedMemberNames) {
    scriptingtest::LogRecorder log;
    settings->overrideA = Overrides("setting19=2.9\nsetting05=-0.5\nSETTING40=7\nsetting41=abc\n");
    settings->overrideB = Overrides("setting19=4\nsetting11=6\nsetting41=12\nSetting42 = 1e2\n");
    EXPECT_FLOAT_EQ(GameSettings::GetFloat(19), 2.9f);
    EXPECT_EQ(GameSettings::GetInt(19), 2);
    EXPECT_FLOAT_EQ(GameSettings::GetFloat(5), -0.5f);
    EXPECT_EQ(GameSettings::GetInt(5), 0);
    EXPECT_EQ(GameSettings::GetInt(11), 6);    // only in B
    EXPECT_EQ(GameSettings::GetInt(40), 7);    // the parser keeps keys lower-cased
    EXPECT_EQ(GameSettings::GetInt(41), 12);   // A's value is no number: B's holds
    EXPECT_EQ(log.With("\"setting41\"").size(), 1u);
    EXPECT_EQ(GameSettings::GetInt(42), 100);
    EXPECT_EQ(GameSettings::GetInt(29), 3);    // in neither
    auto names = sr::EnumGetNames<GameSettings::SettingId>();
    ASSERT_EQ(names->Length(), 45);
    EXPECT_EQ((*names)[7]->ToUtf8(), "Setting07");
    // A huge value holds at the integer's bounds.
    settings->overrideA = Overrides("setting01=1e20\nsetting02=-1e20\n");
    EXPECT_EQ(GameSettings::GetInt(1), 2147483647);
    EXPECT_EQ(GameSettings::GetInt(2), -2147483647 - 1);
}

TEST_F(GameSettingsTest, AnOverrideIsAFloatInTheInvariantCultureAndABadOneLeavesTheValue) {
    struct Case {
        const char* text;  // the settings section's lines; null: no text at all
        bool found;
        float value;       // 5 when not found
    };
    scriptingtest::LogRecorder log;
    const Case cases[] = {
        {nullptr, false, 5.f},
        {"setting03=2", true, 2.f},
        {"setting03= -1.5e1 ", true, -15.f},
        {"setting03=+.25", true, 0.25f},
        {"setting03=1,5", false, 5.f},
        {"setting03=1,000", false, 5.f},
        {"setting03=$3", false, 5.f},
        {"setting03=(3)", false, 5.f},
        {"setting03=3-", false, 5.f},
        {"setting03=1e39", false, 5.f},
        {"setting03=NaN", false, 5.f},
        {"setting03=Infinity", false, 5.f},
        {"setting03=", false, 5.f},
        {"setting30=2", false, 5.f},  // another key
    };
    for (const Case& c : cases) {
        float value = 5.f;
        const GameSettings::Sections text = c.text ? Overrides(std::string(c.text) + "\n") : nullptr;
        EXPECT_EQ(GameSettings::TryGetOverride(text, 3, value), c.found) << (c.text ? c.text : "null");
        EXPECT_FLOAT_EQ(value, c.value) << (c.text ? c.text : "null");
    }
    float value = 5.f;
    EXPECT_FALSE(GameSettings::TryGetOverride(Game::ConfigParser::Parse(S("section=Other\nsetting03=1\n")), 3, value));
    EXPECT_FALSE(GameSettings::TryGetOverride(Game::ConfigParser::Parse(S("section=Settings\n")), 3, value));

    EXPECT_EQ(log.With("\"setting03\"").size(), 1u);

    // One warning per key, however often it is read (until new texts come).
    log.entries.clear();
    GameSettings::warnedKeys = nullptr;
    settings->overrideA = Overrides("setting03=x\nsetting04=y\n");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GameSettings::GetInt(3), 1);
        EXPECT_EQ(GameSettings::GetInt(4), 1);
    }
    EXPECT_EQ(log.With("GameSettings").size(), 2u);
    EXPECT_EQ(log.With("\"setting03\"").size(), 1u);
}

TEST_F(GameSettingsTest, TheEndpointReplyAppliesOnlyWithAStatusThatReadsZero) {
    struct Case {
        const char* reply;
        int flags;  // the group afterwards, from -1
    };
    const Case cases[] = {
        {R"({"status":0,"group":1})", 1},     {R"({"status":0.85,"group":1})", 1},
        {R"({"status":-1,"group":1})", 1},    {R"({"status":0.9,"group":1})", -1},
        {R"({"status":1,"group":1})", -1},    {R"({"group":1})", -1},
        {R"({"status":0,"group":4.95})", 5},  {R"({"status":0,"group":-1})", 0},
        {R"({"status":0,"group":2.85})", 2},  {R"({"status":0})", -1},
    };
    for (const Case& c : cases) {
        settings->Flags = -1;
        settings->ApplyEndpointReply(S(c.reply));
        EXPECT_EQ(settings->Flags, c.flags) << c.reply;
    }
    // A new group is logged and shown; the same one again changes nothing.
    Game::NativeAnalytics::logged = nullptr;
    GameSettings::groupText = nullptr;
    settings->Flags = 3;
    settings->ApplyEndpointReply(S(R"({"status":0,"group":3})"));
    EXPECT_TRUE(Analytics().empty());
    EXPECT_EQ(GameSettings::get_GroupText()->ToUtf8(), "unset");
    settings->ApplyEndpointReply(S(R"({"status":0,"group":8})"));
    EXPECT_EQ(Analytics(), std::vector<std::string>{"SettingsGroupChanged(oldGroup=3,newGroup=8)"});
    EXPECT_EQ(GameSettings::get_GroupText()->ToUtf8(), "group 8 (downloaded)");

    // What does not read raises, and what came before the failing key stays.
    settings->allowedServers = sr::Array<sr::Ref<System::String>>::New(1);
    (*settings->allowedServers)[0] = S("cdn.example.org");
    for (const char* reply : {"[1,2]", "#", "", R"({"status":"0"})", R"({"status":null})",
                              R"({"status":0,"server8":"cdn.example.org","server6":5,"group":9})",
                              R"({"status":0,"group":"9"})", R"({"status":0,"group":1e300})"})
        EXPECT_THROW(settings->ApplyEndpointReply(S(reply)), sr::ScriptError) << reply;
    EXPECT_EQ(settings->Flags, 8);
    EXPECT_EQ(GameSettings::get_EndpointText2()->ToUtf8(), "cdn.example.org");
}

TEST_F(GameSettingsTest, AServerIsTakenOnlyWhenItIsAPlainHostNameOnTheAllowList) {
    WebRequest::SetUrl(8, S("https://{server8}/board"));
    WebRequest::SetUrl(6, S("https://{server6}/a.txt"));
    WebRequest::SetUrl(4, S("https://{server4}/config.txt"));
    settings->allowedServers = sr::Array<sr::Ref<System::String>>::New(2);
    (*settings->allowedServers)[0] = S("cdn.example.org");
    (*settings->allowedServers)[1] = S("Backup-2.Example.org");
    scriptingtest::LogRecorder log;
    settings->ApplyEndpointReply(S(R"({"status":0,"server8":"CDN.example.org","server6":"cdn.example.org/../x",)"
                                   R"("server4":"other.example.org","group":2})"));
    EXPECT_EQ(WebRequest::GetUrl(8)->ToUtf8(), "https://CDN.example.org/board");
    EXPECT_EQ(WebRequest::GetUrl(6)->ToUtf8(), "https://{server6}/a.txt");
    EXPECT_EQ(WebRequest::GetUrl(4)->ToUtf8(), "https://{server4}/config.txt");
    EXPECT_EQ(GameSettings::get_EndpointText2()->ToUtf8(), "CDN.example.org");
    EXPECT_EQ(GameSettings::get_EndpointText0()->ToUtf8(), "unset");
    EXPECT_EQ(GameSettings::get_EndpointText1()->ToUtf8(), "unset");
    EXPECT_EQ(settings->Flags, 2);  // the keys after a refused one still count
    ASSERT_EQ(log.With("GameSettings").size(), 2u);
    EXPECT_EQ(log.With("\"server6\"").size(), 1u);
    EXPECT_EQ(log.With("\"server4\"").size(), 1u);

    // A null server is passed over; an empty allow-list takes none.
    settings->ApplyEndpointReply(S(R"({"status":0,"server4":null,"server6":"backup-2.example.org"})"));
    EXPECT_EQ(WebRequest::GetUrl(6)->ToUtf8(), "https://backup-2.example.org/a.txt");
    settings->allowedServers = nullptr;
    settings->ApplyEndpointReply(S(R"({"status":0,"server4":"cdn.example.org"})"));
    EXPECT_EQ(WebRequest::GetUrl(4)->ToUtf8(), "https://{server4}/config.txt");
    // Entries without a token stay as they are.
    WebRequest::SetUrlParameter(3, S("cdn.example.org"));
    EXPECT_THROW(WebRequest::SetUrlParameter(32, S("x")), sr::Error<System::IndexOutOfRangeException>);
}

TEST_F(GameSettingsTest, ARefreshDownloadsTheEndpointThenBothTextsAndSendsOneEvent) {
    Serve(3, R"({"status":0,"group":1})");
    Serve(6, "section=Settings\nsetting19=2\n");
    Serve(7, "section=Settings\nsetting19=4\nsetting11=6\n");
    scriptingtest::LogRecorder log;
    ASSERT_TRUE(RefreshEnds());
    EXPECT_TRUE(GameSettings::get_EndpointsDone());
    EXPECT_FALSE(GameSettings::get_DownloadDeferred());
    EXPECT_EQ(SettingsLoadedEvents(), 1);
    EXPECT_EQ(GameSettings::get_Flags(), 1);
    EXPECT_EQ(GameSettings::get_GroupText()->ToUtf8(), "group 1 (downloaded)");
    EXPECT_EQ(Analytics(), std::vector<std::string>{"SettingsGroupChanged(oldGroup=-1,newGroup=1)"});
    EXPECT_EQ(GameSettings::GetInt(19), 2);
    EXPECT_EQ(GameSettings::GetInt(11), 6);
    ASSERT_EQ(log.entries.size(), 1u);  // what was applied, and from where
    EXPECT_EQ(log.With("Settings applied: group 1, the settings override A (1 setting) from its address, the "
                       "settings override B (2 settings) from its address")
                  .size(),
              1u);
    EXPECT_EQ(RunSummaryStub::Entries()["settingsGroup"], "1");
    EXPECT_EQ(RunSummaryStub::Entries()["settingsReady"], "true");
    Frames(5);
    EXPECT_EQ(SettingsLoadedEvents(), 1);

    // Only the second text this time: A keeps its value, B is replaced.
    Serve(6, nullptr);
    Serve(7, "section=Settings\nsetting11=9\n");
    ASSERT_TRUE(RefreshEnds());
    EXPECT_EQ(SettingsLoadedEvents(), 2);
    EXPECT_EQ(GameSettings::GetInt(19), 2);
    EXPECT_EQ(GameSettings::GetInt(11), 9);
    EXPECT_EQ(Analytics().size(), 1u);  // the same group: no event

    // Both fail: both texts stay, no event, and the flags are set.
    Serve(7, nullptr);
    ASSERT_TRUE(RefreshEnds());
    EXPECT_EQ(SettingsLoadedEvents(), 2);
    EXPECT_EQ(GameSettings::GetInt(11), 9);

    // Two refreshes in one frame download once.
    Serve(7, "section=Settings\nsetting11=3\n");
    GameSettings::Refresh();
    ASSERT_TRUE(RefreshEnds());
    Frames(5);
    EXPECT_EQ(SettingsLoadedEvents(), 3);
    EXPECT_EQ(GameSettings::GetInt(11), 3);
}

TEST_F(GameSettingsTest, TheGamesOwnTextsGiveGroupOneAndTheirTwoSettings) {
    // The table reads them from the streaming assets; here from the content's source.
    const std::string streaming = "file://" + OrvanEngine::Application::get_streamingAssetsPath()->ToUtf8() + "/";
    WebRequest::urlTable = nullptr;
    EXPECT_EQ(WebRequest::GetUrl(3)->ToUtf8(), streaming + "settings-endpoint.json");
    EXPECT_EQ(WebRequest::GetUrl(6)->ToUtf8(), streaming + "settings-override-a.txt");
    EXPECT_EQ(WebRequest::GetUrl(7)->ToUtf8(), streaming + "settings-override-b.txt");
    const std::string raw = std::string("file://") + ORVAN_SOURCE_DIR + "/Data/Game/Raw/";
    WebRequest::SetUrl(3, S(raw + "settings-endpoint.json"));
    WebRequest::SetUrl(6, S(raw + "settings-override-a.txt"));
    WebRequest::SetUrl(7, S(raw + "settings-override-b.txt"));
    scriptingtest::LogRecorder log;
    ASSERT_TRUE(RefreshEnds());
    EXPECT_EQ(GameSettings::get_Flags(), 1);
    EXPECT_EQ(GameSettings::GetInt(19), 2);
    EXPECT_EQ(GameSettings::GetInt(11), 6);
    EXPECT_EQ(GameSettings::GetInt(15), 1);  // the revive's video offered
    EXPECT_EQ(SettingsLoadedEvents(), 1);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.With("Settings applied: group 1, the settings override A (6 settings) from its address, the "
                       "settings override B (2 settings) from its address")
                  .size(),
              1u);
}

TEST(GameSettingsChecks, ADownloadedTextIsCheckedBeforeUse) {
    sr::ScriptScope scope;
    const struct {
        const char* text;
        bool endpointGood, overrideGood;
    } cases[] = {
        {R"({"status":0,"group":1})", true, false},
        {R"({"status":1})", true, false},
        {R"({"status":0,"group":"one"})", false, false},
        {R"({"status":0,"server6":7})", false, false},
        {R"({"group":4})", false, false},
        {"[1]", false, false},
        {"<html>Bad gateway</html>", false, false},
        {"", false, false},
        {"section=Settings\nsetting19=3\n", false, true},
        {"section=Tuning\nSpeed=5\n", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameSettings::EndpointReplyProblem(S(c.text)).empty(), c.endpointGood) << c.text;
        EXPECT_EQ(GameSettings::OverrideTextProblem(S(c.text)).empty(), c.overrideGood) << c.text;
    }
    EXPECT_FALSE(GameSettings::EndpointReplyProblem(nullptr).empty());
}

// The game's own server named by the deployment: the entries it serves are
// read from it, each answer checked; a refused one is logged with its name
// (the game then reads its own copy: the online journey shows it); a good
// one is kept for a later launch without the server, a refused one is not.
TEST_F(GameSettingsTest, TheGameServersTextsAreCheckedAndARefusedOneIsNeitherUsedNorKept) {
    apptest::TempFolder home;
    apptest::TestPlatform platform{home.path + "/defaults.plist"};
    platform.documents = (std::filesystem::path(home.path) / "Documents").string();
    std::filesystem::create_directories(platform.documents);
    TextServer server;
    const std::string base = server.Url() + "/";
    setenv("ORVAN_GAME_SERVER_ADDRESS", base.c_str(), 1);
    WebRequest::urlTable = nullptr;
    EXPECT_EQ(WebRequest::GetUrl(3)->ToUtf8(), base + "settings/endpoint.json");
    EXPECT_EQ(WebRequest::GetUrl(7)->ToUtf8(), base + "settings/override-b.txt");
    EXPECT_EQ(WebRequest::GetUrl(9)->ToUtf8(), base + "store/overrides-b.txt");
    EXPECT_TRUE(WebRequest::IsServedByGameServer(6));
    EXPECT_TRUE(WebRequest::IsServedByGameServer(4));  // the game configuration's two texts too
    EXPECT_EQ(WebRequest::GetUrl(4)->ToUtf8(), base + "config/primary.txt");
    EXPECT_EQ(WebRequest::GetUrl(5)->ToUtf8(), base + "config/fallback.txt");
    EXPECT_FALSE(WebRequest::IsServedByGameServer(0));  // the server time stays the game's
    // A spoilt copy from before is replaced whole.
    std::ofstream(WebRequest::CachePathFor(6)->ToUtf8()) << "spoilt";
    server.Serve("/settings/endpoint.json", R"({"status":0,"group":2})");
    server.Serve("/settings/override-a.txt", "section=Settings\nsetting19=3\n");
    server.Serve("/settings/override-b.txt", "<html>Bad gateway</html>");
    {
        scriptingtest::LogRecorder log;
        ASSERT_TRUE(RefreshEnds());
        std::string logged;
        for (const auto& entry : log.entries) logged += entry.message + "\n";
        SCOPED_TRACE(logged);
        EXPECT_EQ(GameSettings::get_Flags(), 2);
        EXPECT_EQ(GameSettings::GetInt(19), 3);   // the server's A
        EXPECT_EQ(GameSettings::GetInt(11), -1);  // B refused (the tests' content has no copy of its own)
        EXPECT_EQ(log.With("the settings override B from the game server (" + base +
                           "settings/override-b.txt) is refused: the text does not read as sections")
                      .size(),
                  1u);
        EXPECT_EQ(log.With("Settings applied: group 2, the settings override A (1 setting) from the game server")
                      .size(),
                  1u);
        const auto& texts = RunSummaryStub::Appended()[std::string(Game::Names::RemoteTextsSummary)];
        EXPECT_NE(std::find(texts.begin(), texts.end(), "the remote settings: the game server"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "the settings override B: the game server refused (the text does not read as sections)"),
                  texts.end());
    }
    EXPECT_TRUE(std::filesystem::exists(WebRequest::CachePathFor(6)->ToUtf8()));
    EXPECT_FALSE(std::filesystem::exists(WebRequest::CachePathFor(7)->ToUtf8()));
    for (const auto& file : std::filesystem::directory_iterator(platform.documents))
        EXPECT_NE(file.path().extension(), ".part") << file.path();

    // The server gone: the kept copies of what it gave, checked again.
    for (const char* path : {"/settings/endpoint.json", "/settings/override-a.txt", "/settings/override-b.txt"})
        server.Drop(path);
    ASSERT_TRUE(RefreshEnds());
    EXPECT_EQ(GameSettings::get_Flags(), 2);
    EXPECT_EQ(GameSettings::GetInt(19), 3);
    EXPECT_EQ(GameSettings::GetInt(11), -1);

    // An address that is neither https nor the loopback names no server.
    setenv("ORVAN_GAME_SERVER_ADDRESS", "http://example.com/", 1);
    WebRequest::urlTable = nullptr;
    EXPECT_FALSE(WebRequest::IsServedByGameServer(3));
    EXPECT_EQ(WebRequest::GetUrl(3)->ToUtf8(), WebRequest::OwnCopyUrl(3)->ToUtf8());
    unsetenv("ORVAN_GAME_SERVER_ADDRESS");
    WebRequest::urlTable = nullptr;
}

TEST_F(GameSettingsTest, OnlyTheSecondTextAtFirstLeavesTextANull) {
    Serve(7, "section=Settings\nsetting19=4\n");
    ASSERT_TRUE(RefreshEnds());
    EXPECT_EQ(settings->overrideA.get(), nullptr);
    EXPECT_EQ(GameSettings::GetInt(19), 4);
    EXPECT_EQ(SettingsLoadedEvents(), 1);
    EXPECT_EQ(GameSettings::get_Flags(), -1);  // the endpoint failed
    EXPECT_TRUE(GameSettings::get_EndpointsDone());
}

TEST_F(GameSettingsTest, AReplyThatDoesNotReadStillEndsBothDownloads) {
    for (const char* reply : {"[1]", "{\"status\":\"zero\"}", "not json", "{\"group\":4}"}) {
        GameSettings::endpointsDone = false;
        Serve(3, reply);
        ASSERT_TRUE(RefreshEnds()) << reply;
        EXPECT_TRUE(GameSettings::get_EndpointsDone()) << reply;
        EXPECT_EQ(GameSettings::get_Flags(), -1) << reply;
    }
    EXPECT_EQ(SettingsLoadedEvents(), 0);
}

TEST_F(GameSettingsTest, NoDownloadStartsWhileARunIsRequestedOrPlayed) {
    Serve(3, R"({"status":0,"group":6})");
    Serve(6, "section=Settings\nsetting19=2\n");
    auto manager = Add<Game::GameFlowManager>(Make("Flow"));
    manager->requestedState = Game::GameFlowState::Playing;
    GameSettings::Refresh();
    Frames(10);
    EXPECT_TRUE(GameSettings::get_DownloadDeferred());
    EXPECT_FALSE(GameSettings::get_EndpointsDone());
    manager->requestedState = Game::GameFlowState::Menu;
    manager->currentState = Game::GameFlowState::Playing;  // still on
    Frames(10);
    EXPECT_TRUE(GameSettings::get_DownloadDeferred());
    EXPECT_FALSE(GameSettings::get_EndpointsDone());
    EXPECT_EQ(GameSettings::get_Flags(), -1);
    manager->currentState = Game::GameFlowState::Menu;
    ASSERT_TRUE(FramesUntil([] { return GameSettings::get_StaticFlag(); }, 100));
    EXPECT_FALSE(GameSettings::get_DownloadDeferred());
    EXPECT_EQ(GameSettings::get_Flags(), 6);
    EXPECT_EQ(SettingsLoadedEvents(), 1);
}

TEST_F(GameSettingsTest, TheGroupGoesIntoTheSaveDataAndComesBackFromTheLoadedSection) {
    EXPECT_TRUE(MethodsFoundByName(GameSettings::StaticClass(),
                                   {BusHandler("SaveRequested"), MessageReceiver("OnSaveDataLoaded"),
                                    CoroutineByName("FetchEndpointsRoutine"), CoroutineByName("FetchOverridesRoutine")}));
    EXPECT_TRUE(MethodsFoundByName(SettingsListener::StaticClass(), {BusHandler("SettingsLoaded")}));
    // Registered once with the load registry.
    ASSERT_NE(Game::InteractionBlocker::registrations.get(), nullptr);
    EXPECT_EQ(Game::InteractionBlocker::registrations->get_Count(), 1);
    EXPECT_EQ((*Game::InteractionBlocker::registrations)[0]->target.get(), settings.get());
    EXPECT_EQ(Game::InteractionBlocker::KindsPending(), 7);  // no kind of its own

    settings->Flags = 12;
    Game::EventBus::Send<Game::Events::SaveRequested>();
    auto saved = Game::SaveData::FindEntry(Game::SaveData::Entries(), S("SettingsGroup"));
    ASSERT_NE(saved.get(), nullptr);
    EXPECT_EQ(saved->value->ToUtf8(), "12");

    // The registry's load handler, as it calls it: by name with the root section.
    auto load = [&](const char* key, const char* value) {
        auto entries = Game::SaveDataEntryList::New();
        entries->Add(sr::New<Game::SaveDataEntry>(S(key), S(value)));
        auto args = sr::Array<sr::Ref<System::Object>>::New(1);
        (*args)[0] = sr::New<Game::SaveDataSection>(entries);
        const sr::Method* handler = sr::GetMethod(GameSettings::StaticClass(), "OnSaveDataLoaded",
                                                  sr::BindingFlags::kInstanceAnyAccess);
        ASSERT_NE(handler, nullptr);
        sr::InvokeMethod(handler, settings.get(), args.get());
    };
    load("OtherKey", "5");
    EXPECT_EQ(settings->Flags, 12);
    EXPECT_EQ(GameSettings::get_GroupText()->ToUtf8(), "unset");
    load("settingsgroup", "7");
    EXPECT_EQ(settings->Flags, 7);
    EXPECT_EQ(GameSettings::get_GroupText()->ToUtf8(), "group 7 (saved)");
}

TEST_F(GameSettingsTest, TheInfoLabelShowsTheSessionAndTheGroupAsItStarts) {
    auto label = Add<Game::SettingsInfoLabel>(Make("Info"));
    label->sessionLabel = Add<Panelkit::UILabel>(Make("Session"));
    label->groupLabel = Add<Panelkit::UILabel>(Make("Group"));
    settings->Flags = 7;
    Frames(2);
    EXPECT_EQ(label->sessionLabel->get_text()->ToUtf8().rfind("NO-DEVICE-ID_", 0), 0u)  // no device id yet
        << label->sessionLabel->get_text()->ToUtf8();
    EXPECT_EQ(label->groupLabel->get_text()->ToUtf8(), "7");
    auto bare = Add<Game::SettingsInfoLabel>(Make("Bare"));  // no labels: nothing to show
    scriptingtest::LogRecorder log;
    Frames(2);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace gametest
