#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Web/FileStreamDiskCache.h"
#include "Runtime/Core/Web/Sha1Hex.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Core/Web/WebTestSupport.h"

using namespace webtest;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kNow = 1700000000;

class CacheTest : public ::testing::Test {
protected:
    CacheTest() : m_Dir("cache"), m_Home(m_Dir.Path()) {}
    void SetUp() override {
        SetCacheTimeOverride(kNow);
        OpenFreshCache(CachingManager::kSharedCacheMaximum);
    }
    void TearDown() override {
        GetCachingManager().GetCurrentCache().WaitForIndex();
        SetCacheTimeOverride(0);
    }
    void OpenFreshCache(uint64_t maximum) {
        GetCachingManager().OpenCache("Shared", maximum);
        GetCachingManager().GetCurrentCache().WaitForIndex();
    }
    Cache& GetCache() { return GetCachingManager().GetCurrentCache(); }
    std::string SharedFolder() { return Str(GetCache().GetFolder()); }
    std::string EntryFolder(const std::string& url, int version) {
        return Str(GetCache().GetEntryPath(GetCacheEntryName(url, version), false));
    }
    void MakeEntry(const std::string& folder, int64_t time, const std::vector<std::string>& names) {
        std::string info = "-1\n" + std::to_string(time) + "\n" + std::to_string(names.size()) + "\n";
        for (const std::string& n : names) {
            info += n + "\n";
            WriteFile(folder + "/" + n, Pattern(100, 9));
        }
        WriteFile(folder + "/__info", ToBytes(info));
    }
    // Runs a download of these bytes into the cache under url/version.
    WebStream* Download(const Bytes& data, const std::string& url, int version) {
        WebStream* stream = ORVAN_NEW(WebStream, kMemFile, url, version, 0);
        stream->Retain();
        stream->FeedData(data.data(), data.size(), true);
        stream->WaitAndUpdate();
        return stream;
    }
    // Every path under the home folder, relative to it.
    std::vector<std::string> EverythingUnderHome() {
        std::vector<std::string> paths;
        for (const auto& e : fs::recursive_directory_iterator(m_Dir.Path()))
            paths.push_back(fs::relative(e.path(), m_Dir.Path()).string());
        return paths;
    }

    ScratchFolder m_Dir;
    ScopedHome m_Home;
};

const std::vector<ContainedFile> kFiles = {{"CAB-one", Pattern(120000, 1)}, {"CAB-two", Pattern(3000, 2)}};

}  // namespace

TEST(CacheNames, EntryNameIgnoresHostAndQuery) {
    const std::string name = Str(GetCacheEntryName("http://h/d/bundle.dat?x=1", 3));
    EXPECT_EQ(name, "adf7f877764683ea37f9019fe55f33971925aa62");
    EXPECT_EQ(name, Str(Sha1Hex("bundle.dat@3", 12)));
    EXPECT_EQ(Str(GetCacheEntryName("https://other/x/bundle.dat", 3)), name);
    EXPECT_EQ(Str(GetCacheEntryName("http://h/d/bundle.dat", 0)), Str(Sha1Hex("bundle.dat", 10)));
    const uint8_t uuid[16] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(Str(UUIDToCacheFolderName(uuid)).substr(0, 16), "8765432100000000");
}

TEST(CacheNames, ValidFileNames) {
    for (const char* bad : {"", "..", "../x", "a/../../x", "/etc/passwd", "__info", "__lock"})
        EXPECT_FALSE(IsValidCacheFileName(bad)) << bad;
    for (const char* good : {"CAB-1", "sub/file", "a..b"}) EXPECT_TRUE(IsValidCacheFileName(good)) << good;
}

TEST_F(CacheTest, EntryInfoFormatAndValidity) {
    const std::string folder = m_Dir / "entry";
    fs::create_directories(folder);
    const int64_t future = 4102444800;  // past 2038: written and read in full
    EXPECT_EQ(WriteEntryInfo(folder, {"a", "b"}, future), 20u);
    EXPECT_EQ(ReadFile(folder + "/__info"), ToBytes("-1\n4102444800\n2\na\nb\n"));
    int64_t time = 0;
    std::vector<EngineString> files;
    ASSERT_TRUE(ReadEntryInfo(folder, &time, &files));
    EXPECT_EQ(time, future);
    ASSERT_EQ(files.size(), 2u);
    // An entry without files reads back as written.
    EXPECT_EQ(WriteEntryInfo(folder, {}, future), 16u);
    files.push_back("stale");
    EXPECT_TRUE(ReadEntryInfo(folder, &time, &files));
    EXPECT_TRUE(files.empty());

    struct Case {
        const char* text;
        bool valid;
        size_t names;
    };
    const Case cases[] = {
        {"0\n5\n1\na\n", false, 0},       // a cache info file, not an entry
        {"12\n5\n1\na\n", false, 0},
        {"-1\n5\n2\na\n", false, 0},      // announces two, lists one
        {"-1\n5\n1\na\nb\n", true, 1},    // further lines are ignored
        {"-1\n5\n2147483647\na\n", false, 0},
        {"-1\n5\n1\n../../Documents/save\n", false, 0},
        {"-1\n5\n1\n__lock\n", false, 0},
        {"-1\n5\n", false, 0},
        {"-1\n5\n0\n", true, 0},
    };
    for (const Case& c : cases) {
        WriteFile(folder + "/__info", ToBytes(c.text));
        files.clear();
        EXPECT_EQ(ReadEntryInfo(folder, nullptr, &files), c.valid) << c.text;
        EXPECT_EQ(files.size(), c.names) << c.text;
    }
}

TEST_F(CacheTest, IndexBuildExpiresEntriesOlderThan150Days) {
    const std::string shared = SharedFolder();
    MakeEntry(shared + "/kept", kNow - Cache::kDefaultExpirationDelay, {"f"});
    MakeEntry(shared + "/expired", kNow - Cache::kDefaultExpirationDelay - 1, {"f"});
    fs::create_directories(shared + "/unreadable");
    WriteFile(shared + "/unreadable/data", Pattern(10, 1));
    OpenFreshCache(CachingManager::kSharedCacheMaximum);

    EXPECT_TRUE(fs::exists(shared + "/kept"));
    EXPECT_FALSE(fs::exists(shared + "/expired"));
    const std::vector<Cache::Record> index = GetCache().GetIndex();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(Str(index[0].path), shared + "/unreadable");  // time 0: first to go
    EXPECT_EQ(index[0].time, 0);
    EXPECT_EQ(GetCache().GetBytesUsed(), index[0].size + index[1].size);
    // The cache info file: expiration, 1, the oldest time.
    EXPECT_EQ(ReadFile(shared + "/__info"),
              ToBytes(std::to_string(kNow + Cache::kDefaultExpirationDelay) + "\n1\n0\n"));
}

TEST_F(CacheTest, MakeRoomEvictsOldestEntriesNotInUse) {
    const std::string shared = SharedFolder();
    MakeEntry(shared + "/old", kNow - 300, {"f"});
    MakeEntry(shared + "/busy", kNow - 200, {"f"});
    MakeEntry(shared + "/new", kNow - 100, {"f"});
    OpenFreshCache(CachingManager::kSharedCacheMaximum);
    EXPECT_TRUE(GetCache().MakeRoom(1u << 30));  // the shared maximum: nothing to evict
    EXPECT_EQ(GetCache().GetIndex().size(), 3u);

    const uint64_t used = GetCache().GetBytesUsed();
    GetCache().SetMaximumBytes(used);
    FILE* holder = std::fopen((shared + "/busy/f").c_str(), "rb");
    ASSERT_EQ(flock(fileno(holder), LOCK_EX), 0);
    EXPECT_TRUE(GetCache().MakeRoom(used / 3 + 1));  // old is not enough, busy is passed over
    flock(fileno(holder), LOCK_UN);
    std::fclose(holder);
    EXPECT_FALSE(fs::exists(shared + "/old"));
    EXPECT_TRUE(fs::exists(shared + "/busy"));
    EXPECT_FALSE(fs::exists(shared + "/new"));
    EXPECT_FALSE(GetCache().MakeRoom(used * 2));
}

TEST_F(CacheTest, VersionsMarkAsUsedAndClean) {
    const std::string url = "http://h/b/bundle.dat";
    MakeEntry(EntryFolder(url, 7), kNow - 1000, {"CAB-x"});
    OpenFreshCache(CachingManager::kSharedCacheMaximum);
    EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 7));
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url, 8));
    SetCacheTimeOverride(kNow + 5);
    EXPECT_TRUE(GetCachingManager().MarkAsUsed(url, 7));
    int64_t time = 0;
    ReadEntryInfo(EntryFolder(url, 7), &time, nullptr);
    EXPECT_EQ(time, kNow + 5);
    EXPECT_EQ(GetCache().GetIndex().back().time, kNow + 5);
    // An entry of no files stays cached once used.
    MakeEntry(EntryFolder(url, 9), kNow - 1000, {});
    EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 9));
    EXPECT_TRUE(GetCachingManager().MarkAsUsed(url, 9));
    EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 9));
    EXPECT_TRUE(GetCache().CleanCache());
    EXPECT_TRUE(GetCache().IsReady());
    EXPECT_TRUE(GetCache().GetIndex().empty());
    EXPECT_FALSE(fs::exists(SharedFolder()));
}

TEST_F(CacheTest, LeftoverTemporaryFoldersAreRemoved) {
    const std::string temp = Str(GetCachePath("Temp", true));
    WriteFile(temp + "/0123/__lock", {});
    WriteFile(temp + "/4567/data", Pattern(5, 1));
    CleanTemporaryCacheFolders();
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(CacheTest, DownloadsAreWrittenIntoTheCache) {
    for (bool compressed : {true, false}) {
        const std::string url = "http://user:secret@h/p/bundle.dat?token=1";
        LogCapture log;
        StreamOptions options;
        if (!compressed) options.Stored();
        WebStream* stream = Download(MakeWebStream(kFiles, options), url, 2);
        EXPECT_FALSE(stream->IsFailed()) << Str(stream->GetError());
        EXPECT_TRUE(stream->HasCacheURL());
        EXPECT_TRUE(stream->IsReady());
        const std::string entry = EntryFolder(url, 2);
        EXPECT_EQ(ReadFile(entry + "/CAB-one"), kFiles[0].data);
        EXPECT_EQ(ReadFile(entry + "/CAB-two"), kFiles[1].data);
        EXPECT_FALSE(fs::exists(entry + "/__lock"));
        std::vector<EngineString> names;
        EXPECT_TRUE(ReadEntryInfo(entry, nullptr, &names));
        EXPECT_EQ(names.size(), 2u);
        // The credentials and the query stay out of the console.
        EXPECT_NE(log.Output().find("http://h/p/bundle.dat cached to " + entry), std::string::npos) << log.Output();
        EXPECT_EQ(log.Output().find("secret"), std::string::npos);
        const std::vector<Cache::Record> index = GetCache().GetIndex();
        ASSERT_FALSE(index.empty());
        EXPECT_EQ(Str(index.back().path), entry);
        EXPECT_EQ(index.back().size, 120000u + 3000u + ReadFile(entry + "/__info").size());
        stream->Release();
        // The second pass replaces the first entry.
    }
    EXPECT_TRUE(fs::is_empty(Str(GetCachePath("Temp", false))));
}

TEST_F(CacheTest, UnorderedDirectoryIsWrittenCompletely) {
    // The directory lists the second file's bytes first.
    const Bytes a = Pattern(300000, 3), b = Pattern(200000, 4);
    Bytes body;
    PutU32(body, 2);
    const uint32_t dirSize = 4 + 2 + 8 + 2 + 8;
    PutString(body, "a");
    PutU32(body, dirSize + uint32_t(b.size()));
    PutU32(body, uint32_t(a.size()));
    PutString(body, "b");
    PutU32(body, dirSize);
    PutU32(body, uint32_t(b.size()));
    body.insert(body.end(), b.begin(), b.end());
    body.insert(body.end(), a.begin(), a.end());
    // Wrapped as a stored stream by hand.
    Bytes data;
    PutString(data, "OrvanRaw");
    PutU32(data, 2);
    PutString(data, "x");
    PutString(data, "y");
    PutU32(data, 0);
    const uint32_t headerSize = uint32_t(data.size()) + 4 * 6;
    PutU32(data, headerSize);
    PutU32(data, 1);
    PutU32(data, 1);
    PutU32(data, 0);
    PutU32(data, uint32_t(body.size()));
    PutU32(data, headerSize + uint32_t(body.size()));
    data.insert(data.end(), body.begin(), body.end());

    WebStream* stream = Download(data, "http://h/unordered.dat", 1);
    EXPECT_FALSE(stream->IsFailed()) << Str(stream->GetError());
    EXPECT_TRUE(stream->HasCacheURL());
    const std::string entry = EntryFolder("http://h/unordered.dat", 1);
    EXPECT_EQ(ReadFile(entry + "/a"), a);
    EXPECT_EQ(ReadFile(entry + "/b"), b);
    stream->Release();
}

TEST_F(CacheTest, FullCacheKeepsTheDownloadInMemory) {
    OpenFreshCache(1000);  // smaller than the body, nothing to evict
    WebStream* stream = Download(MakeWebStream(kFiles), "http://h/full.dat", 1);
    EXPECT_FALSE(stream->IsFailed()) << Str(stream->GetError());
    EXPECT_TRUE(stream->IsReady());
    EXPECT_FALSE(stream->HasCacheURL());
    EXPECT_EQ(stream->GetFileStream()->GetKind(), kFileStreamCompressedMemory);
    EXPECT_FALSE(fs::exists(EntryFolder("http://h/full.dat", 1)));
    stream->Release();
}

TEST_F(CacheTest, HostileNamesStayInsideTheTemporaryFolder) {
    struct Case {
        const char* name;
        bool cached;  // names that normalise to a plain name are fine
    };
    const Case cases[] = {{"../../x", true}, {"a/../../x", true}, {"", false}, {"__info", false}, {"__lock", false}};
    int version = 1;
    for (const Case& c : cases) {
        const std::vector<ContainedFile> files = {{c.name, Pattern(500, 7)}, {"CAB-ok", Pattern(500, 8)}};
        WebStream* stream = Download(MakeWebStream(files), "http://h/hostile.dat", version);
        EXPECT_FALSE(stream->IsFailed()) << c.name << ": " << Str(stream->GetError());
        EXPECT_EQ(stream->HasCacheURL(), c.cached) << c.name;
        stream->Release();
        if (c.cached) {
            EXPECT_EQ(ReadFile(EntryFolder("http://h/hostile.dat", version) + "/x").size(), 500u);
        }
        ++version;
    }
    for (const std::string& path : EverythingUnderHome())
        EXPECT_TRUE(path.rfind("Library", 0) == 0 && (path == "Library" || path.rfind("Library/OrvanCache", 0) == 0))
            << path;
    EXPECT_FALSE(fs::exists(m_Dir / "x"));
    EXPECT_FALSE(fs::exists(m_Dir / "Library/x"));
}

TEST_F(CacheTest, FailedWriteFailsTheStream) {
    // Files may not grow past 300 KB for a while: the second file's bytes,
    // which arrive after the first chunk, cannot be written.
    const std::vector<ContainedFile> files = {{"small", Pattern(1000, 1)}, {"large", Pattern(400000, 2)}};
    const Bytes data = MakeWebStream(files, StreamOptions().Stored());
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 300000;
    setrlimit(RLIMIT_FSIZE, &limited);
    LogCapture log;
    WebStream* stream = Download(data, "http://h/nowrite.dat", 1);
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_TRUE(stream->IsFailed());
    EXPECT_EQ(Str(stream->GetError()), "Couldn't write to cache file!");
    EXPECT_FALSE(fs::exists(EntryFolder("http://h/nowrite.dat", 1)));
    stream->Release();
    EXPECT_TRUE(fs::is_empty(Str(GetCachePath("Temp", false))));  // the half-written folder is gone
}
