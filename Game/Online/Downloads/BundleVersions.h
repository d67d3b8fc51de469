#pragma once
// The downloaded bundles' versions, remembered in a small configuration
// text in the persistent data folder and valid only for the application
// version that wrote it. (The bundle's download address is BundleAddress's.)
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace BundleVersionNames {
inline constexpr std::string_view FileName = "bundle-versions.txt";
inline constexpr std::string_view VersionSection = "versions";
inline constexpr std::string_view ApplicationKey = "application";
inline constexpr std::string_view BundleSection = "bundle";
inline constexpr std::string_view NameKey = "name";
inline constexpr std::string_view VersionKey = "version";
}  // namespace BundleVersionNames

struct BundleVersion {
    SR_STRUCT(BundleVersion);

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(int32_t, version) = 0;
};

class CachedBundleVersions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CachedBundleVersions, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using VersionList = System::Collections::Generic::List<BundleVersion>;

    SR_NONSERIALIZED_FIELD(sr::Ref<VersionList>, versions);
    // The application's version text; a test sets another.
    SR_STATIC_FIELD(StringRef, applicationVersion);

    void Add(const StringRef& name, int32_t version);
    // Writes the file; nothing without records.
    void Save();
    // The records written by this application version, and its text; null
    // (and an empty text) for no file, another or unreadable version, or no
    // valid record. A file of a higher version clears the bundle cache.
    static sr::Ref<VersionList> LoadIfCurrent(StringRef& versionText);
    static StringRef FilePath();
    static StringRef get_ApplicationVersion();
};

}  // namespace Game
