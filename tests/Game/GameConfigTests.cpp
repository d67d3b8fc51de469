// The configuration on a live component over frames: two texts downloaded
// from file URLs, lookups with the primary text first, the typed getters'
// defaults, the wait for a run to end and the one event of each load.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::GameConfig;

int& LoadedEvents() {
    static int count = 0;
    return count;
}

class ConfigListener : public System::Object {
    SR_CLASS(ConfigListener, System::Object);

    SR_METHOD(OnConfigLoaded);
    void OnConfigLoaded() { ++LoadedEvents(); }
};

// A flow manager's states, as the test sets them.
class FakeFlow : public Game::GameFlowQuery {
    SR_CLASS(FakeFlow, Game::GameFlowQuery);

public:
    bool Exists() override { return true; }
    int32_t RequestedState() override { return requested; }
    int32_t CurrentState() override { return current; }
    int32_t requested = 1;
    int32_t current = 1;
};

class GameConfigTest : TestClassesOf<ConfigListener, FakeFlow>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::SaveData::isLoaded = true;  // requests wait for the save data
        LoadedEvents() = 0;
        std::filesystem::create_directories(folder);
        Game::EventBus::Listen<Game::Events::ConfigLoaded>(sr::New<ConfigListener>());
        config = Add<GameConfig>(Make("config"));
        Game::GameSettings::settingsReady = true;  // the settings have come
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // Entry 4 or 5 of the URL table names the file, which holds the text
    // (no text: no file, so its download fails).
    void Serve(int entry, const char* name, const char* text) {
        const std::filesystem::path path = folder / name;
        if (text) std::ofstream(path) << text;
        Game::WebRequest::SetUrl(entry, sr::Str("file://" + path.string()));
    }
    bool LoadEnds() {
        return FramesUntil([] { return GameConfig::get_Flag(); });
    }
    static sr::Ref<System::String> S(const char* text) { return sr::Str(text); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-config-" + std::to_string(::getpid()));
    sr::Ref<GameConfig> config;
};

TEST_F(GameConfigTest, ThePrimaryTextWinsAndTheFallbackAnswersTheKeysItLacks) {
    Serve(
        4, "primary.txt",
        "section = Tuning\n{\nShared = primary\nSpeed=5\nFraction=2.5\nOn=Yes\nOff=nope\nEmpty=\n}\n"
        "section = Zones\n{\nZoneOneAllowed=true\n}\n");
    Serve(5, "fallback.txt", "section=tuning\n{\nshared=fallback\nOnlyFallback=fb\n}\nsection=Extra\nLevel=3\n");
    GameConfig::Reload();
    EXPECT_FALSE(GameConfig::get_IsLoaded());
    EXPECT_EQ(GameConfig::GetInt(-1, S("Tuning"), S("Speed")), -1);  // defaults until the texts are in
    ASSERT_TRUE(LoadEnds());
    EXPECT_TRUE(GameConfig::get_IsLoaded());
    EXPECT_EQ(LoadedEvents(), 1);

    struct Case {
        const char* section;
        const char* key;
        const char* text;  // GetString with the default "default"
    };
    for (const Case& c : {Case{"Tuning", "Shared", "primary"}, Case{"TUNING", "shared", "primary"},
                          Case{"tuning", "OnlyFallback", "fb"}, Case{"Extra", "level", "3"},
                          Case{"Tuning", "Missing", "default"}, Case{"Missing", "Shared", "default"},
                          Case{"Tuning", "Empty", "default"}})  // a line with an empty side is no entry
        EXPECT_EQ(GameConfig::GetString(S("default"), S(c.section), S(c.key))->ToUtf8(), c.text)
            << c.section << "/" << c.key;
    EXPECT_EQ(GameConfig::GetInt(0, S("Tuning"), S("Speed")), 5);
    EXPECT_EQ(GameConfig::GetInt(7, S("Tuning"), S("Fraction")), 7);  // no integer: the default
    EXPECT_FLOAT_EQ(GameConfig::GetFloat(0.f, S("Tuning"), S("Fraction")), 2.5f);
    EXPECT_FLOAT_EQ(GameConfig::GetFloat(1.f, S("Tuning"), S("Shared")), 1.f);
    EXPECT_TRUE(GameConfig::GetBool(false, S("Tuning"), S("On")));
    EXPECT_FALSE(GameConfig::GetBool(true, S("Tuning"), S("Off")));  // a value but no true word
    EXPECT_TRUE(GameConfig::GetBool(true, S("Tuning"), S("Missing")));
    EXPECT_TRUE(GameConfig::GetBool(false, S("zones"), S("zoneoneallowed")));
    ASSERT_NE(GameConfig::FindSection(S("EXTRA")).get(), nullptr);
    EXPECT_EQ(GameConfig::FindVersionedEntry(S("Tuning"), S("OnlyFallback"))->value->ToUtf8(), "fb");

    // A reload keeps the texts in force until its load has ended; the
    // ended load replaces both, a failed download's with none.
    Serve(4, "primary.txt", nullptr);
    std::filesystem::remove(folder / "primary.txt");
    GameConfig::Reload();
    EXPECT_TRUE(GameConfig::get_IsLoaded());
    EXPECT_FALSE(GameConfig::get_Flag());
    EXPECT_EQ(GameConfig::GetString(S("default"), S("Tuning"), S("Shared"))->ToUtf8(), "primary");
    ASSERT_TRUE(LoadEnds());
    EXPECT_EQ(LoadedEvents(), 2);
    EXPECT_EQ(GameConfig::PrimarySections.get(), nullptr);
    EXPECT_EQ(GameConfig::GetString(S("default"), S("Tuning"), S("Shared"))->ToUtf8(), "fallback");
    EXPECT_EQ(GameConfig::GetInt(0, S("Tuning"), S("Speed")), 0);
    EXPECT_TRUE(MethodsFoundByName(ConfigListener::StaticClass(), {BusHandler("ConfigLoaded")}));
}

TEST_F(GameConfigTest, WithBothDownloadsFailingTheLoadStillEndsOnce) {
    Serve(4, "primary.txt", nullptr);
    Serve(5, "fallback.txt", nullptr);
    GameConfig::Reload();
    ASSERT_TRUE(LoadEnds());
    EXPECT_FALSE(GameConfig::get_IsLoaded());
    EXPECT_FALSE(GameConfig::get_LoadDeferred());
    Frames(3);
    EXPECT_EQ(LoadedEvents(), 1);
    EXPECT_EQ(GameConfig::GetInt(9, S("Tuning"), S("Speed")), 9);

    // One text is enough.
    Serve(5, "fallback.txt", "section=Tuning\nSpeed=4\n");
    GameConfig::Reload();
    ASSERT_TRUE(LoadEnds());
    EXPECT_TRUE(GameConfig::get_IsLoaded());
    EXPECT_EQ(GameConfig::PrimarySections.get(), nullptr);
    EXPECT_EQ(GameConfig::GetInt(9, S("Tuning"), S("Speed")), 4);
}

// The flow's delayed change reloads the configuration as it asks for a
// run: the run starts on the values in force, and the new ones come after it.
TEST_F(GameConfigTest, AReloadAskedForWithARunKeepsTheValuesInForceUntilItsLoadEnds) {
    Serve(4, "primary.txt", "section=Tuning\nSpeed=5\n");
    Serve(5, "fallback.txt", nullptr);
    GameConfig::Reload();
    ASSERT_TRUE(LoadEnds());
    auto flow = sr::New<FakeFlow>();
    GameConfig::Flow = flow;
    flow->requested = 2;
    Serve(4, "primary.txt", "section=Tuning\nSpeed=6\n");
    GameConfig::Reload();
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        EXPECT_TRUE(GameConfig::get_IsLoaded());
        EXPECT_EQ(GameConfig::GetInt(0, S("Tuning"), S("Speed")), 5);
    }
    EXPECT_TRUE(GameConfig::get_LoadDeferred());
    EXPECT_FALSE(GameConfig::get_Flag());
    flow->requested = 1;
    ASSERT_TRUE(LoadEnds());
    EXPECT_EQ(GameConfig::GetInt(0, S("Tuning"), S("Speed")), 6);
    EXPECT_EQ(LoadedEvents(), 2);
}

TEST_F(GameConfigTest, AReloadDuringARunWaitsForItsEndAndASecondReloadStopsTheFirst) {
    Serve(4, "primary.txt", "section=Tuning\nSpeed=5\n");
    Serve(5, "fallback.txt", nullptr);
    auto flow = sr::New<FakeFlow>();
    GameConfig::Flow = flow;
    Game::GameSettings::settingsReady = false;  // the settings come first
    GameConfig::Reload();
    Frames(3);
    EXPECT_FALSE(GameConfig::get_LoadDeferred());
    Game::GameSettings::settingsReady = true;
    flow->requested = 2;  // a run was asked for...
    Frames(3);
    EXPECT_TRUE(GameConfig::get_LoadDeferred());
    flow->requested = 1;
    flow->current = 2;  // ...and is still on
    Frames(3);
    EXPECT_TRUE(GameConfig::get_LoadDeferred());
    EXPECT_FALSE(GameConfig::get_Flag());

    // Asked again meanwhile: the first load is stopped and writes nothing.
    GameConfig::Reload();  // the new load finds the run at once
    Frames(2);
    EXPECT_TRUE(GameConfig::get_LoadDeferred());
    flow->current = 1;
    ASSERT_TRUE(LoadEnds());
    EXPECT_FALSE(GameConfig::get_LoadDeferred());
    EXPECT_EQ(GameConfig::GetInt(0, S("Tuning"), S("Speed")), 5);
    Frames(5);
    EXPECT_EQ(LoadedEvents(), 1);
}

TEST_F(GameConfigTest, ALoadWaitingForTheSettingsDuringARunCountsAsDeferred) {
    // The settings wait for the run to end; without the deferred mark the
    // flow's release would wait for this load, which waits for the settings.
    Serve(4, "primary.txt", "section=Tuning\nSpeed=5\n");
    Serve(5, "fallback.txt", nullptr);
    auto flow = sr::New<FakeFlow>();
    flow->requested = 2;
    GameConfig::Flow = flow;
    Game::GameSettings::settingsReady = false;
    GameConfig::Reload();
    Frames(2);
    EXPECT_TRUE(GameConfig::get_LoadDeferred());
    flow->requested = 1;
    Game::GameSettings::settingsReady = true;
    ASSERT_TRUE(LoadEnds());
    EXPECT_EQ(GameConfig::GetInt(0, S("Tuning"), S("Speed")), 5);
}

TEST_F(GameConfigTest, ALoadOnAReplacedComponentIsStoppedToo) {
    Serve(4, "primary.txt", "section=Tuning\nSpeed=5\n");
    Serve(5, "fallback.txt", nullptr);
    auto flow = sr::New<FakeFlow>();
    flow->current = 2;
    GameConfig::Flow = flow;
    GameConfig::Reload();  // waits on the first component
    sr::Ref<GameConfig> second = Add<GameConfig>(Make("second"));
    ASSERT_EQ(GameConfig::Instance.get(), second.get());
    GameConfig::Reload();
    flow->current = 1;
    ASSERT_TRUE(LoadEnds());
    Frames(5);
    EXPECT_EQ(LoadedEvents(), 1);
}

TEST_F(GameConfigTest, AReloadNeedsALiveComponent) {
    Game::GameConfig::Instance = nullptr;
    EXPECT_THROW(GameConfig::Reload(), sr::Error<System::InvalidOperationException>);
}

}  // namespace
}  // namespace gametest
