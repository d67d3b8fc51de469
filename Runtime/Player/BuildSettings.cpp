#include "Runtime/Player/BuildSettings.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/Services/CoreServices.h"

namespace {

EngineString SceneName(std::string_view path) { return RemovePathExtension(GetLastPathComponent(path)); }

}  // namespace

BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), numericVersion(VersionStringToNumber("1.6.0")) {}

BuildSettings::~BuildSettings() = default;

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    // Nothing here refers to another object.
    if constexpr (TransferFunction::IsRemapping()) return;
    transfer.SetVersion(2);
    transfer.TransferStringVector(levels, "levels");
    transfer.Align();
    transfer.Transfer(hasRenderTexture, "hasRenderTexture");
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(hasSoftShadows, "hasSoftShadows");
    transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(hasOculusPlugin, "hasOculusPlugin");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Align();
    transfer.Transfer(m_AuthToken, "m_AuthToken");
    transfer.Align();
    transfer.TransferWithTypeString(runtimeClassHashes, "runtimeClassHashes", "map");
}

ORVAN_DEFINE_TRANSFER(BuildSettings)

void BuildSettings::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    levelFileNames = levels;
    if (levels.empty()) {
        levelFileNames.push_back("mainData");
        levels.push_back(EngineString());
    } else {
        // Level 0 is the main data file; level k lives in "level(k - 1)".
        levelFileNames[0] = "mainData";
        for (size_t k = 1; k < levels.size(); ++k) levelFileNames[k] = Format("level%d", int(k) - 1);
    }
    numericVersion = VersionStringToNumber(m_Version);
}

EngineString BuildSettings::GetLevelFileName(int index) const {
    if (index < 0 || size_t(index) >= levelFileNames.size() || size_t(index) >= levels.size()) return EngineString();
    return levelFileNames[size_t(index)];
}

EngineString BuildSettings::GetLevelName(int index) const {
    if (index < 0 || size_t(index) >= levels.size()) return EngineString();
    return SceneName(levels[size_t(index)]);
}

int BuildSettings::GetLevelIndex(std::string_view name) const {
    const EngineString wanted(name);
    for (size_t i = 0; i < levels.size(); ++i)
        if (StrICmp(SceneName(levels[i]).c_str(), wanted.c_str()) == 0) return int(i);
    return -1;
}

uint32_t BuildSettings::GetClassHash(int classID) const {
    auto it = std::lower_bound(runtimeClassHashes.begin(), runtimeClassHashes.end(), classID,
                               [](const ClassHash& entry, int id) { return entry.first < id; });
    return it != runtimeClassHashes.end() && it->first == classID ? it->second : 0u;
}

BuildSettings* HasBuildSettings() {
    return TypeKeyedCast<BuildSettings>(GetCoreServices().GetManagerByIndex(ICoreServices::kBuildSettingsSlot));
}

BuildSettings& GetBuildSettings() {
    if (BuildSettings* settings = HasBuildSettings()) return *settings;
    // Never registered; lives for the process.
    alignas(BuildSettings) static unsigned char storage[sizeof(BuildSettings)];
    static BuildSettings* defaults = [] {
        BuildSettings* settings = new (storage) BuildSettings(kMemManager, kCreateObjectDefault);
        settings->OnAfterLoad(kAfterLoadDefault);
        return settings;
    }();
    return *defaults;
}

ORVAN_DEFINE_OBJECT_PRODUCE(BuildSettings)
