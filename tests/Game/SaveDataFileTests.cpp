// The save file and its reads: the exact text written, what a reload
// accepts and rejects, the deferred saves and their triggers, the load hook,
// the hand-over of the root section, the save once idle and the typed reads.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Save/SaveData.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::SaveData;
using Game::SaveDataSection;

// Puts its value in when the store is about to write.
class SaveContributor : public System::Object {
    SR_CLASS(SaveContributor, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, calls) = 0;

private:
    SR_METHOD(OnSaveRequested);
    void OnSaveRequested() {
        ++calls;
        SaveData::SetInt(sr::Str("Contributed"), calls);
    }
};

// Notes each hand-over of the root section, by name, into one shared list.
class LoadRecorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LoadRecorder, OrvanEngine::ScriptBehaviour);

public:
    static inline std::vector<std::string> order;

private:
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
        if (get_name()->ToUtf8() == "failing") root->GetInt(sr::Str("NotANumber"));
        order.push_back(get_name()->ToUtf8() + (root->isNew ? " new " : " stored ") +
                        std::to_string(Game::PlayerStats::GetStat(96)));
    }
};

// A component to run the save-once-idle coroutine on.
class IdleSaver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(IdleSaver, OrvanEngine::ScriptBehaviour);
};

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteRaw(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

uint32_t Checksum(const std::string& text) {
    return Game::Crc32::ComputeString(sr::Str(text), Game::Crc32::CaseMode::AsIs);
}

// A store over a fresh persistent data folder, the salt empty so the
// expected checksums are plain CRCs of the text; the dispatch counts the
// hand-overs of the root section.
class SaveFileTest : TestClassesOf<SaveContributor, IdleSaver, LoadRecorder>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        platform.documents = folder.path;
        Game::SaveDataSettings::ChecksumSalt = sr::Str("");
        SaveData::set_Dispatch(SaveData::RootDispatch::FromCallable([this](sr::Ref<SaveDataSection> root) {
            handed.push_back(root.get());
            newAtHandOver.push_back(root->isNew);
        }));
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    std::filesystem::path File() const { return std::filesystem::path(folder.path) / "save.txt"; }
    std::filesystem::path Rejected() const { return std::filesystem::path(folder.path) / "save.txt.rejected"; }
    std::string Stored(const char* key) { return SaveData::get_Root()->GetString(sr::Str(key))->ToUtf8(); }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    std::vector<SaveDataSection*> handed;
    std::vector<bool> newAtHandOver;
};

TEST_F(SaveFileTest, TheFileHoldsVersionCountPairsAndChecksumEachEndingInLineFeed) {
    EXPECT_EQ(SaveData::GetPath(sr::Str("save.txt"))->ToUtf8(), folder.path + "/save.txt");
    SaveData::Save(0);
    EXPECT_EQ(Read(File()), "-3\n0\n" + std::to_string(Checksum("-3\n0\n")) + "\n");

    Game::EventBus::Listen<Game::Events::SaveRequested>(sr::New<SaveContributor>());
    SaveData::SetString(sr::Str("Name"), sr::Str("\u00c5sa"));  // UTF-8, no byte-order mark
    SaveData::SetFloat(sr::Str("Half"), 0.5f);
    SaveData::Save(0);
    const std::string body = "-3\n3\nName\n\xc3\x85sa\nHalf\n0.5\nContributed\n1\n";
    EXPECT_EQ(Read(File()), body + std::to_string(Checksum(body)) + "\n");
    EXPECT_EQ(SaveData::get_State(), 0);

    // The game's own salt joins the text before the checksum.
    Game::SaveDataSettings::ChecksumSalt = nullptr;
    EXPECT_EQ(SaveData::ComputeChecksum(sr::Str("-3\n0\n")), Checksum("-3\n0\nsave-check-v1"));
    EXPECT_TRUE(MethodsFoundByName(SaveContributor::StaticClass(), {BusHandler("SaveRequested")}));
}

TEST_F(SaveFileTest, AReloadBringsBackWhatWasSavedAndHandsTheRootOverOnce) {
    SaveData::SetInt(sr::Str("Coins"), 12);
    SaveData::SetBool(sr::Str("Sound"), true);
    SaveData::Save(0);
    SaveData::Clear();
    EXPECT_EQ(SaveData::get_Root()->get_Count(), 0);
    SaveData::Reload(false);
    EXPECT_TRUE(SaveData::get_IsLoaded());
    EXPECT_TRUE(SaveData::get_HasFile());
    EXPECT_EQ(SaveData::get_State(), 0);
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    EXPECT_EQ(root->GetInt(sr::Str("coins")), 12);
    EXPECT_TRUE(root->GetBool(sr::Str("Sound")));
    EXPECT_FALSE(root->isNew);
    EXPECT_EQ(root->origin, Game::SaveDataOrigin::Local);
    EXPECT_EQ(handed, (std::vector<SaveDataSection*>{root.get()}));

    // Without a file the store starts empty and new.
    std::filesystem::remove(File());
    SaveData::Reload(false);
    EXPECT_FALSE(SaveData::get_HasFile());
    EXPECT_EQ(root->get_Count(), 0);
    EXPECT_EQ(newAtHandOver, (std::vector<bool>{false, true}));
}

// The registry's set-up installs its hand-over: every registrant's load
// handler is called once a reload, the registrants of a kind (the
// statistics, by their class's name) first, then the others in the order
// they registered; one without a handler, or destroyed, is passed over, and
// a second registration counts once.
TEST_F(SaveFileTest, TheRegistryHandsTheRootToEachRegistrantOnceAReloadInItsOrder) {
    LoadRecorder::order.clear();
    const auto waiter = Add<LoadRecorder>(Make("waiter"));
    const auto second = Add<LoadRecorder>(Make("second"));
    const auto gone = Add<LoadRecorder>(Make("gone"));
    auto waitsFor = sr::Array<Game::BlockerKind>::New(1);
    (*waitsFor)[0] = Game::BlockerKind::PlayerStats;
    Game::InteractionBlocker::Register(waiter, 0, waitsFor);
    Game::InteractionBlocker::Register(sr::New<SaveContributor>(), 0, nullptr);
    Game::InteractionBlocker::Register(second, 0, nullptr);
    Game::InteractionBlocker::Register(gone, 0, nullptr);
    Game::InteractionBlocker::Register(second, 0, nullptr);
    Game::InteractionBlocker::Register(Add<LoadRecorder>(Make("failing")), 0, nullptr);
    EXPECT_EQ(Game::InteractionBlocker::KindsPending(), 7);
    Add<Game::PlayerStats>(Make("GameServices"));
    OrvanEngine::Object::Destroy(gone->get_gameObject());
    Frame();  // the statistics register as they start
    EXPECT_EQ(Game::InteractionBlocker::KindsPending(), 6);
    EXPECT_EQ(Game::InteractionBlocker::registrations->get_Count(), 6);

    Game::InteractionBlocker::Initialise();
    SaveData::SetString(sr::Str("NotANumber"), sr::Str("many"));
    SaveData::Save(0);
    scriptingtest::LogRecorder log;
    SaveData::Reload(false);
    SaveData::Save(0);
    SaveData::Reload(false);
    // Each notes the launch count the statistics had loaded by then.
    EXPECT_EQ(LoadRecorder::order, (std::vector<std::string>{"waiter stored 1", "second stored 1", "waiter stored 2",
                                                             "second stored 2"}));
    EXPECT_TRUE(SaveData::get_IsLoaded());
    // The failing one is named in the log, once a reload, and holds up nobody.
    EXPECT_EQ(log.With("InteractionBlocker.Dispatch: LoadRecorder failed to load its saved state").size(), 2u);
    EXPECT_TRUE(handed.empty());  // the registry's hand-over took the test's place
    EXPECT_TRUE(MethodsFoundByName(LoadRecorder::StaticClass(), {MessageReceiver("OnSaveDataLoaded")}));
}

TEST_F(SaveFileTest, OneChangedCharacterEmptiesTheStoreAndPutsTheFileAside) {
    SaveData::SetString(sr::Str("Name"), sr::Str("ada"));
    SaveData::SetInt(sr::Str("Coins"), 5);
    SaveData::Save(0);
    const std::string good = Read(File());
    struct Case {
        const char* what;
        std::string from, to;
    };
    const std::string sum = std::to_string(Checksum("-3\n2\nName\nada\nCoins\n5\n"));
    const Case cases[] = {
        {"key", "Name\n", "Nane\n"},
        {"value", "ada\n", "adb\n"},
        {"count", "\n2\n", "\n1\n"},
        {"checksum", sum, sum.substr(0, sum.size() - 1) + char(sum.back() == '0' ? '1' : '0')},
        {"no checksum", sum + "\n", ""},
        {"no version", "-3\n", "3\n"},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        WriteRaw(File(), bad);
        WriteRaw(Rejected(), "an older rejected file");
        handed.clear();
        scriptingtest::LogRecorder log;
        SaveData::Reload(false);
        EXPECT_EQ(SaveData::get_Root()->get_Count(), 0) << c.what;
        EXPECT_FALSE(SaveData::get_HasFile()) << c.what;
        EXPECT_EQ(handed.size(), 1u) << c.what;
        EXPECT_TRUE(SaveData::get_Root()->isNew) << c.what;
        EXPECT_FALSE(std::filesystem::exists(File())) << c.what;
        EXPECT_EQ(Read(Rejected()), bad) << c.what;
        ASSERT_EQ(log.With("rejected save file").size(), 1u) << c.what;
        EXPECT_NE(log.With("rejected save file")[0].message.find(File().string()), std::string::npos);
        EXPECT_EQ(log.With("save-check-v1").size(), 0u);  // the salt is never logged
    }
}

TEST_F(SaveFileTest, OlderVersionsAndShortFilesLoadWhatTheyHold) {
    struct Case {
        const char* what;
        std::string text;
        std::string names;  // the keys loaded
        size_t errors;
    };
    const Case cases[] = {
        {"version -1: no checksum line", "-1\n2\nA\n1\nB\n2\n", "A,B", 0},
        {"version -2: its checksum is not checked", "-2\n1\nA\n1\n12345\n", "A", 0},
        {"a count past the end", "-3\n3\nA\n1\nB\n", "A", 1},
        {"a huge count", "-3\n2000000000\nA\n1\n", "A", 1},
        {"a count that is no number", "-3\nmany\nA\n1\n", "", 1},
        {"a negative count", "-3\n-2\nA\n1\n", "", 1},
        {"a version that is no number", "-x\n1\nA\n1\n", "", 1},
        {"a Windows line end", "-1\r\n1\r\nA\r\n1\r\n", "A", 0},
    };
    for (const Case& c : cases) {
        WriteRaw(File(), c.text);
        scriptingtest::LogRecorder log;
        SaveData::Reload(false);
        std::string names;
        for (const sr::Ref<Game::SaveDataEntry>& entry : SaveData::Entries())
            names += (names.empty() ? "" : ",") + entry->key->ToUtf8();
        EXPECT_EQ(names, c.names) << c.what;
        // (an older version is only noted)
        EXPECT_EQ(log.With("SaveData.Load").size() - log.With("file version").size(), c.errors) << c.what;
        EXPECT_TRUE(SaveData::get_IsLoaded()) << c.what;
        EXPECT_EQ(SaveData::get_State(), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Rejected())) << c.what;
    }
}

TEST_F(SaveFileTest, DeferredSavesWaitForTheirOwnTrigger) {
    SaveData::Save(2);
    SaveData::Save(3);  // replaces the request of mode 2
    EXPECT_EQ(SaveData::get_PendingMode(), 3);
    Game::EventBus::Send<Game::Events::HeroStateExited>();
    Game::EventBus::Send<Game::Events::SaveCheckpoint>();
    EXPECT_FALSE(std::filesystem::exists(File()));
    Game::EventBus::Send<Game::Events::SessionSyncRequested>();
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(SaveData::get_PendingMode(), 4);

    std::filesystem::remove(File());
    SaveData::Save(1);
    SaveData::Save(0);  // also carries out the deferred one
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(SaveData::get_PendingMode(), 4);
    std::filesystem::remove(File());
    Game::EventBus::Send<Game::Events::SaveCheckpoint>();
    EXPECT_FALSE(std::filesystem::exists(File()));
    for (int mode : {1, 2})
        for (const char* trigger : {"SaveCheckpoint", "HeroStateExited"}) {
            SaveData::Save(mode);
            Game::EventBus::Send(trigger);
            EXPECT_EQ(std::filesystem::exists(File()), (mode == 1) == (trigger == std::string("SaveCheckpoint")))
                << mode << " " << trigger;
            std::filesystem::remove(File());
            SaveData::Save(4);
        }
    EXPECT_TRUE(MethodsFoundByName(Game::SaveTriggerListener::StaticClass(),
                                   {BusHandler("SessionSyncRequested"), BusHandler("HeroStateExited"),
                                    BusHandler("SaveCheckpoint")}));
}

TEST_F(SaveFileTest, ALineBreakInAKeyOrValueIsRefused) {
    SaveData::SetString(sr::Str("Name"), sr::Str("ada"));
    scriptingtest::LogRecorder log;
    SaveData::SetString(sr::Str("Name"), sr::Str("two\nlines"));
    SaveData::SetString(sr::Str("Other"), sr::Str("carriage\rreturn"));
    SaveData::SetInt(sr::Str("Broken\nKey"), 1);
    EXPECT_EQ(log.With("line break").size(), 3u);
    EXPECT_EQ(SaveData::Entries().Count(), 1);
    EXPECT_EQ(Stored("Name"), "ada");
}

TEST_F(SaveFileTest, OnlyAReloadThatAsksRunsTheLoadHook) {
    int hooked = 0;
    SaveData::add_LoadHook(SaveData::LoadHook::FromCallable([&hooked] {
        ++hooked;
        SaveData::SetInt(sr::Str("FromCloud"), 1);
        return true;
    }));
    SaveData::Reload(false);
    EXPECT_EQ(hooked, 0);
    EXPECT_FALSE(SaveData::get_RestoredFromCloud());
    SaveData::Reload(true);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(SaveData::get_Root()->origin, Game::SaveDataOrigin::Cloud);
    EXPECT_FALSE(SaveData::get_Root()->isNew);  // no file, but the cloud copy brought an entry
    EXPECT_TRUE(SaveData::get_RestoredFromCloud());
    SaveData::loadHook = nullptr;
    SaveData::Reload(true);
    EXPECT_EQ(SaveData::get_Root()->origin, Game::SaveDataOrigin::Local);
    EXPECT_TRUE(SaveData::get_RestoredFromCloud());  // never cleared
}

TEST_F(SaveFileTest, ASaveOnceIdleStartedDuringAReloadWritesOnTheFirstIdleFrame) {
    const sr::Ref<IdleSaver> saver = Add<IdleSaver>(Make("Saver"));
    SaveData::set_Dispatch(SaveData::RootDispatch::FromCallable(
        [&saver](sr::Ref<SaveDataSection>) { saver->StartCoroutine(SaveData::StartSaveWhenIdle()); }));
    SaveData::Reload(false);
    EXPECT_FALSE(std::filesystem::exists(File()));
    Frame();
    EXPECT_TRUE(std::filesystem::exists(File()));

    // Idle already: at once.
    std::filesystem::remove(File());
    saver->StartCoroutine(SaveData::StartSaveWhenIdle());
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(SaveFileTest, AFailedWriteIsLoggedAndTheStoreGoesOn) {
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::create_directories(File() / "inside");
    scriptingtest::LogRecorder log;
    SaveData::SetInt(sr::Str("Coins"), 2);
    SaveData::Save(1);
    SaveData::Save(0);
    EXPECT_EQ(log.With("SaveData.Write").size(), 1u);
    EXPECT_EQ(SaveData::get_State(), 0);
    EXPECT_EQ(SaveData::get_PendingMode(), 4);
    EXPECT_TRUE(std::filesystem::exists(File() / "inside"));
}

TEST_F(SaveFileTest, TypedReadsAndTheirDefaults) {
    const sr::Ref<System::Globalization::CultureInfo> before = System::Globalization::CultureInfo::get_CurrentCulture();
    System::Globalization::CultureInfo::set_CurrentCulture(
        System::Globalization::CultureInfo::GetCultureInfo("de-DE").get());
    SaveData::SetFloat(sr::Str("Half"), 0.5f);
    for (const char* text : {" true ", "TRUE", "False"}) {
        SaveData::SetString(sr::Str("Flag"), sr::Str(text));
        EXPECT_EQ(SaveData::get_Root()->GetBool(sr::Str("Flag")), text[0] != 'F') << text;
    }
    SaveData::SetString(sr::Str("Word"), sr::Str("yes"));
    SaveData::SetString(sr::Str("Real"), sr::Str("1.5"));
    SaveData::SetString(sr::Str("Date"), sr::Str("no date"));
    SaveData::SetString(sr::Str("Empty"), sr::Str(""));
    SaveData::SetDateTime(sr::Str("When"), System::DateTime(2024, 3, 7, 5, 6, 9));
    SaveData::SetLong(sr::Str("Big"), 9000000000LL);
    SaveData::Entries().Add(sr::New<Game::SaveDataEntry>(sr::Str("Null"), nullptr));
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    EXPECT_EQ(root->GetFloat(sr::Str("half")), 0.5f);
    EXPECT_EQ(root->GetDouble(sr::Str("Half")), 0.5);
    EXPECT_EQ(root->GetInt(sr::Str("Missing"), 5), 5);
    EXPECT_EQ(root->GetInt(sr::Str("Null"), 5), 0);
    EXPECT_EQ(root->GetLong(sr::Str("Big")), 9000000000LL);
    EXPECT_EQ(root->GetDateTime(sr::Str("When")), System::DateTime(2024, 3, 7, 5, 6, 9));
    EXPECT_EQ(root->GetDateTime(sr::Str("Date")), System::DateTime::MinValue());
    EXPECT_EQ(root->GetString(sr::Str("Missing"), sr::Str("x"))->ToUtf8(), "x");
    EXPECT_THROW(root->GetBool(sr::Str("Word")), sr::Error<System::FormatException>);
    EXPECT_THROW(root->GetInt(sr::Str("Real")), sr::Error<System::FormatException>);
    EXPECT_THROW(root->GetInt(sr::Str("Empty")), sr::Error<System::FormatException>);
    EXPECT_THROW(root->GetInt(sr::Str("Big")), sr::Error<System::OverflowException>);
    System::Globalization::CultureInfo::set_CurrentCulture(before.get());

    const sr::Ref<SaveDataSection> detached = sr::New<SaveDataSection>();
    EXPECT_FALSE(detached->HasKey(sr::Str("Half")));
    EXPECT_EQ(detached->GetInt(sr::Str("Half"), 3), 3);
    EXPECT_EQ(detached->GetString(sr::Str("Half")).get(), nullptr);
    EXPECT_THROW(detached->get_Count(), sr::Error<System::NullReferenceException>);
}

}  // namespace
}  // namespace gametest
