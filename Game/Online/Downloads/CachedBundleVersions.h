#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Online/Downloads/BundleVersions.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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
