#include "Game/Map/MapDataCache.h"

#include "Game/Save/SaveData.h"
#include "Game/Map/MapNames.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

using OrvanEngine::PlayerPrefs;

namespace {

bool IsEmpty(const sr::Ref<System::String>& text) {
    return text.get() == nullptr || text->Length() == 0 || text->View() == sr::Str(MapNames::CachedNone)->View();
}

}  // namespace

MapDataCache::StringRef MapDataCache::ListKey() { return sr::Str(MapNames::CachedListUrlKey); }
MapDataCache::StringRef MapDataCache::TrackKey() { return sr::Str(MapNames::CachedTrackUrlKey); }
MapDataCache::StringRef MapDataCache::StageKey(int32_t index) {
    return System::String::Format(sr::Str(MapNames::CachedStageUrlKeyFormat), System::Int32::ToString(index));
}

MapDataCache::StringRef MapDataCache::Committed(const StringRef& key) {
    const StringRef value = PlayerPrefs::GetString(key, sr::Str(MapNames::CachedNone));
    return IsEmpty(value) ? nullptr : value;
}

void MapDataCache::RecordDownload(MapDataSource source, MapDataFile kind, const StringRef& address) {
    if (source != MapDataSource::Download) return;
    switch (kind) {
        case MapDataFile::TrackFile:
            trackFileUrl = address;
            trackFileRecorded = true;
            break;
        case MapDataFile::StageFile:
            if (stageFileUrls.get() == nullptr) stageFileUrls = UrlList::New();
            stageFileUrls->Add(address);
            if (stageFileUrls->Count() == expectedStageFiles) stageFilesComplete = true;
            break;
        case MapDataFile::StageList:
            listFileUrl = address;
            listFileRecorded = true;
            break;
    }
}

MapDataCache::StringRef MapDataCache::DiskCachePath(const StringRef& address) {
    return address.get() == nullptr ? nullptr : WebRequest::CachePath(address);
}

void MapDataCache::DeleteCopy(const StringRef& address) {
    if (IsEmpty(address)) return;
    const StringRef path = DiskCachePath(address);
    if (path.get() != nullptr && System::IO::File::Exists(path.get())) System::IO::File::Delete(path.get());
}

void MapDataCache::ReplaceEntry(const StringRef& key) {
    const StringRef value = PlayerPrefs::GetString(key, sr::Str(MapNames::CachedNone));
    if (IsEmpty(value)) return;
    DeleteCopy(value);
    PlayerPrefs::DeleteKey(key);
}

void MapDataCache::CommitDownloads() {
    ReplaceEntry(ListKey());
    PlayerPrefs::SetString(ListKey(), listFileUrl.get() != nullptr ? listFileUrl : sr::Str(""));
    ReplaceEntry(TrackKey());
    PlayerPrefs::SetString(TrackKey(), trackFileUrl.get() != nullptr ? trackFileUrl : sr::Str(""));
    PlayerPrefs::SetInt(sr::Str(MapNames::CachedExpectedKey), expectedStageFiles);
    PlayerPrefs::SetInt(sr::Str(MapNames::CachedVersionKey), pendingVersion);
    const int32_t committed = get_SavedStageFileCount();
    for (int32_t i = 0; i < committed; ++i) ReplaceEntry(StageKey(i));
    set_SavedStageFileCount(0);
    bool stored = false;
    if (stageFileUrls.get() != nullptr)
        for (const StringRef& address : *stageFileUrls) {
            if (IsEmpty(address)) continue;
            const int32_t index = get_SavedStageFileCount();
            PlayerPrefs::SetString(StageKey(index), address);
            set_SavedStageFileCount(index + 1);
            stored = true;
        }
    if (stored) SaveData::Save(0);
    ClearPending();
}

void MapDataCache::DiscardPending() {
    DeleteCopy(listFileUrl);
    DeleteCopy(trackFileUrl);
    if (stageFileUrls.get() != nullptr)
        for (const StringRef& address : *stageFileUrls) DeleteCopy(address);
    ClearPending();
}

void MapDataCache::ClearPending() {
    stageFileUrls = nullptr;
    listFileUrl = nullptr;
    trackFileUrl = nullptr;
    expectedStageFiles = 0;
    pendingVersion = 0;
    stageFilesComplete = trackFileRecorded = listFileRecorded = false;
}

sr::Ref<MapDataCache::UrlList> MapDataCache::CachedStageFileUrls() {
    auto list = UrlList::New();
    const int32_t count = get_SavedStageFileCount();
    for (int32_t i = 0; i < count; ++i)
        if (const StringRef address = Committed(StageKey(i)); address.get() != nullptr) list->Add(address);
    return list;
}

int32_t MapDataCache::CachedVersion() { return PlayerPrefs::GetInt(sr::Str(MapNames::CachedVersionKey), -1); }

bool MapDataCache::HasCompleteCache() {
    const int32_t committed = get_SavedStageFileCount();
    const int32_t expected = PlayerPrefs::GetInt(sr::Str(MapNames::CachedExpectedKey), 0);
    return committed == expected && committed > 0 && expected > 0;
}

int32_t MapDataCache::get_SavedStageFileCount() {
    return PlayerPrefs::GetInt(sr::Str(MapNames::CachedStageCountKey), 0);
}

void MapDataCache::set_SavedStageFileCount(int32_t count) {
    PlayerPrefs::SetInt(sr::Str(MapNames::CachedStageCountKey), count);
}

}  // namespace Game
