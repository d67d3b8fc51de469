// The map's data: where a load reads its files from (the application's own
// files, the copies of the last complete download, a fresh download from a
// server on 127.0.0.1), the commit of a complete download and the fall back
// from an incomplete one, the files the checks refuse, and the cache's
// records.
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Map/MapDataCache.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapNames.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "tests/Game/LoopbackTextServer.h"
#include "tests/Game/MapTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest::mapdata {
namespace {

namespace fs = std::filesystem;
using Game::MapDataCache;
using Game::MapDataFile;
using Game::MapDataLoader;
using Game::MapDataSource;

using gametest::TextServer;

// What the loader sent: the track sections and the stage lists.
class MapDataLog : public System::Object {
    SR_CLASS(MapDataLog, System::Object);

public:
    int tracks = -1, stageLists = 0, stages = 0;

private:
    SR_METHOD(OnMapDataLoaded);
    SR_METHOD(OnMapStagesLoaded);
    void OnMapDataLoaded(sr::Ref<System::Object> sections) {
        tracks = static_cast<sr::Array<sr::Ref<Game::ConfigSection>>*>(sections.get())->Length();
    }
    void OnMapStagesLoaded(sr::Ref<System::Object> list) {
        ++stageLists;
        stages = static_cast<Game::MapStripManager::StageList*>(list.get())->Count();
    }
};

constexpr const char* kStageList =
    "section = mapstage_0\n{\nstart = 0\nend = 50\nfile = stage_0.txt\n}\n"
    "section = mapstage_1\n{\nstart = 50\nend = 100\nfile = stage_1.txt\n}\n";
constexpr const char* kTracks = "section = track_0\n{\nreward0 = reward0\nkind0 = Item\nitem0 = headstart\n}\n";

class MapDataTest : TestClassesOf<MapDataLog>, public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        Game::SaveData::isLoaded = true;  // requests wait for the save data
        platform.documents = (fs::path(folder.path) / "Documents").string();
        platform.bundle = (fs::path(folder.path) / "Game.app").string();
        platform.reachability.reachable = true;
        fs::create_directories(platform.documents);
        fs::create_directories(Shipped());
        for (int i = 0; i < 2; ++i) std::ofstream(Shipped() / ("stage_" + std::to_string(i) + ".txt")) << StageText("Kind1");
        log = sr::New<MapDataLog>();
        Game::EventBus::Listen<Game::Events::MapDataLoaded>(log);
        Game::EventBus::Listen<Game::Events::MapStagesLoaded>(log);
    }
    fs::path Shipped() const { return fs::path(platform.bundle) / "Data" / "Raw" / "MapStages"; }

    // The map with its loader, which the strip starts at its first frame.
    void MakeLoader(int32_t version, const std::string& server = "") {
        MakeMap();
        if (version >= 0)
            UseConfig(("section = mapdata\n{\ndataversion = " + std::to_string(version) + "\n}\n").c_str());
        loader = Add<MapDataLoader>(Make("Loader"));
        loader->serverBase = loader->stageServerBase = sr::Str(server);
    }
    bool Load() {
        return FramesUntil([&] { return !MapDataLoader::loading && log->stageLists + (log->tracks >= 0) > 0; }, 300);
    }
    void ServeAll(TextServer& server) {
        server.Serve("/stages.txt", kStageList);
        server.Serve("/tracks.txt", kTracks);
        server.Serve("/stage_0.txt", StageText("Kind1"));
        server.Serve("/stage_1.txt", StageText("Kind2"));
    }
    static std::string Pref(std::string_view key) {
        return OrvanEngine::PlayerPrefs::GetString(sr::Str(key), sr::Str(""))->ToUtf8();
    }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<MapDataLoader> loader;
    sr::Ref<MapDataLog> log;
};

TEST_F(MapDataTest, WithoutAVersionOrACacheTheStripsStagesReadTheShippedFiles) {
    std::ofstream(Shipped() / "stage_1.txt") << StageText("Kind9");  // no such kind
    MakeLoader(-1);
    scriptingtest::LogRecorder recorder;
    ASSERT_TRUE(Load());
    EXPECT_EQ(loader->source, MapDataSource::StreamingAssets);
    EXPECT_EQ(log->tracks, 0);  // no track file read
    EXPECT_EQ(log->stages, 2);
    ASSERT_TRUE(strip->dataLoaded);
    EXPECT_EQ(Stage(0)->GetKind(), MapStageKind::Kind1);
    EXPECT_NE(Stage(0)->name->ToUtf8().find("file://"), std::string::npos);
    // The refused file is named in the log; its stage has no configuration.
    EXPECT_EQ(Stage(1)->config.get(), nullptr);
    const auto refused = recorder.With("rejected the map file");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].message.find("stage_1.txt"), std::string::npos) << refused[0].message;

    // A second request while a load runs does nothing; a load whose
    // loader goes away half way leaves no load marked running.
    loader->StartLoading();
    loader->StartLoading();
    EXPECT_TRUE(MapDataLoader::loading);
    loader->get_gameObject()->SetActive(false);
    EXPECT_FALSE(MapDataLoader::loading);
    Frames(5);
    EXPECT_EQ(log->stageLists, 1);
}

TEST_F(MapDataTest, ACompleteDownloadIsCommittedAndTheCopiesItReplacesAreDeleted) {
    TextServer server;
    ServeAll(server);
    // A commit of an earlier download, its stage file's copy on disk.
    const std::string old = server.Url() + "/old_stage.txt?t=1";
    OrvanEngine::PlayerPrefs::SetString(System::String::Format(sr::Str(Game::MapNames::CachedStageUrlKeyFormat), sr::Str("0")),
                                        sr::Str(old));
    MapDataCache::set_SavedStageFileCount(1);
    const auto oldCopy = MapDataCache::DiskCachePath(sr::Str(old));
    std::ofstream(oldCopy->ToUtf8()) << "old";
    MakeLoader(3, server.Url());
    ASSERT_TRUE(Load());
    EXPECT_EQ(loader->source, MapDataSource::Download);
    EXPECT_EQ(log->tracks, 1);
    EXPECT_EQ(log->stages, 2);
    EXPECT_EQ(Stage(1)->GetKind(), MapStageKind::Kind2);
    EXPECT_EQ(MapDataCache::CachedVersion(), 3);
    EXPECT_TRUE(MapDataCache::HasCompleteCache());
    EXPECT_EQ(MapDataCache::CachedStageFileUrls()->Count(), 2);
    EXPECT_NE(Pref(Game::MapNames::CachedListUrlKey).find("/stages.txt?t="), std::string::npos);
    EXPECT_FALSE(fs::exists(oldCopy->ToUtf8()));
    EXPECT_FALSE(MapDataCache::AllDownloaded());  // the pending records are gone, their flags too

    // The same version again reads the copies: nothing is downloaded.
    const int asked = server.Asked();
    MapDataLoader::loading = false;
    log->stageLists = 0;
    loader->StartLoading();
    ASSERT_TRUE(Load());
    EXPECT_EQ(loader->source, MapDataSource::Cache);
    EXPECT_EQ(server.Asked(), asked);
    EXPECT_EQ(log->stages, 2);
    EXPECT_EQ(Stage(1)->GetKind(), MapStageKind::Kind2);
}

TEST_F(MapDataTest, AShortDownloadFallsBackAndLeavesTheLastCommitAsItWas) {
    TextServer server;
    ServeAll(server);
    MakeLoader(3, server.Url());
    ASSERT_TRUE(Load());
    const std::string committed = Pref(Game::MapNames::CachedListUrlKey);

    server.Drop("/stage_1.txt");
    server.Serve("/stages.txt", std::string(kStageList) + "\n");
    UseConfig("section = mapdata\n{\ndataversion = 4\n}\n");
    MapDataLoader::loading = false;
    log->stageLists = 0;
    loader->StartLoading();
    ASSERT_TRUE(Load());
    EXPECT_EQ(loader->source, MapDataSource::Cache);
    EXPECT_EQ(MapDataCache::CachedVersion(), 3);
    EXPECT_EQ(Pref(Game::MapNames::CachedListUrlKey), committed);
    EXPECT_EQ(log->stages, 2);
    EXPECT_EQ(Stage(1)->GetKind(), MapStageKind::Kind2);  // from the copies
}

TEST_F(MapDataTest, ServersThatAreNeitherHttpsNorOnThisMachineAreNotAsked) {
    for (const auto& [address, allowed] : std::vector<std::pair<std::string, bool>>{
             {"https://maps.example", true}, {"http://127.0.0.1:8080/maps", true}, {"http://localhost", true},
             {"http://example.com", false}, {"http://127.0.0.1.example.com", false}, {"ftp://127.0.0.1", false},
             {"", false}})
        EXPECT_EQ(MapDataLoader::IsAllowedServer(sr::Str(address)), allowed) << address;
    MakeLoader(3, "http://example.com");
    scriptingtest::LogRecorder recorder;
    ASSERT_TRUE(Load());
    EXPECT_EQ(loader->source, MapDataSource::StreamingAssets);
    EXPECT_EQ(recorder.With("nothing is downloaded").size(), 1u);
    EXPECT_EQ(log->stages, 2);
}

TEST_F(MapDataTest, OnlyDownloadsAreRecordedAndAnEmptyCommitIsNoCache) {
    EXPECT_FALSE(MapDataCache::HasCompleteCache());
    MapDataCache::SetExpectedStageFiles(1);
    MapDataCache::RecordDownload(MapDataSource::Cache, MapDataFile::StageFile, sr::Str("a"));
    EXPECT_EQ(MapDataCache::stageFileUrls.get(), nullptr);
    for (const MapDataFile kind : {MapDataFile::StageList, MapDataFile::TrackFile, MapDataFile::StageFile})
        MapDataCache::RecordDownload(MapDataSource::Download, kind, sr::Str("b"));
    EXPECT_TRUE(MapDataCache::AllDownloaded());
    MapDataCache::ClearPending();
    EXPECT_FALSE(MapDataCache::AllDownloaded());
    EXPECT_EQ(MapDataCache::listFileUrl.get(), nullptr);
    EXPECT_EQ(MapDataLoader::CombinePath(sr::Str("a//"), sr::Str("/b"))->ToUtf8(), "a/b");
    EXPECT_EQ(MapDataLoader::FileUrlPrefix(sr::Str("/x"))->ToUtf8(), "file://");
    EXPECT_EQ(MapDataLoader::FileUrlPrefix(sr::Str("x"))->ToUtf8(), "file:///");
}

}  // namespace
}  // namespace gametest::mapdata
