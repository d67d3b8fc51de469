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

}  // namespace Game
