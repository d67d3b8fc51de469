// The remote texts: the cache file's code and checksum, a table entry over
// a raw file with its one cache file and the fallback to it, spoilt cache
// files, address and key requests, no download during a run, and the time
// limit on scaled time; the wait for the save data and the reporting
// parameters of entries 2 and 3.
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreServices.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Online/WebRequest.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TimeServer.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using Game::WebRequest;

std::string WebText(const sr::Ref<System::String>& text) { return text.get() ? text->ToUtf8() : "<null>"; }

// A flow that reports a run while `running` is set.
class WebRequestRunFlow : public Game::GameFlowQuery {
    SR_CLASS(WebRequestRunFlow, Game::GameFlowQuery);

public:
    SR_NONSERIALIZED_FIELD(bool, running) = false;
    bool Exists() override { return true; }
    int32_t RequestedState() override { return running ? 2 : 0; }
    int32_t CurrentState() override { return running ? 2 : 0; }
};

class WebRequestTest : TestClassesOf<WebRequestRunFlow>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::SaveData::isLoaded = true;  // requests wait for the save data
        platform.documents = documents.string();
        fs::create_directories(documents);
        WebRequest::SetUrl(4, sr::Str("file://" + Raw().string()));
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        GameFrameTest::TearDown();
    }
    fs::path Raw() const { return fs::path(folder.path) / "primary.txt"; }
    void Serve(const std::string& text) { std::ofstream(Raw()) << text; }
    int CacheFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(documents))
            count += entry.path().filename().string().rfind("rt", 0) == 0;
        return count;
    }
    sr::Ref<WebRequest> Finish(const sr::Ref<WebRequest>& request) {
        EXPECT_TRUE(FramesUntil([&] { return request->get_IsDone(); }, 100));
        return request;
    }
    static std::string Read(const sr::Ref<System::String>& path) {
        std::ifstream in(path->ToUtf8());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    apptest::TempFolder folder;
    fs::path documents = fs::path(folder.path) / "Documents";
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST(WebRequestCode, EncodeDecodeAndTheChecksum) {
    for (const char* text : {"", "[Tuning]\nSpeed=5", "caf\xc3\xa9 #|"}) {
        const auto coded = WebRequest::Encode(sr::Str(text));
        EXPECT_EQ(coded->Length() % 2, 0);
        EXPECT_EQ(WebText(WebRequest::Decode(coded)), text);
    }
    EXPECT_EQ(WebRequest::Encode(sr::Str("A\n"))->ToUtf8(), "410A");
    EXPECT_EQ(WebRequest::Decode(sr::Str("410")).get(), nullptr);  // odd length
    EXPECT_EQ(WebRequest::Decode(sr::Str("4G")).get(), nullptr);   // beyond 'F'
    EXPECT_EQ(WebRequest::Decode(sr::Str("4:")).get(), nullptr);   // between '9' and 'A'

    // Over the low bytes of text + joiner + key, without the final inversion.
    const std::string joined = std::string("Speed=5") + std::string(Game::Names::CacheKeyJoiner) + "Entry4";
    const uint32_t zlib = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(joined.data()), uInt(joined.size())));
    EXPECT_EQ(WebRequest::CacheChecksum(sr::Str("Speed=5"), sr::Str("Entry4")), zlib ^ 0xFFFFFFFFu);
    EXPECT_NE(WebRequest::CacheChecksum(sr::Str("Speed=5"), sr::Str("entry4")), zlib ^ 0xFFFFFFFFu);  // key as given
}

TEST_F(WebRequestTest, AnEntryKeepsOneCopyAndFallsBackToItWhenTheDownloadFails) {
    // (a "#" in the text, the copy's own separator, reads back too)
    const std::string first = "[Tuning]\nSpeed=4\n", served = "[Tuning]\nSpeed=5 # fast\n";
    const auto copy = WebRequest::CachePathFor(4)->ToUtf8();
    const auto inode = [&] {
        struct stat info {};
        return ::stat(copy.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    Serve(first);
    Finish(WebRequest::Start(4, true));
    const auto firstCopy = inode();
    Serve(served);
    ino_t kept = 0;
    for (int i = 0; i < 3; ++i) {
        const auto request = Finish(WebRequest::Start(4, true));
        EXPECT_EQ(request->get_Error().get(), nullptr);
        EXPECT_EQ(WebText(request->get_Text()), served);
        EXPECT_NE(request->get_Url()->ToUtf8().find("?"), std::string::npos);  // the cache buster
        // A new answer replaces the copy; the same one again leaves it.
        if (i == 0) kept = inode();
        EXPECT_NE(inode(), firstCopy);
        EXPECT_EQ(inode(), kept);
    }
    EXPECT_EQ(CacheFiles(), 1);  // one file whatever the cache buster drew

    fs::remove(Raw());
    const auto fallback = Finish(WebRequest::Start(4, true));
    EXPECT_EQ(fallback->get_Error().get(), nullptr);
    EXPECT_EQ(WebText(fallback->get_Text()), served);

    const auto without = Finish(WebRequest::Start(4, false));
    EXPECT_TRUE(without->get_Failed());
    EXPECT_EQ(without->get_Text().get(), nullptr);
}

TEST_F(WebRequestTest, SpoiltCopiesGiveTheirErrorsAndNoText) {
    fs::remove(Raw());
    auto missing = Finish(WebRequest::Start(4, true));
    EXPECT_EQ(WebText(missing->get_Error()), Game::Names::CacheMissingError);
    EXPECT_EQ(missing->get_Text().get(), nullptr);

    Serve("Speed=5");
    Finish(WebRequest::Start(4, true));
    fs::remove(Raw());
    const auto path = WebRequest::CachePathFor(4);
    const std::string good = Read(path);
    struct Case {
        std::string stored;
        std::string_view error;
    };
    const Case cases[] = {
        {WebRequest::Encode(sr::Str("Speed=6#" + std::to_string(WebRequest::CacheChecksum(sr::Str("Speed=5"),
                                                                                           sr::Str("Entry4")))))
             ->ToUtf8(),
         Game::Names::CacheChecksumError},
        {good.substr(1), Game::Names::CacheFormatError},
        {"G" + good.substr(1), Game::Names::CacheFormatError},
        {WebRequest::Encode(sr::Str("Speed=5"))->ToUtf8(), Game::Names::CacheFormatError},  // no separator
        {WebRequest::Encode(sr::Str("a#b#c"))->ToUtf8(), Game::Names::CacheChecksumError},  // "a#b", checksum "c"
    };
    for (const Case& c : cases) {
        std::ofstream(path->ToUtf8(), std::ios::trunc) << c.stored;
        const auto request = Finish(WebRequest::Start(4, true));
        EXPECT_EQ(WebText(request->get_Error()), c.error) << c.stored;
        EXPECT_EQ(request->get_Text().get(), nullptr);
    }
}

TEST_F(WebRequestTest, AddressesKeepTheirCopyWithoutTheQueryAndKeysReadAsGiven) {
    Serve("hello");
    const std::string address = "file://" + Raw().string();
    Finish(WebRequest::StartAddress(sr::Str(address + "?v=1"), true));
    Finish(WebRequest::StartAddress(sr::Str(address + "?v=2"), true));
    EXPECT_EQ(CacheFiles(), 1);
    fs::remove(Raw());
    const auto fallback = Finish(WebRequest::StartAddress(sr::Str(address + "?v=3"), true));
    EXPECT_EQ(WebText(fallback->get_Text()), "hello");

    const auto cached = Finish(WebRequest::ReadCache(sr::Str(address)));
    EXPECT_EQ(WebText(cached->get_Text()), "hello");
    EXPECT_EQ(WebText(cached->get_Url()), address);
    const auto otherCase = Finish(WebRequest::ReadCache(sr::Str("FILE://" + Raw().string())));
    EXPECT_EQ(WebText(otherCase->get_Error()), Game::Names::CacheMissingError);
}

TEST_F(WebRequestTest, ARequestMadeDuringARunDownloadsOnlyAfterIt) {
    Serve("Speed=5");
    auto flow = sr::New<WebRequestRunFlow>();
    flow->running = true;
    Game::GameConfig::Flow = flow;
    const auto request = WebRequest::Start(4, true);
    Frames(10);
    EXPECT_FALSE(request->get_IsDone());
    EXPECT_EQ(CacheFiles(), 0);
    flow->running = false;
    Finish(request);
    EXPECT_EQ(WebText(request->get_Text()), "Speed=5");
}

TEST_F(WebRequestTest, TheTimeLimitCountsScaledTimeAndFallsBackToTheCopy) {
    Serve("Speed=5");
    Finish(WebRequest::Start(4, true));
    SilentServer server;
    WebRequest::SetUrl(4, sr::Str("http://127.0.0.1:" + std::to_string(server.port) + "/config.txt"));
    const auto request = WebRequest::Start(4, true);
    OrvanEngine::Time::set_timeScale(0.f);
    Frames(70);  // seven seconds, paused
    EXPECT_FALSE(request->get_IsDone());
    OrvanEngine::Time::set_timeScale(1.f);
    Frames(45);
    EXPECT_FALSE(request->get_IsDone());
    ASSERT_TRUE(FramesUntil([&] { return request->get_IsDone(); }, 10));
    EXPECT_EQ(request->get_Error().get(), nullptr);  // the kept copy stands in
    EXPECT_EQ(WebText(request->get_Text()), "Speed=5");

    const auto without = Finish(WebRequest::Start(4, false));
    EXPECT_EQ(WebText(without->get_Error()), Game::Names::DownloadTimeoutError);
}

TEST_F(WebRequestTest, TheServerTokenIsReplacedOnce) {
    WebRequest::SetUrl(4, sr::Str("https://{server4}/config.txt"));
    WebRequest::SetUrlParameter(4, sr::Str("first.example.org"));
    WebRequest::SetUrlParameter(4, sr::Str("second.example.org"));
    EXPECT_EQ(WebRequest::GetUrl(4)->ToUtf8(), "https://first.example.org/config.txt");
}

TEST_F(WebRequestTest, NoDownloadStartsBeforeTheSaveDataIsLoaded) {
    Serve("Speed=5");
    Game::SaveData::isLoaded = false;
    const auto request = WebRequest::Start(4, true);
    Frames(10);
    EXPECT_FALSE(request->get_IsDone());
    Game::SaveData::isLoaded = true;
    Finish(request);
    EXPECT_EQ(WebText(request->get_Text()), "Speed=5");
}

TEST_F(WebRequestTest, TheReportingParametersGoOnlyToSecureAddressesTheAgeGateLetsThrough) {
    auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    Game::PlayerStats::SetStat(0, 12);
    Game::PlayerStats::SetStat(77, 72000);
    Game::SessionInfo::deviceId = sr::Str("dev-1");
    struct Case {
        const char* address;
        bool answered, restricted;
        bool reports;
    };
    for (const Case& c : {Case{"https://cfg.example.org/a", true, false, true},
                          Case{"http://cfg.example.org/a", true, false, false},
                          Case{"file:///tmp/a", true, false, false},
                          Case{"https://cfg.example.org/a", false, false, false},
                          Case{"https://cfg.example.org/a", true, true, false}}) {
        Game::SaveData::isLoaded = true;
        if (c.answered)
            Game::SaveData::SetBool(sr::Str(Game::SaveKeys::AgeGatePassedKey), true);
        else
            Game::AgeGate::ClearAnswer();
        restrictions->restrictionsEnabled = c.restricted;
        for (int entry : {2, 3, 4}) {
            WebRequest::SetUrl(entry, sr::Str(c.address));
            const std::string url = WebText(WebRequest::BuildUrl(entry));
            const bool device = url.find("&device=dev-1") != std::string::npos;
            const bool progress = url.find("&runs=12") != std::string::npos;
            EXPECT_EQ(device, c.reports && entry != 4) << url;
            EXPECT_EQ(progress, c.reports && entry == 3) << url;
            if (progress) {
                // In their order, after the device id.
                EXPECT_NE(url.find("&newPlayer=false&s73=0&runs=12&km=0&s87=0&s90=0&hours=2.00&model=runner"
                                   "&version=2_5_0&group="),
                          std::string::npos)
                    << url;
                EXPECT_LT(url.find("&device="), url.find("&newPlayer="));
            }
        }
    }
}

}  // namespace
}  // namespace gametest
