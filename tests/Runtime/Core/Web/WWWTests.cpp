#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/AssetBundleServices.h"
#include "Runtime/Core/Web/AsyncCachedOrvanWebStream.h"
#include "Runtime/Core/Web/CRC32.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Support/TestPlayerLoop.h"
#include "Runtime/Core/Web/DelayedCallService.h"
#include "Runtime/Core/Web/URLText.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Core/Web/WWWCached.h"
#include "Runtime/Core/Web/WebScriptBindings.h"
#include "Runtime/Core/Web/WebTestSupport.h"
#include "Runtime/Core/Web/iPhoneWWW.h"

using namespace webtest;
namespace fs = std::filesystem;

namespace {

const std::vector<ContainedFile> kFiles = {{"CAB-main", Pattern(90000, 11)}, {"CAB-main.resS", Pattern(2000, 12)}};

uint32_t FilesCrc(const std::vector<ContainedFile>& files) {
    uint32_t r = CRC32Begin();
    for (const ContainedFile& f : files) r = CRC32Update(r, f.data.data(), f.data.size());
    return CRC32End(r);
}

class WWWTest : public ::testing::Test {
protected:
    WWWTest() : m_Dir("www"), m_Home(m_Dir.Path()) {}
    void SetUp() override {
        GetCachingManager().OpenCache("Shared", CachingManager::kSharedCacheMaximum);
        GetCachingManager().GetCurrentCache().WaitForIndex();
        GetRecordingAssetBundleServices().Reset();
    }
    void TearDown() override { GetRecordingAssetBundleServices().Reset(); }

    bool Finish(WWW* www) {
        return m_Frames.RunUntil([&] { return www->IsDone(); });
    }
    std::string EntryFolder(const std::string& url, int version) {
        return Str(GetCachingManager().GetCurrentCache().GetEntryPath(GetCacheEntryName(url, version), false));
    }
    void MakeCachedEntry(const std::string& url, int version, const std::vector<ContainedFile>& files) {
        const std::string folder = EntryFolder(url, version);
        std::string info = "-1\n100\n" + std::to_string(files.size()) + "\n";
        for (const ContainedFile& f : files) {
            WriteFile(folder + "/" + f.name, f.data);
            info += f.name + "\n";
        }
        WriteFile(folder + "/__info", ToBytes(info));
    }

    ScratchFolder m_Dir;
    ScopedHome m_Home;
    FrameDriver m_Frames;
    TestServer m_Server;
};

}  // namespace

TEST(WWWHeaders, VersionHeaderOnlyForHttpSchemes) {
    struct Case {
        const char* url;
        bool expected;
    };
    const Case cases[] = {{"http://h/a", true}, {"https://h/a", true}, {"HTTP://h/a", false},
                          {"file:///tmp/a", false}, {"htt", false}, {"", false}};
    for (const Case& c : cases) {
        const WWWHeaders headers = WWW::MakeRequestHeaders(c.url, {{"X-Orvan-Version", "mine"}, {"A", "b"}});
        EXPECT_EQ(headers.at("X-Orvan-Version") == "4.7.2f1", c.expected) << c.url;
        EXPECT_EQ(headers.at("A"), "b");
    }
}

TEST(WWWText, RedactedURLs) {
    EXPECT_EQ(Str(RedactURL("http://user:pw@h:80/a/b.dat?k=secret#f")), "http://h:80/a/b.dat");
    EXPECT_EQ(Str(RedactURL("https://h/a@b/c")), "https://h/a@b/c");
    EXPECT_EQ(Str(RedactURL("file:///tmp/x")), "file:///tmp/x");
}

TEST(WWWTime, EstimateTimeLeft) {
    EXPECT_TRUE(std::isinf(WWW::EstimateTimeLeft(0, 100, 0.0)));
    EXPECT_EQ(WWW::EstimateTimeLeft(100, 100, 0.0), 0.0);
    EXPECT_EQ(WWW::EstimateTimeLeft(0, 0, 0.0), 0.0);
}

TEST_F(WWWTest, RequestsCarryTheEngineVersionOverHttp) {
    m_Server.Set("/plain.txt", ToBytes("hello"));
    WWW* plain = WWW::Create(m_Server.URL("/plain.txt").c_str(), nullptr, 0, {{"X-Orvan-Version", "old"}}, false, 0, 0);
    ASSERT_TRUE(Finish(plain));
    EXPECT_EQ(Str(std::string(reinterpret_cast<const char*>(plain->GetData()), plain->GetSize()).c_str()), "hello");
    EXPECT_EQ(plain->GetProgress(), 1.0f);
    EXPECT_EQ(plain->GetError(), nullptr);
    EXPECT_EQ(plain->GetWebStream(), nullptr);  // not a web stream
    plain->Release();

    std::string upper = m_Server.URL("/plain.txt");
    upper.replace(0, 4, "HTTP");
    WWW* capitals = WWW::Create(upper.c_str(), nullptr, 0, {}, false, 0, 0);
    ASSERT_TRUE(Finish(capitals));
    capitals->Release();

    const std::vector<TestServer::Request> requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[0].headers.count("X-Orvan-Version"), 1u);
    EXPECT_EQ(requests[0].headers.find("X-Orvan-Version")->second, "4.7.2f1");
    EXPECT_EQ(requests[1].headers.count("X-Orvan-Version"), 0u);

    // file: URLs load too, without the header.
    WriteFile(m_Dir / "local.bin", ToBytes("local"));
    WWW* local = WWW::Create(("file://" + (m_Dir / "local.bin")).c_str(), nullptr, 0, {}, false, 0, 0);
    ASSERT_TRUE(Finish(local));
    EXPECT_EQ(local->GetSize(), 5u);
    local->Release();
}

TEST_F(WWWTest, PostBodyAndScriptBindings) {
    m_Server.Set("/post", ToBytes("ok"));
    const uint8_t body[3] = {'a', 'b', 'c'};
    WWW* www = WWWInitWWW(m_Server.URL("/post").c_str(), body, 3, {"X-Custom", "1"});
    ASSERT_TRUE(Finish(www));
    EXPECT_TRUE(WWWGetIsDone(www));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(WWWGetBytes(www, bytes), kWWWDataAvailable);
    EXPECT_EQ(bytes, ToBytes("ok"));
    WWWDestroyWWW(www, false);
    EXPECT_EQ(www, nullptr);
    const auto requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "abc");
    EXPECT_EQ(requests[0].headers.find("X-Custom")->second, "1");
}

TEST_F(WWWTest, DownloadedWebStreamIsReadyWithItsFiles) {
    m_Server.SetReply("/bundle.dat", {200, [] {
                                          const Bytes b = MakeWebStream(kFiles);
                                          return std::string(b.begin(), b.end());
                                      }(),
                                      -1, true});  // chunked: no content length
    WWW* www = WWW::Create(m_Server.URL("/bundle.dat").c_str(), nullptr, 0, {}, false, 0, FilesCrc(kFiles));
    ASSERT_TRUE(Finish(www));
    www->WaitUntilDone();
    ASSERT_NE(www->GetWebStream(), nullptr);
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(www->GetWebStream()->GetFileStream()->CopyEntries().size(), 2u);
    EXPECT_FALSE(www->IsCached());
    www->Release();
}

TEST_F(WWWTest, ShortDownloadFailsWithBadFileLength) {
    const Bytes full = MakeWebStream(kFiles);
    m_Server.Set("/short.dat", Bytes(full.begin(), full.end() - 500));
    const std::string url = m_Server.URL("/short.dat");
    WWW* www = WWW::Create((url + "?session=42").c_str(), nullptr, 0, {}, false, 0, 0);
    ASSERT_TRUE(Finish(www));
    www->WaitUntilDone();
    ASSERT_NE(www->GetError(), nullptr);
    EXPECT_EQ(std::string(www->GetError()), "Bad file length. URL: " + url);
    www->Release();
}

TEST_F(WWWTest, CachedDownloadWithoutRoomCompletesInMemory) {
    GetCachingManager().OpenCache("Shared", 100);
    GetCachingManager().GetCurrentCache().WaitForIndex();
    const Bytes data = MakeWebStream(kFiles);
    m_Server.Set("/room.dat", data);
    WWW* www = WWW::Create(m_Server.URL("/room.dat").c_str(), nullptr, 0, {}, true, 1, 0);
    ASSERT_TRUE(Finish(www));
    www->WaitUntilDone();
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_FALSE(www->IsCached());
    EXPECT_FALSE(fs::exists(EntryFolder(m_Server.URL("/room.dat"), 1)));
    www->Release();
}

// A download into the cache is written under a temporary folder and moved
// to its entry only once every file has its length and, with an expected
// CRC, the files match it: a transfer that stops halfway or a wrong CRC
// leaves no entry and nothing in the temporary folders once released.
TEST_F(WWWTest, ACachedDownloadGoesIntoPlaceOnlyWholeAndChecked) {
    const Bytes stored = MakeWebStream(kFiles, StreamOptions().Stored());
    const Bytes compressed = MakeWebStream(kFiles);
    const uint32_t crc = FilesCrc(kFiles);
    struct Case {
        const char* name;
        const Bytes& body;
        int64_t truncateTo;
        uint32_t crc;
        const char* error;  // the start of the download's error ("" any), null for none
    } cases[] = {
        {"stored, whole and checked", stored, -1, crc, nullptr},
        {"compressed, whole, no CRC asked", compressed, -1, 0, nullptr},
        {"stored, stops halfway", stored, int64_t(stored.size() / 2), crc, ""},
        {"compressed, stops halfway", compressed, int64_t(compressed.size() / 2), 0, ""},
        {"stored, wrong CRC", stored, -1, crc ^ 1u, "CRC Mismatch."},
        {"compressed, wrong CRC", compressed, -1, crc + 7u, "CRC Mismatch."},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "/whole-" + std::to_string(++n) + ".dat";
        m_Server.SetReply(path, {200, std::string(c.body.begin(), c.body.end()), c.truncateTo, false});
        const std::string url = m_Server.URL(path);
        WWW* www = WWW::Create(url.c_str(), nullptr, 0, {}, true, 3, c.crc);
        ASSERT_TRUE(Finish(www)) << c.name;
        www->WaitUntilDone();
        const std::string error = Str(www->GetError());
        if (c.error) {
            EXPECT_NE(error, "") << c.name;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        }
        else
            EXPECT_EQ(error, "") << c.name;
        www->Release();
        const bool whole = c.error == nullptr;
        EXPECT_EQ(fs::exists(EntryFolder(url, 3) + "/__info"), whole) << c.name;
        EXPECT_EQ(GetCachingManager().IsVersionCached(url, 3), whole) << c.name;
        if (whole) EXPECT_EQ(ReadFile(EntryFolder(url, 3) + "/CAB-main"), kFiles[0].data) << c.name;
        const std::string temporary = Str(GetCachePath("Temp", false));
        const bool leftOver = fs::is_directory(temporary) && !fs::is_empty(temporary);
        EXPECT_FALSE(leftOver) << c.name;
    }
}

TEST_F(WWWTest, CachedRequestUsesAValidEntryWithoutTheNetwork) {
    const std::string url = m_Server.URL("/cached.dat");
    MakeCachedEntry(url, 4, kFiles);
    WWWCached* request = static_cast<WWWCached*>(WWWCreateCached(url.c_str(), 4, FilesCrc(kFiles)));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetError(), nullptr);
    Object* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    CachedFilesRecord record;
    ASSERT_TRUE(GetRecordingAssetBundleServices().GetCachedFiles(bundle->GetInstanceID(), record));
    EXPECT_EQ(record.version, 4);
    EXPECT_EQ(record.files.size(), 2u);
    EXPECT_TRUE(m_Server.Requests().empty());

    LogCapture log;
    EXPECT_EQ(request->GetData(), nullptr);
    EXPECT_EQ(request->GetSize(), 0u);
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0], "WWWCached data can only be accessed using the assetBundle property!");
    std::vector<uint8_t> bytes;
    EXPECT_EQ(WWWGetBytes(request, bytes), kWWWDataCachedKind);
    GetRecordingAssetBundleServices().UnloadAssetBundle(bundle, true);
    request->Release();
}

// A request that finds no entry while the cache is still building its index
// waits for the index and downloads into the cache, instead of downloading
// uncached (and again on every launch).
TEST_F(WWWTest, ACachedRequestWaitsForTheIndexAndGoesIntoTheCache) {
    for (int i = 0; i < 400; ++i) MakeCachedEntry(m_Server.URL("/other-" + std::to_string(i) + ".dat"), 1, kFiles);
    m_Server.Set("/indexed.dat", MakeWebStream(kFiles));
    const std::string url = m_Server.URL("/indexed.dat");
    GetCachingManager().OpenCache("Shared", CachingManager::kSharedCacheMaximum);
    ASSERT_FALSE(GetCachingManager().IsReady()) << "the index is still being built";
    WWWCached* request = static_cast<WWWCached*>(WWWCreateCached(url.c_str(), 2, FilesCrc(kFiles)));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->GetError(), nullptr);
    Object* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 2));
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    GetRecordingAssetBundleServices().UnloadAssetBundle(bundle, true);
    request->Release();
}

TEST_F(WWWTest, CachedRequestWithAWrongCrcDownloadsAgain) {
    const std::string url = m_Server.URL("/stale.dat");
    std::vector<ContainedFile> stale = kFiles;
    stale[0].data[0] ^= 1;
    MakeCachedEntry(url, 2, stale);
    m_Server.Set("/stale.dat", MakeWebStream(kFiles));
    LogCapture log;
    WWWCached* request = static_cast<WWWCached*>(WWWCreateCached(url.c_str(), 2, FilesCrc(kFiles)));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->GetError(), nullptr);
    Object* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_EQ(ReadFile(EntryFolder(url, 2) + "/CAB-main"), kFiles[0].data);  // replaced
    EXPECT_NE(log.Output().find("starting www download: " + url), std::string::npos);
    EXPECT_NE(log.Output().find("loading from cache: " + url), std::string::npos);
    GetRecordingAssetBundleServices().UnloadAssetBundle(bundle, true);
    request->Release();
}

TEST_F(WWWTest, CoroutineWaitResumesOnceDone) {
    m_Server.Set("/wait.txt", ToBytes("x"));
    WWW* www = WWW::Create(m_Server.URL("/wait.txt").c_str(), nullptr, 0, {}, false, 0, 0);
    Object* owner = Object::CreateByClassID(kClassGameObject);
    ASSERT_NE(owner, nullptr);
    struct Waiter {
        int resumed = 0;
        int cleaned = 0;
    } waiter;
    CallWhenWWWDone(
        www, [](Object*, void* data) { ++static_cast<Waiter*>(data)->resumed; }, owner, &waiter,
        [](void* data) { ++static_cast<Waiter*>(data)->cleaned; });
    EXPECT_EQ(www->GetReferenceCount(), 2);
    DelayedCallManager* calls = GetDelayedCallManager();
    ASSERT_NE(calls, nullptr);
    const size_t before = calls->GetCallCount();
    ASSERT_TRUE(m_Frames.RunUntil([&] {
        CoreTest::RunTestPlayerLoopFrame();
        return waiter.resumed > 0;
    }));
    EXPECT_EQ(waiter.resumed, 1);
    EXPECT_EQ(waiter.cleaned, 1);
    EXPECT_EQ(www->GetReferenceCount(), 1);
    EXPECT_EQ(calls->GetCallCount(), before - 1);
    www->Release();
    DestroySingleObject(owner);
}

// Two launches on one cache folder, each a fresh process in which a cached
// request is the first thing to use the caching manager: the first launch
// downloads the bundle into the disk cache, the second is answered from it,
// also with the downloaded copy gone.
TEST(WWWCachedLaunches, TheSecondLaunchIsAnsweredFromTheDiskCache) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each launch runs this test again from the start: the folder is the
    // parent's, handed down in the environment.
    static constexpr const char* kFolderVariable = "ORVAN_TEST_CACHED_LAUNCHES";
    std::optional<ScratchFolder> scratch;
    std::string folder;
    if (const char* inherited = std::getenv(kFolderVariable)) {
        folder = inherited;
    } else {
        scratch.emplace("www-launches");
        folder = scratch->Path();
        setenv(kFolderVariable, folder.c_str(), 1);
    }
    const std::string streamed = folder + "/streamed/launch.orvan3d";
    const std::string url = "file://" + streamed;
    // Exit codes: 0 the bundle came and is cached, 3 never done, 4 an error,
    // 5 no bundle, 6 not in the cache.
    const auto launch = [&] {
        ScopedHome home(folder + "/home");
        FrameDriver frames;
        WWW* request = WWWCreateCached(url.c_str(), 1, FilesCrc(kFiles));
        if (!frames.RunUntil([&] { return request->IsDone(); })) std::_Exit(3);
        if (request->GetError()) std::_Exit(4);
        if (!static_cast<WWWCached*>(request)->GetAssetBundle()) std::_Exit(5);
        std::_Exit(GetCachingManager().IsVersionCached(url, 1) ? 0 : 6);
    };
    // The parent's alone: a launch must not write the copy again.
    if (scratch) WriteFile(streamed, MakeWebStream(kFiles));
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(0), "") << "the first launch";
    if (scratch) fs::remove(streamed);
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(0), "") << "the second launch, the streamed copy removed";
    unsetenv(kFolderVariable);
}
