#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/GameManager.h"

// The global manager of table slot 10: what went into this build. The scene
// list gives each level its data file ("mainData" for level 0, "level%d"
// one below the index for the others), feature switches the renderers and
// the player loop consult, the engine version of the data and the
// serialization hashes of the run-time classes.
class BuildSettings : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    using StringList = std::vector<EngineString, STLAllocator<EngineString, kMemManager>>;
    using ClassHash = std::pair<int32_t, uint32_t>;
    using ClassHashList = std::vector<ClassHash, STLAllocator<ClassHash, kMemManager>>;

    BuildSettings(MemoryLabel label, ObjectCreationMode mode);
    ~BuildSettings() override;

    // The level files from the scene list (one empty level in "mainData"
    // when there is none) and the numeric version.
    void OnAfterLoad(int mode) override;

    int GetLevelCount() const { return int(levels.size()); }
    // Empty for an index out of range.
    EngineString GetLevelFileName(int index) const;
    // The scene name: the path without its folders and its extension.
    EngineString GetLevelName(int index) const;
    // The first level whose scene name matches, ignoring ASCII case; -1 when none.
    int GetLevelIndex(std::string_view name) const;
    // Binary search of the stored pairs; 0 for a class not listed.
    uint32_t GetClassHash(int classID) const;

    StringList levels;
    StringList levelFileNames;  // not stored
    // Taken in the stored order, which the data keeps sorted by class ID.
    ClassHashList runtimeClassHashes;
    bool hasRenderTexture = true;
    bool enableDynamicBatching = true;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasOculusPlugin = false;
    EngineString m_AuthToken;
    uint32_t numericVersion;  // not stored: m_Version as a comparable number
    EngineString m_Version{"1.6.0"};
};

// The manager of table slot 10, or null while it does not exist.
BuildSettings* HasBuildSettings();
// The manager; a defaults object stands in while none is loaded.
BuildSettings& GetBuildSettings();
