// The downloader's paths, its list of descriptor addresses (and the parts
// it refuses), the saved list, the merge of a descriptor's record into the
// manager's packs, and a pack bundle's fallback from the server to the
// shipped copy.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Runtime/Core/Web/AssetBundleServices.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Core/Web/WebStream.h"
#include "ScriptAPI/WWW.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Runtime/Core/Web/WebTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::ContentDownloader;

std::string DownloaderText(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : "(null)"; }

TEST(ContentDownloaderPaths, PartsJoinWithOneSlashAndFileAddressesGetTheirPrefix) {
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{{"a/", "/b"}, {"a", "b"}, {"a//", "b"}})
        EXPECT_EQ(DownloaderText(ContentDownloader::CombinePath(sr::Str(a), sr::Str(b))), "a/b") << a << " " << b;
    EXPECT_THROW(ContentDownloader::CombinePath(nullptr, sr::Str("b")), sr::ScriptError);
    EXPECT_EQ(DownloaderText(ContentDownloader::FileUrlPrefix(sr::Str("/data"))), "file://");
    EXPECT_EQ(DownloaderText(ContentDownloader::FileUrlPrefix(sr::Str("data"))), "file:///");
    EXPECT_EQ(DownloaderText(ContentDownloader::BuildBundleUrl(sr::Str("https://host/Bundles"), sr::Str("demo_bundle"),
                                                     sr::Str("demo"), sr::Str("_ios"))),
              "https://host/Bundles/demo_bundle/demo_ios.bundle");
    EXPECT_EQ(DownloaderText(ContentDownloader::BuildTextUrl(sr::Str(""), sr::Str(""), sr::Str("Texts"))), "/Texts.txt");
    EXPECT_EQ(DownloaderText(ContentDownloader::BuildBundleUrl(sr::Str("x"), sr::Str("y"), sr::Str(""), sr::Str("_ios"))), "");
    for (const char* part : {"a/b", "a\\b", "..", "x..y", "host:1", "me@host", ""})
        EXPECT_FALSE(ContentDownloader::IsSafePart(sr::Str(part))) << part;
    EXPECT_TRUE(ContentDownloader::IsSafePart(sr::Str("spring_pack.txt")));
}

// The game server's pack list: its lines, and what a downloaded text must
// match before it is used.
TEST(ContentDownloaderServerList, ListLinesAreReadAndEveryOtherFormRefusedWithItsLine) {
    ContentDownloader::PackList list;
    std::string reason;
    ASSERT_TRUE(ContentDownloader::ParsePackList("# comment\r\n\ndemo.txt 12 0000abcd 2\r\ndemo_text/A.txt 3 FFFFFFFF\n", list,
                                                 reason))
        << reason;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list["demo.txt"].size, 12);
    EXPECT_EQ(list["demo.txt"].checksum, 0xabcdu);
    EXPECT_EQ(list["demo.txt"].version, 2);
    EXPECT_EQ(list["demo_text/A.txt"].version, -1);
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"demo.txt 12\n", "line 1: not"},
        {"a.txt 1 00000000\n../b.txt 1 00000000\n", "line 2: the path \"../b.txt\""},
        {"a//b.txt 1 00000000\n", "leaves"},
        {"/a.txt 1 00000000\n", "leaves"},
        {"a.txt -1 00000000\n", "no whole number"},
        {"a.txt 1 0000000g\n", "eight hex digits"},
        {"a.txt 1 000000\n", "eight hex digits"},
        {"a.txt 1 00000000\na.txt 1 00000000\n", "listed twice"},
    };
    for (const auto& [text, expected] : bad) {
        ContentDownloader::PackList kept = list;
        EXPECT_FALSE(ContentDownloader::ParsePackList(text, kept, reason)) << text;
        EXPECT_NE(reason.find(expected), std::string::npos) << text << " -> " << reason;
        EXPECT_EQ(kept.size(), 2u) << "a refused list leaves the one read before";
    }
}

TEST(ContentDownloaderServerList, ATextIsUsedOnlyWhenItsSizeAndChecksumMatchItsLine) {
    // "123456789" is the CRC-32's check value, cbf43926.
    EXPECT_EQ(ContentDownloader::Checksum(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xcbf43926u);
    ContentDownloader::PackList list;
    std::string reason;
    ASSERT_TRUE(ContentDownloader::ParsePackList("a.txt 9 cbf43926 3\nb.txt 10 cbf43926\nc.txt 9 cbf43927\n", list, reason));
    EXPECT_EQ(ContentDownloader::CheckListed(list, "a.txt", sr::Str("123456789")), "");
    EXPECT_EQ(ContentDownloader::CheckListed(list, "b.txt", sr::Str("123456789")), "its size 9 does not match the list's 10");
    EXPECT_EQ(ContentDownloader::CheckListed(list, "c.txt", sr::Str("123456789")),
              "its checksum cbf43926 does not match the list's cbf43927");
    EXPECT_EQ(ContentDownloader::CheckListed(list, "d.txt", sr::Str("123456789")), "it is not on the game server's pack list");
    // The size counts UTF-8 bytes, not characters.
    EXPECT_EQ(ContentDownloader::CheckListed(list, "a.txt", sr::Str("12345678\xc3\xa9")).substr(0, 13), "its size 10 d");
    EXPECT_EQ(ContentDownloader::CheckVersion(list, "a.txt", 3), "");
    EXPECT_EQ(ContentDownloader::CheckVersion(list, "a.txt", 2), "its bundle version 2 does not match the list's 3");
    EXPECT_EQ(ContentDownloader::CheckVersion(list, "b.txt", 7), "") << "no version listed";
}

class ContentDownloaderTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        MakeManager();
        downloader = Add<ContentDownloader>(Make("Downloader"));
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& url : *downloader->RemoteUrls) urls.push_back(url->ToUtf8());
        return urls;
    }
    sr::Ref<ContentDownloader> downloader;
};

TEST_F(ContentDownloaderTest, TheConfiguredListStopsAtTheFirstMissingIndexAndRefusesPathsInItsValues) {
    downloader->BaseUrl = sr::Str("https://packs.example/");
    UseConfig("section = ContentPacks\n{\nUrl_0 = one.txt\nUrl_1 = two.txt\nUrl_3 = four.txt\n}\n");
    downloader->ReadRemoteList();
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://packs.example/one.txt", "https://packs.example/two.txt"}));
    UseConfig("section = ContentPacks\n{\nUrl_0 = ../secret\nUrl_1 = evil.example@x\nUrl_2 = ok.txt\n}\n");
    downloader->ReadRemoteList();
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://packs.example/ok.txt"}));
    // A base that is neither https nor a file address lists nothing.
    downloader->BaseUrl = sr::Str("http://packs.example/");
    downloader->ReadRemoteList();
    EXPECT_TRUE(Urls().empty());
}

TEST_F(ContentDownloaderTest, TheSavedListKeepsItsAddressesInOrderUntilCleared) {
    ContentDownloader::AddSavedUrl(sr::Str("https://a/1.txt"));
    ContentDownloader::AddSavedUrl(sr::Str(""));
    ContentDownloader::AddSavedUrl(sr::Str("https://a/2.txt"));
    const auto saved = ContentDownloader::GetSavedUrls();
    ASSERT_EQ(saved->get_Count(), 2);
    EXPECT_EQ(DownloaderText((*saved)[1]), "https://a/2.txt");
    ContentDownloader::ClearSavedUrls();
    EXPECT_EQ(ContentDownloader::GetSavedUrlCount(), 0);
    EXPECT_EQ(ContentDownloader::GetSavedUrls()->get_Count(), 0);
}

TEST_F(ContentDownloaderTest, ADescriptorMergesByIdKeyAndBundleVersion) {
    const Pack known = ReadyPack("BundleVersion = 2");
    manager->Bundles->Add(known);
    manager->Current = known;
    Game::ProgressKeys::SetActivePack(known);
    // The same version with status 0 against a current open pack: no longer current.
    downloader->Merge(ReadPack(Descriptor("BundleVersion = 2\nStatus = 0")));
    EXPECT_EQ(known->Status, Game::PackStatus::None);
    EXPECT_EQ(manager->Current.get(), nullptr);
    EXPECT_FALSE(Game::ProgressKeys::HasActivePack);
    EXPECT_EQ(manager->Bundles->get_Count(), 1);
    // An older one changes nothing; another key is another pack; a newer version replaces.
    downloader->Merge(ReadPack(Descriptor("BundleVersion = 1\nStatus = 2")));
    EXPECT_EQ(known->Status, Game::PackStatus::None);
    downloader->Merge(ReadPack(Descriptor("Key = autumn")));
    EXPECT_EQ(manager->Bundles->get_Count(), 2);
    const Pack newer = ReadPack(Descriptor("BundleVersion = 3"));
    downloader->Merge(newer);
    EXPECT_FALSE(manager->Bundles->Contains(known));
    EXPECT_EQ((*manager->Bundles)[manager->Bundles->get_Count() - 1].get(), newer.get());
    EXPECT_EQ(ContentDownloader::FindKnownIndex(newer), manager->Bundles->get_Count() - 1);
}

// The bundle services of these tests: the engine's recording ones (an
// empty bundle for a download or a cache entry), since this binary has no
// persistent manager of named files to load real bundles into; a download
// from an address holding the refused text brings no bundle, as a file
// that is not one would.
class TestBundles : public RecordingAssetBundleServices {
public:
    Object* CreateAssetBundleFromDownload(WWW& www) override {
        if (!refused.empty() && std::string(www.GetUrl()).find(refused) != std::string::npos) return nullptr;
        return RecordingAssetBundleServices::CreateAssetBundleFromDownload(www);
    }
    std::string refused;
};

// A pack's bundle: the server's first, the shipped copy when the server
// fails, and no more tries than that. The "server" and the shipped folder
// are two scratch folders; the shipped copy is a bundle the data build made.
class ContentDownloaderBundleTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        previousBundles = &GetAssetBundleServices();
        SetAssetBundleServices(&bundles);
        MakeManager();
        downloader = Add<ContentDownloader>(Make("Downloader"));
        downloader->LocalFolder = sr::Str(folder.path + "/Shipped");
        downloader->RemoteFolder = sr::Str("file://" + folder.path + "/Server");
        pack = ReadPack(Descriptor("CacheVersion = 1"));
    }
    void TearDown() override {
        // The downloads end while the engine runs: a cache load still queued
        // would otherwise be finished at exit, after the engine has gone.
        OrvanEngine::Object::DestroyImmediate(downloader->get_gameObject());
        WaitFor([] { return !GetPreloadManager().IsLoadingOrQueued(); }, 100);
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        pack = nullptr;
        downloader = nullptr;
        SetAssetBundleServices(previousBundles);
        bundles.Reset();
        PackTest::TearDown();
    }
    void Put(const std::string& folderName) const {
        const std::filesystem::path to = folder.path + "/" + folderName + "/demo_bundle/demo_ios.bundle";
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(ORVAN_GAME_BUNDLE_DIR "/Data/Raw/pictures/dusk_ios.orvan3d", to);
    }
    std::string Url(const std::string& folderName) const {
        return "file://" + folder.path + "/" + folderName + "/demo_bundle/demo_ios.bundle";
    }
    // Frames with what the player loop does for downloads: the web streams
    // and the cache's loads, with time for their threads between them.
    template<class Done>
    bool WaitFor(Done done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            UpdateAllWebStreams();
            GetPreloadManager().Pump();
            Frame();
        }
        return done();
    }
    // The downloads started, in order.
    static std::vector<std::string> Started(const scriptingtest::LogRecorder& log) {
        std::vector<std::string> urls;
        const std::string mark = "starting www download: ";
        for (size_t at = log.console.find(mark); at != std::string::npos; at = log.console.find(mark, at + 1)) {
            const size_t from = at + mark.size();
            urls.push_back(log.console.substr(from, log.console.find('\n', from) - from));
        }
        return urls;
    }
    void Load() { downloader->StartCoroutine(downloader->LoadPackBundle(pack)); }

    apptest::TempFolder folder;
    webtest::ScopedHome home{folder.path};
    TestBundles bundles;
    IAssetBundleServices* previousBundles = nullptr;
    sr::Ref<ContentDownloader> downloader;
    sr::Ref<Game::PlayerRecord> pack;
};

TEST_F(ContentDownloaderBundleTest, AServerWithoutTheBundleFallsBackToTheShippedCopyWhichIsCachedForTheNextLoad) {
    Put("Shipped");
    scriptingtest::LogRecorder log;
    Load();
    ASSERT_TRUE(WaitFor([&] { return pack->BundleLoaded; })) << log.console;
    EXPECT_NE(pack->Bundle.get(), nullptr);
    EXPECT_EQ(Started(log), (std::vector<std::string>{Url("Server"), Url("Shipped")}));
    EXPECT_TRUE(OrvanEngine::Caching::IsVersionCached(sr::Str(Url("Shipped")), 1));
}

// A server copy that brings no bundle fails like a missing one; when the
// shipped copy fails too the load ends there, with no bundle and no third try.
TEST_F(ContentDownloaderBundleTest, AServerCopyThatIsNoBundleFallsBackAndALoadBothFailEndsAfterTheOneFallback) {
    const std::filesystem::path notABundle = folder.path + "/Server/demo_bundle/demo_ios.bundle";
    std::filesystem::create_directories(notABundle.parent_path());
    std::ofstream(notABundle) << "<html>not found</html>";
    Put("Shipped");
    bundles.refused = "/Server/";
    {
        scriptingtest::LogRecorder log;
        Load();
        ASSERT_TRUE(WaitFor([&] { return pack->BundleLoaded; })) << log.console;
        EXPECT_NE(pack->Bundle.get(), nullptr);
        EXPECT_EQ(Started(log).front(), Url("Server"));
        EXPECT_EQ(Started(log).back(), Url("Shipped"));
    }
    pack = ReadPack(Descriptor("CacheVersion = 1\nId = other"));
    scriptingtest::LogRecorder log;
    Load();
    WaitFor([&] { return Started(log).size() >= 2; });
    WaitFor([] { return false; }, 40);
    EXPECT_EQ(Started(log), (std::vector<std::string>{
                                "file://" + folder.path + "/Server/other_bundle/other_ios.bundle",
                                "file://" + folder.path + "/Shipped/other_bundle/other_ios.bundle"}));
    EXPECT_FALSE(pack->BundleLoaded);
    EXPECT_EQ(pack->Bundle.get(), nullptr);
}

}  // namespace
}  // namespace gametest
