#include "Game/Map/MapDataLoader.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageBuilder.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

std::string LoaderUtf8(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

bool LoaderIsEmpty(const sr::Ref<System::String>& text) { return text.get() == nullptr || text->Length() == 0; }

// Clears the running flag however the load ends: finished or failed.
struct LoadingFlag {
    MapDataLoader& loader;
    ~LoadingFlag() {
        MapDataLoader::loading = false;
        loader.ownsLoad = false;
    }
};

bool LoaderNamed(const sr::Ref<System::String>& text, std::string_view name) {
    return text.get() != nullptr && text->View() == sr::Str(name)->View();
}

void CheckVectors(const ConfigParser::Entries& entries) {
    if (entries.get() == nullptr) return;
    for (const sr::Ref<ConfigEntry>& entry : *entries)
        if (entry->value.get() != nullptr && entry->value->Length() > 0) MapStageBuilder::ParseVector(entry->value);
}

}  // namespace

void MapDataLoader::Construct() {
    Singleton<MapDataLoader>::Construct();
    stageListFile = sr::Str(MapNames::DefaultStageListFile);
    trackFile = sr::Str(MapNames::DefaultTrackFile);
    serverBase = sr::Str("");
    stageServerBase = sr::Str("");
    stageFolder = sr::Str(MapNames::StageFolder);
}

MapDataLoader::StringRef MapDataLoader::CombinePath(const StringRef& a, const StringRef& b) {
    std::u16string left(a.get() != nullptr ? a->View() : u""), right(b.get() != nullptr ? b->View() : u"");
    while (!left.empty() && left.back() == u'/') left.pop_back();
    size_t skip = 0;
    while (skip < right.size() && right[skip] == u'/') ++skip;
    return System::String::New(left + u"/" + right.substr(skip));
}

MapDataLoader::StringRef MapDataLoader::FileUrlPrefix(const StringRef& path) {
    const StringRef prefix = sr::Str(MapNames::FileUrlPrefix);
    return path.get() != nullptr && path->StartsWith(sr::Str(MapNames::PathSeparator))
               ? prefix
               : prefix + sr::Str(MapNames::PathSeparator);
}

bool MapDataLoader::IsAllowedServer(const StringRef& address) {
    const std::string text = LoaderUtf8(address);
    if (text.rfind("https://", 0) == 0) return text.size() > 8;
    if (text.rfind("http://", 0) != 0) return false;
    const std::string rest = text.substr(7);
    for (const std::string host : {"127.0.0.1", "localhost", "[::1]"})
        if (rest.rfind(host, 0) == 0 && (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
            return true;
    return false;
}

bool MapDataLoader::ServersAllowed() const {
    if (IsAllowedServer(serverBase) && IsAllowedServer(stageServerBase)) return true;
    OrvanEngine::Debug::LogWarning(sr::Str("MapDataLoader: the map servers \"" + LoaderUtf8(serverBase) + "\" and \"" +
                                           LoaderUtf8(stageServerBase) + "\" are not all https or on this machine; "
                                           "nothing is downloaded"));
    return false;
}

MapDataLoader::StringRef MapDataLoader::DeploymentServer() {
    const std::string base = WebRequest::GameServerBase();
    return base.empty() ? sr::Str("") : sr::Str(base + std::string(MapNames::StageFolder));
}

void MapDataLoader::Start() { EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this)); }

void MapDataLoader::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapDataLoader::OnConfigLoaded() {
    const int32_t version =
        GameConfig::GetInt(-1, sr::Str(MapNames::MapConfigSection), sr::Str(MapNames::DataVersionKey));
    if (version < 0 || version == requestedVersion || LoaderIsEmpty(DeploymentServer())) return;
    StartCoroutine(LoadAgainWhenIdle());
}

sr::Coro MapDataLoader::LoadAgainWhenIdle() {
    while (loading) co_yield nullptr;
    StartLoading();
}

void MapDataLoader::ReadConfiguration() {
    if (LoaderIsEmpty(serverBase)) serverBase = DeploymentServer();
    if (LoaderIsEmpty(stageServerBase)) stageServerBase = DeploymentServer();
    if (!GameConfig::get_IsLoaded()) return;
    const StringRef section = sr::Str(MapNames::MapConfigSection);
    stageListFile = GameConfig::GetString(stageListFile, section, sr::Str(MapNames::StageListFileKey));
    trackFile = GameConfig::GetString(trackFile, section, sr::Str(MapNames::TrackFileKey));
    dataVersion = GameConfig::GetInt(dataVersion, section, sr::Str(MapNames::DataVersionKey));
}

MapDataSource MapDataLoader::FallbackSource() const {
    return MapDataCache::HasCompleteCache() ? MapDataSource::Cache : MapDataSource::StreamingAssets;
}

void MapDataLoader::StartLoading() {
    if (loading) return;
    loading = ownsLoad = true;
    trackSections = stageListSections = lastStageSections = nullptr;
    stages = nullptr;
    MapDataCache::ClearPending();
    ReadConfiguration();
    requestedVersion = dataVersion;
    if (dataVersion >= 0) {
        if (dataVersion == MapDataCache::CachedVersion() && MapDataCache::HasCompleteCache()) {
            source = MapDataSource::Cache;
        } else if (NetworkStatus::IsInternetReachable() && ServersAllowed()) {
            source = MapDataSource::Download;
            MapDataCache::SetPendingVersion(dataVersion);
        } else {
            source = FallbackSource();
        }
    } else if (dataVersion == -1) {
        source = FallbackSource();
    }
    StartCoroutine(LoadAll());
}

void MapDataLoader::OnDisable() {
    if (!ownsLoad) return;
    StopAllCoroutines();
    loading = ownsLoad = false;
}

sr::Coro MapDataLoader::LoadAll() {
    LoadingFlag flag{*this};
    co_yield StartCoroutine(LoadTracks());
    co_yield StartCoroutine(LoadStages());
    if (source == MapDataSource::Download) {
        if (MapDataCache::AllDownloaded()) {
            MapDataCache::CommitDownloads();
        } else {
            MapDataCache::DiscardPending();
            source = FallbackSource();
            co_yield StartCoroutine(LoadTracks());
            co_yield StartCoroutine(LoadStages());
        }
    }
    const Sections tracks = trackSections.get() != nullptr ? trackSections : sr::Array<sr::Ref<ConfigSection>>::New(0);
    EventBus::Send<Events::MapDataLoaded>(tracks);
    if (stages.get() != nullptr) EventBus::Send<Events::MapStagesLoaded>(stages);
}

sr::Coro MapDataLoader::LoadTracks() {
    trackSections = nullptr;
    if (source == MapDataSource::StreamingAssets) co_return;
    const StringRef address =
        source == MapDataSource::Download ? CombinePath(serverBase, trackFile) : MapDataCache::CachedTrackFileUrl();
    co_yield StartCoroutine(LoadFile(address, MapDataFile::TrackFile));
    trackSections = fileResult;
}

sr::Coro MapDataLoader::LoadStages() {
    stageListSections = nullptr;
    if (source == MapDataSource::StreamingAssets) {
        const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
        if (strip != nullptr) stageListSections = strip->StagesToSections();
    } else {
        const StringRef address = source == MapDataSource::Download ? CombinePath(serverBase, stageListFile)
                                                                     : MapDataCache::CachedListFileUrl();
        co_yield StartCoroutine(LoadFile(address, MapDataFile::StageList));
        stageListSections = fileResult;
    }
    if (stageListSections.get() != nullptr) co_yield StartCoroutine(BuildStages(stageListSections));
}

sr::Coro MapDataLoader::BuildStages(Sections sections) {
    stages = MapStripManager::StagesFromSections(sections);
    if (source == MapDataSource::StreamingAssets) {
        const StringRef path = CombinePath(OrvanEngine::Application::get_streamingAssetsPath(), stageFolder);
        const StringRef prefix = FileUrlPrefix(path);
        for (const sr::Ref<MapStage>& stage : *stages) stage->name = CombinePath(prefix + path, stage->name);
    } else if (source == MapDataSource::Cache) {
        const auto cached = MapDataCache::CachedStageFileUrls();
        for (const sr::Ref<MapStage>& stage : *stages) {
            if (LoaderIsEmpty(stage->name)) continue;
            for (const StringRef& address : *cached)
                if (address->IndexOf(stage->name) >= 0) {
                    stage->name = address;
                    break;
                }
        }
    } else {
        for (const sr::Ref<MapStage>& stage : *stages) stage->name = CombinePath(stageServerBase, stage->name);
        MapDataCache::SetExpectedStageFiles(stages->Count());
    }
    auto loaded = System::Collections::Generic::Dictionary<StringRef, Sections>::New();
    for (const sr::Ref<MapStage>& stage : *stages) {
        if (stage.get() == nullptr) continue;
        lastStageSections = nullptr;
        if (!LoaderIsEmpty(stage->name)) {
            if (!loaded->TryGetValue(stage->name, lastStageSections)) {
                co_yield StartCoroutine(LoadFile(stage->name, MapDataFile::StageFile));
                lastStageSections = fileResult;
                loaded->Set(stage->name, lastStageSections);
            }
        }
        if (lastStageSections.get() != nullptr) stage->config = lastStageSections;
    }
}

sr::Coro MapDataLoader::LoadFile(StringRef address, MapDataFile kind) {
    fileResult = nullptr;
    if (LoaderIsEmpty(address)) co_return;
    sr::Ref<WebRequest> request;
    if (source == MapDataSource::Download) {
        address = address + sr::Str(MapNames::CacheBreaker) + System::Int64::ToString(System::DateTime::get_UtcNow().get_Ticks());
        request = WebRequest::StartWholeAddress(address, true);
    } else if (source == MapDataSource::Cache) {
        request = WebRequest::ReadCache(address);
    } else {
        request = WebRequest::StartAddress(address, false);
    }
    while (!request->get_IsDone()) co_yield request->get_Coroutine();
    if (request->get_Failed() || LoaderIsEmpty(request->get_Text())) co_return;
    const Sections parsed = ConfigParser::Parse(request->get_Text());
    const StringRef problem = parsed.get() == nullptr ? sr::Str("it holds no configuration") : CheckFile(kind, parsed);
    if (problem.get() != nullptr) {
        OrvanEngine::Debug::LogWarning(sr::Str("MapDataLoader: rejected the map file " + LoaderUtf8(address) + ": " + LoaderUtf8(problem)));
        co_return;
    }
    MapDataCache::RecordDownload(source, kind, address);
    fileResult = parsed;
}

MapDataLoader::StringRef MapDataLoader::CheckFile(MapDataFile kind, const Sections& sections) {
    try {
        if (kind == MapDataFile::TrackFile)
            for (const sr::Ref<ConfigSection>& section : *sections) MapRewardTracks::TrackFromSection(section);
        if (kind != MapDataFile::StageFile) return nullptr;
        MapStage::MapStageKind stageKind;
        float a, b;
        MapStage::ReadStageSettings(sections, stageKind, a, b);
        for (const sr::Ref<ConfigSection>& section : *sections) {
            if (LoaderNamed(section->name, MapNames::PathSection) || LoaderNamed(section->name, MapNames::ScenerySection)) {
                if (LoaderNamed(section->name, MapNames::PathSection)) CheckVectors(section->entries);
                else SceneryRecord::FromEntries(section->entries);
            } else if (LoaderNamed(section->name, MapNames::GeneratedRewardsSection)) {
                MapRewardTracks::TrackFromSection(section);
            }
        }
        return nullptr;
    } catch (const sr::ScriptError& error) {
        return sr::Str(error.what());
    }
}

}  // namespace Game
