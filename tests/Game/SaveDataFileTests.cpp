// The save file and its reads: the exact text written, what a reload
// accepts and rejects, the deferred saves and their triggers, the load hook,
// the hand-over of the root section, the save once idle and the typed reads.
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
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
        if (get_name()->ToUtf8() == "failing") throw sr::Error<System::FormatException>("a load that fails");
        order.push_back(get_name()->ToUtf8() + (root->isNew ? " new " : " stored ") +
                        std::to_string(Game::PlayerStats::GetStat(96)));
    }
};

// A component to run the save-once-idle coroutine on.
class IdleSaver : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(IdleSaver, OrvanEngine::ScriptBehaviour);
};

std::string ReadSaved(const std::filesystem::path& path) {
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
    std::filesystem::path Backup() const { return std::filesystem::path(folder.path) / "save.txt.bak"; }
    std::string Stored(const char* key) { return SaveData::get_Root()->GetString(sr::Str(key))->ToUtf8(); }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    std::vector<SaveDataSection*> handed;
    std::vector<bool> newAtHandOver;
};

TEST_F(SaveFileTest, TheFileHoldsVersionCountPairsAndChecksumEachEndingInLineFeed) {
    EXPECT_EQ(SaveData::GetPath(sr::Str("save.txt"))->ToUtf8(), folder.path + "/save.txt");
    SaveData::Save(0);
    EXPECT_EQ(ReadSaved(File()), "-3\n0\n" + std::to_string(Checksum("-3\n0\n")) + "\n");

    Game::EventBus::Listen<Game::Events::SaveRequested>(sr::New<SaveContributor>());
    SaveData::SetString(sr::Str("Name"), sr::Str("\u00c5sa"));  // UTF-8, no byte-order mark
    SaveData::SetFloat(sr::Str("Half"), 0.5f);
    SaveData::Save(0);
    const std::string body = "-3\n3\nName\n\xc3\x85sa\nHalf\n0.5\nContributed\n1\n";
    EXPECT_EQ(ReadSaved(File()), body + std::to_string(Checksum(body)) + "\n");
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

// A file written with the checksum it should carry.
std::string Signed(const std::string& body) { return body + std::to_string(Checksum(body)) + "\n"; }

TEST_F(SaveFileTest, EachSaveKeepsThePreviousGoodFileAsItsBackup) {
    SaveData::SetInt(sr::Str("Coins"), 5);
    SaveData::Save(0);
    EXPECT_FALSE(std::filesystem::exists(Backup()));  // nothing before the first file
    const std::string first = ReadSaved(File());
    SaveData::SetInt(sr::Str("Coins"), 9);
    SaveData::Save(0);
    EXPECT_EQ(ReadSaved(Backup()), first);
    const std::string second = ReadSaved(File());
    SaveData::SetInt(sr::Str("Coins"), 11);
    SaveData::Save(0);
    EXPECT_EQ(ReadSaved(Backup()), second);

    // A file spoilt under the running game is replaced, never kept as the backup.
    WriteRaw(File(), "-3\n1\nCoins\n999999\n1\n");
    SaveData::Save(0);
    EXPECT_EQ(ReadSaved(Backup()), second);
    EXPECT_EQ(ReadSaved(File()), Signed("-3\n1\nCoins\n11\n"));
    // No temporary file is left beside them.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// Every damage a file can take: the save is moved aside (over an older
// refused one) and the last good backup loads, or with no good backup the
// player starts new; the backup itself is never lost.
TEST_F(SaveFileTest, ADamagedFileIsMovedAsideAndTheLastGoodBackupLoads) {
    const std::string backup = Signed("-3\n2\nName\nada\nCoins\n5\n");
    const std::string body = "-3\n2\nName\nada\nCoins\n9\n";
    const std::string good = Signed(body);
    const std::string sum = std::to_string(Checksum(body));
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::string random(300, '\0');
    std::mt19937 bytes(7);
    for (char& c : random) c = char(bytes());
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file ends after"},
        {"random bytes", random, "version"},
        {"an empty file", "", "an empty file"},
        {"one value edited", replaced("\nCoins\n9\n", "\nCoins\n999999\n"), "checksum mismatch"},
        {"one key edited", replaced("Name", "Nane"), "checksum mismatch"},
        {"the checksum edited", replaced(sum, sum.substr(0, sum.size() - 1) + char(sum.back() == '0' ? '1' : '0')),
         "checksum mismatch"},
        {"no checksum line", replaced(sum + "\n", ""), "the file ends after 2 entries"},
        {"version -2", replaced("-3\n", "-2\n"), "checksum mismatch"},
        {"version -1 without a checksum", replaced("-3\n", "-1\n").substr(0, body.size()), "version -1 is not"},
        {"version -4", replaced("-3\n", "-4\n"), "version -4 is not"},
        {"version 3", replaced("-3\n", "3\n"), "version 3 is not"},
        {"no version number", replaced("-3\n", "-x\n"), "the version line is no number"},
        {"a count too high", replaced("\n2\n", "\n3\n"), "the count is 3 but the file ends after 2 entries"},
        {"a count too low", replaced("\n2\n", "\n1\n"), "no checksum line"},
        {"a count that is no number", replaced("\n2\n", "\nmany\n"), "the count line is no number"},
        {"a negative count", replaced("\n2\n", "\n-5\n"), "a negative count"},
        {"a huge count", replaced("\n2\n", "\n2000000000\n"), "the count is 2000000000"},
        {"lines after the checksum", good + "Extra\n1\n", "lines after the checksum"},
        {"over the size cap", good + std::string(size_t(SaveData::MaxFileBytes), 'x'), "over 16777216 bytes"},
    };
    for (const bool withBackup : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (withBackup ? " (a backup)" : " (no backup)");
            WriteRaw(File(), c.text);
            WriteRaw(Rejected(), "an older refused file");
            std::filesystem::remove(Backup());
            if (withBackup) WriteRaw(Backup(), backup);
            handed.clear();
            scriptingtest::LogRecorder log;
            SaveData::Reload(false);
            const sr::Ref<SaveDataSection> root = SaveData::get_Root();
            EXPECT_EQ(root->get_Count(), withBackup ? 2 : 0) << what;
            EXPECT_EQ(root->GetInt(sr::Str("Coins")), withBackup ? 5 : 0) << what;
            EXPECT_EQ(root->isNew, !withBackup) << what;
            EXPECT_EQ(SaveData::get_HasFile(), withBackup) << what;
            EXPECT_EQ(handed.size(), 1u) << what;
            EXPECT_FALSE(std::filesystem::exists(File())) << what;
            EXPECT_TRUE(ReadSaved(Rejected()) == c.text) << what;  // the newest refused file
            if (withBackup) {
                EXPECT_EQ(ReadSaved(Backup()), backup) << what;
            }
            const auto lines = log.With("rejected save file");
            ASSERT_EQ(lines.size(), 1u) << what;
            const std::string& line = lines[0].message;
            EXPECT_NE(line.find(File().string()), std::string::npos) << what;
            EXPECT_NE(line.find(c.why), std::string::npos) << what << ": " << line;
            EXPECT_NE(line.find(withBackup ? "loaded the last good one" : "starting empty"), std::string::npos)
                << what << ": " << line;
            EXPECT_EQ(log.With("save-check-v1").size(), 0u);  // the salt is never logged
            EXPECT_EQ(SaveData::get_State(), 0) << what;
            EXPECT_TRUE(SaveData::get_IsLoaded()) << what;
        }
    }

    // The next save after a recovery keeps the backup it loaded.
    WriteRaw(Backup(), backup);
    WriteRaw(File(), "spoilt");
    SaveData::Reload(false);
    SaveData::Save(0);
    EXPECT_EQ(ReadSaved(Backup()), backup);
    EXPECT_EQ(ReadSaved(File()), backup);

    // A missing file with its backup there: the backup loads.
    std::filesystem::remove(File());
    scriptingtest::LogRecorder log;
    SaveData::Reload(false);
    EXPECT_EQ(SaveData::get_Root()->GetInt(sr::Str("Coins")), 5);
    EXPECT_EQ(log.With("no save file").size(), 1u);
}

TEST_F(SaveFileTest, FilesThatPassEveryCheckLoadAndAnOversizedValueFallsBack) {
    struct Case {
        const char* what;
        std::string text;
        std::string names;  // the keys loaded
    };
    const std::string huge(SaveData::MaxTextLength + 1, 'v');
    const Case cases[] = {
        {"version -2 with its checksum", Signed("-2\n1\nA\n1\n"), "A"},
        {"no entries", Signed("-3\n0\n"), ""},
        {"Windows line ends", "-3\r\n1\r\nA\r\n1\r\n" + std::to_string(Checksum("-3\n1\nA\n1\n")) + "\r\n", "A"},
        {"a value over the length cap", Signed("-3\n2\nA\n1\nB\n" + huge + "\n"), "A"},
    };
    for (const Case& c : cases) {
        WriteRaw(File(), c.text);
        scriptingtest::LogRecorder log;
        SaveData::Reload(false);
        std::string names;
        for (const sr::Ref<Game::SaveDataEntry>& entry : SaveData::Entries())
            names += (names.empty() ? "" : ",") + entry->key->ToUtf8();
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_TRUE(SaveData::get_HasFile()) << c.what;
        EXPECT_FALSE(SaveData::get_Root()->isNew) << c.what;
        EXPECT_EQ(log.With("\"B\" is over 262144 characters").size(), size_t(c.text.size() > huge.size())) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Rejected())) << c.what;
    }
}

TEST_F(SaveFileTest, TheFirstLoadRemovesTheTemporaryFilesOfInterruptedSaves) {
    SaveData::SetInt(sr::Str("Coins"), 5);
    SaveData::Save(0);
    const std::string saved = ReadSaved(File());
    // What a kill between the write and the rename leaves.
    for (const char* name : {".save.txt.4242.0.tmp", ".save.txt.bak.4242.1.tmp"})
        WriteRaw(folder.path + "/" + name, "-3\n");
    WriteRaw(folder.path + "/.other.txt.1.0.tmp", "not the store's");
    SaveData::Clear();
    SaveData::Reload(false);
    EXPECT_EQ(SaveData::get_Root()->GetInt(sr::Str("Coins")), 5);
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/.save.txt.4242.0.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/.save.txt.bak.4242.1.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder.path + "/.other.txt.1.0.tmp"));
    EXPECT_EQ(ReadSaved(File()), saved);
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
    // A value not of its kind reads as the default, named in the log.
    scriptingtest::LogRecorder log;
    SaveData::SetString(sr::Str("Balance"), sr::Str("-2147483648"));
    SaveData::SetString(sr::Str("Nan"), sr::Str("NaN"));
    EXPECT_FALSE(root->GetBool(sr::Str("Word")));
    EXPECT_EQ(root->GetInt(sr::Str("Real"), 4), 4);
    EXPECT_EQ(root->GetInt(sr::Str("Empty"), 4), 4);
    EXPECT_EQ(root->GetInt(sr::Str("Big"), 4), 4);
    EXPECT_EQ(root->GetLong(sr::Str("Word"), 4), 4);
    EXPECT_EQ(root->GetFloat(sr::Str("Nan"), 2.f), 2.f);
    EXPECT_EQ(root->GetDouble(sr::Str("Word")), 0.0);
    EXPECT_EQ(root->GetInt(sr::Str("Balance"), 0, 0, INT32_MAX), 0);
    EXPECT_EQ(root->GetInt(sr::Str("Balance")), INT32_MIN);  // in the plain read's range
    EXPECT_EQ(log.With("its default is used").size(), 8u);
    EXPECT_EQ(log.With("\"Balance\" is not from 0 to 2147483647").size(), 1u);
    System::Globalization::CultureInfo::set_CurrentCulture(before.get());

    const sr::Ref<SaveDataSection> detached = sr::New<SaveDataSection>();
    EXPECT_FALSE(detached->HasKey(sr::Str("Half")));
    EXPECT_EQ(detached->GetInt(sr::Str("Half"), 3), 3);
    EXPECT_EQ(detached->GetString(sr::Str("Half")).get(), nullptr);
    EXPECT_THROW(detached->get_Count(), sr::Error<System::NullReferenceException>);
}

}  // namespace
}  // namespace gametest
