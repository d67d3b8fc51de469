#pragma once
// The asset-bundle download cache: once per run it brings the game's
// downloadable bundles into the engine's bundle disk cache, category by
// category (startup, track, retained, language), keeps some loaded bundles
// by key for the game (TryGetEntry, HasEntry), hands the other startup ones
// to the bundle content loader, and records per category what it has in a
// list file under the persistent data folder, rewritten after each
// category. Downloads run only in the flow states 0 and 1 (never during a
// run), one at a time, and wait briefly for the internet between
// categories. A failed download is logged (address and error) and not
// recorded; it is tried again on the next run.
//
// Its literals are settings, read at run time ("bundles.json" of the
// services' settings). A bundle's address is the base address joined with
// its relative path as a path: a relative path holding "@", ":", "\", "//",
// ".." or starting with "." or "/" is skipped with a log line, and the base
// must be https on a host BundleAddress lists (file:// serves the headless
// and test settings). With a game server named, the base is its folder
// "bundles/", whose list ("list.txt": "<file> <size> <checksum> <version>"
// a line) is read first: a bundle it does not name, or names with another
// version, is refused with the failure's log line, and one it names is
// asked for with the listed checksum, which the engine checks.
//
// The categories are read from the game configuration: the routine waits
// for the configuration's load to end (configWait seconds at most) before
// the first one, so that a home's first launch, whose list file is still
// empty, downloads what the configuration names; only without a loaded
// configuration does the saved list drive the run.
//
// Each bundle downloaded is recorded with its version in the cached bundle
// versions beside the cache (read at the start when this application
// version wrote them, saved after each category), and its listed material
// textures are swapped for the bundle's (TextureSwapper, once per bundle).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Game/Online/Downloads/CachedBundleVersions.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"

namespace Game {

class BundleCache : public Singleton<BundleCache> {
    SR_CLASS(BundleCache, Singleton<BundleCache>);

public:
    using StringRef = sr::Ref<System::String>;
    using BundleRef = sr::Ref<OrvanEngine::AssetBundle>;
    using BundleTable = System::Collections::Generic::Dictionary<StringRef, BundleRef>;
    using Sections = ConfigParser::Sections;
    using Entries = ConfigParser::Entries;
    using EntryList = System::Collections::Generic::List<sr::Ref<ConfigEntry>>;

    static inline constexpr std::string_view SettingsFile = "bundles.json";
    static constexpr int32_t kBundleVersion = 0;
    // The game server's folder of bundles and its list.
    static constexpr std::string_view ServerFolder = "bundles/";
    static constexpr std::string_view ServerListFile = "list.txt";

    // Through the live instance; without one nothing is kept.
    static bool TryGetEntry(const StringRef& key, BundleRef& bundle);
    static bool HasEntry(const StringRef& key);
    // The relative path the saved list gives the name, or "".
    StringRef FindEntryPath(const StringRef& name) const;
    static bool IsInternetReachable();

    // The settings' values (the defaults are the headless ones).
    void LoadSettings();
    // The address of a relative path, or null when it may not be joined.
    StringRef AddressOf(const StringRef& relativePath) const;
    // Names a category skips: the language category every name but its two
    // bundles', the startup one the names with a marker already loaded.
    bool ShouldSkip(const StringRef& name, const StringRef& category) const;
    // The key of a bundle name: its part before the first separator.
    StringRef KeyOf(const StringRef& name) const;

    SR_FIELD(StringRef, baseAddress);
    // With a game server, the bundles are its folder "bundles/", each used
    // only as its list there names it.
    SR_NONSERIALIZED_FIELD(bool, fromServer) = false;
    SR_NONSERIALIZED_FIELD(bool, serverListRead) = false;
    struct ServerListed {
        uint32_t checksum = 0;
        int32_t version = -1;
    };
    std::map<std::string, ServerListed> serverList;
    SR_NONSERIALIZED_FIELD(Sections, savedSections);
    SR_NONSERIALIZED_FIELD(Entries, configuredEntries);
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryList>, keptEntries);
    SR_NONSERIALIZED_FIELD(sr::Ref<BundleTable>, bundles) = BundleTable::New();
    // The versions of the bundles downloaded (the same object's, added when
    // missing).
    SR_NONSERIALIZED_FIELD(sr::Ref<CachedBundleVersions>, versionRecords);
    SR_NONSERIALIZED_FIELD(bool, firstMarkerLoaded) = false;
    SR_NONSERIALIZED_FIELD(bool, secondMarkerLoaded) = false;
    SR_NONSERIALIZED_FIELD(bool, thirdMarkerLoaded) = false;
    SR_NONSERIALIZED_FIELD(bool, lastDownloadOk) = false;
    SR_NONSERIALIZED_FIELD(StringRef, languageBundle1);
    SR_NONSERIALIZED_FIELD(StringRef, languageBundle2);
    SR_NONSERIALIZED_FIELD(int32_t, reachabilityTries) = 3;
    SR_NONSERIALIZED_FIELD(float, reachabilityWait) = 2.0f;
    // How long the routine waits for a configuration being loaded.
    SR_NONSERIALIZED_FIELD(float, configWait) = 10.0f;
    SR_NONSERIALIZED_FIELD(char16_t, keySeparator) = u'-';
    // The settings' other literals.
    SR_NONSERIALIZED_FIELD(StringRef, listFileName);
    SR_NONSERIALIZED_FIELD(StringRef, startupCategory);
    SR_NONSERIALIZED_FIELD(StringRef, trackCategory);
    SR_NONSERIALIZED_FIELD(StringRef, retainedCategory);
    SR_NONSERIALIZED_FIELD(StringRef, languageCategory);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<StringRef>>, startupBundles);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<StringRef>>, markers);
    SR_NONSERIALIZED_FIELD(StringRef, startupFeature);
    SR_NONSERIALIZED_FIELD(StringRef, failedText);
    SR_NONSERIALIZED_FIELD(StringRef, errorText);

    // The main routine (Start runs it once).
    sr::Coro RunDownloads();
    sr::Coro ProcessCategory(StringRef category, bool downloadMode);
    sr::Coro DownloadEntry(StringRef category, StringRef name);
    // The game server's bundle list, read once before the categories when
    // the bundles come from the server.
    sr::Coro ReadServerList();
    // Why the server's bundle may not be downloaded (not on its list, or
    // listed with another version); empty when it may, with the listed
    // checksum.
    std::string CheckServerListed(const std::string& relativePath, uint32_t& checksum) const;
    sr::Coro DownloadBundle(StringRef relativePath, StringRef name, StringRef category);
    sr::Coro WaitForInternet();
    // Frames until a load of the configuration has ended (at once without
    // a configuration object, or with one already loaded), configWait
    // seconds at most.
    sr::Coro WaitForConfiguration();
    // Frames until the flow state is 0 or 1.
    sr::Coro WaitForMenuState();
    void LoadSavedList();
    void SaveList();
    // A downloaded bundle's version, recorded once per name.
    void RecordVersion(const StringRef& name);
    StringRef ListPath() const;
    int32_t FindSectionIndex(const StringRef& category) const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() override;
    void Start();
};

// The game's loader of a startup bundle's contents (the enemies' side
// fills it): the routine the cache starts on itself, in its least form
// keeping only the bundles' names it was handed.
class BundleContentLoader : public System::Object {
    SR_CLASS(BundleContentLoader, System::Object);

public:
    static sr::Coro Load(sr::Ref<OrvanEngine::AssetBundle> bundle, bool instantiate, bool keep);
    SR_STATIC_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>, loaded);
};

}  // namespace Game
