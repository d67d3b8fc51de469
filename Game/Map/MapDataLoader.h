#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Singleton.h"
#include "Game/Map/MapDataCache.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class MapStage;

// Fetches the map's files - the reward tracks, the stage list and one file
// a stage - fresh from the server, from the copies of the last complete
// download or from the application's own files, builds the stage list and
// hands both on: MapDataLoaded with the tracks' sections (an empty array
// without them), then MapStagesLoaded with the stages. A server address
// must be https or on this machine, else nothing is downloaded. Every file
// is read with the checks its readers make, so a file that would fail them
// is rejected (and named in the log): a rejected download counts as
// missing and the load falls back.
class MapDataLoader : public Singleton<MapDataLoader> {
    SR_CLASS(MapDataLoader, Singleton<MapDataLoader>);

public:
    using StringRef = sr::Ref<System::String>;
    using Sections = ConfigParser::Sections;
    using StageList = System::Collections::Generic::List<sr::Ref<MapStage>>;

    SR_FIELD(StringRef, stageListFile);
    SR_FIELD(StringRef, trackFile);
    SR_FIELD(StringRef, serverBase);
    SR_FIELD(StringRef, stageServerBase);
    SR_FIELD(StringRef, stageFolder);
    SR_FIELD(int32_t, dataVersion) = -1;
    SR_NONSERIALIZED_FIELD(MapDataSource, source) = MapDataSource::Download;
    SR_NONSERIALIZED_FIELD(Sections, trackSections);
    SR_NONSERIALIZED_FIELD(Sections, stageListSections);
    SR_NONSERIALIZED_FIELD(Sections, lastStageSections);
    SR_NONSERIALIZED_FIELD(sr::Ref<StageList>, stages);
    SR_NONSERIALIZED_FIELD(Sections, fileResult);  // the last file's, as LoadFile hands it over
    SR_NONSERIALIZED_FIELD(bool, ownsLoad) = false;   // the running load is this loader's
    SR_NONSERIALIZED_FIELD(int32_t, requestedVersion) = -1;  // the data version the last load was asked for
    // A load is running (for every loader).
    SR_STATIC_FIELD(bool, loading) = false;

    void Construct() override;
    // Nothing while a load runs.
    void StartLoading();
    static StringRef CombinePath(const StringRef& a, const StringRef& b);
    static StringRef FileUrlPrefix(const StringRef& path);
    // https, or http on this machine.
    static bool IsAllowedServer(const StringRef& address);
    // Why the map's readers would refuse the file; null when they take it.
    static StringRef CheckFile(MapDataFile kind, const Sections& sections);

    // The game server the deployment names serves the map's files under
    // its "MapStages/": the server addresses left empty take it.
    static StringRef DeploymentServer();

protected:
    SR_METHOD(OnDisable);
    // A load whose loader goes away ends with it, and is no longer running.
    void OnDisable();
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
    // The strip asks for the map at its start, before the configuration is
    // in: where the deployment names a game server, a data version the
    // configuration names that the last load was not asked for loads the
    // map again, once the running load is over.
    void OnConfigLoaded();

private:
    sr::Coro LoadAll();
    sr::Coro LoadAgainWhenIdle();
    sr::Coro LoadTracks();
    sr::Coro LoadStages();
    sr::Coro BuildStages(Sections sections);
    sr::Coro LoadFile(StringRef address, MapDataFile kind);
    MapDataSource FallbackSource() const;
    bool ServersAllowed() const;
    void ReadConfiguration();
};

}  // namespace Game
