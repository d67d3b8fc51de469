#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Where a load reads the map's files from: fresh from the server, the
// copies of the last complete download, or the application's own files.
SR_ENUM_CLASS(MapDataSource, int32_t, "", Download = 0, Cache = 1, StreamingAssets = 2);
SR_ENUM_CLASS(MapDataFile, int32_t, "", StageList = 1, StageFile = 2, TrackFile = 3);

// What a downloading load fetched, and the addresses of the last complete
// download, kept in the preferences: the web requests keep a copy of every
// downloaded file, so the committed addresses read back from those copies
// and the map works offline. A commit deletes the copies of the addresses
// it replaces.
class MapDataCache : public System::Object {
    SR_CLASS(MapDataCache, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using UrlList = System::Collections::Generic::List<StringRef>;

    SR_STATIC_FIELD(bool, stageFilesComplete) = false;
    SR_STATIC_FIELD(bool, trackFileRecorded) = false;
    SR_STATIC_FIELD(bool, listFileRecorded) = false;
    SR_STATIC_FIELD(sr::Ref<UrlList>, stageFileUrls);
    SR_STATIC_FIELD(StringRef, listFileUrl);
    SR_STATIC_FIELD(StringRef, trackFileUrl);
    SR_STATIC_FIELD(int32_t, expectedStageFiles) = 0;
    SR_STATIC_FIELD(int32_t, pendingVersion) = 0;

    // Only downloads are recorded.
    static void RecordDownload(MapDataSource source, MapDataFile kind, const StringRef& address);
    static bool AllDownloaded() { return stageFilesComplete && trackFileRecorded && listFileRecorded; }
    static void SetExpectedStageFiles(int32_t count) { expectedStageFiles = count; }
    static void SetPendingVersion(int32_t version) { pendingVersion = version; }
    // The pending addresses become the committed ones.
    static void CommitDownloads();
    // Deletes the copies of the pending downloads and forgets them.
    static void DiscardPending();
    // Forgets the pending downloads, their completion flags too.
    static void ClearPending();

    static StringRef CachedListFileUrl() { return Committed(ListKey()); }
    static StringRef CachedTrackFileUrl() { return Committed(TrackKey()); }
    static sr::Ref<UrlList> CachedStageFileUrls();
    static int32_t CachedVersion();
    static bool HasCompleteCache();
    static int32_t get_SavedStageFileCount();
    static void set_SavedStageFileCount(int32_t count);
    // Where the web requests keep the copy of an address (each address,
    // its cache breaker included, its own copy).
    static StringRef DiskCachePath(const StringRef& address);

private:
    static StringRef ListKey();
    static StringRef TrackKey();
    static StringRef StageKey(int32_t index);
    static StringRef Committed(const StringRef& key);
    static void DeleteCopy(const StringRef& address);
    static void ReplaceEntry(const StringRef& key);
};

}  // namespace Game
