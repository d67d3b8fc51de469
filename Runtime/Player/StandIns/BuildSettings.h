#pragma once
#include <cstdint>

// Stands in for the build settings until the settings task brings them: the
// engine version the data was made with and the mouse-event flag. They
// "exist" once the settings managers are preloaded (the manager table's
// build-settings slot is filled).
struct BuildSettings {
    // GetNumericVersion of the data's engine version: this engine's until
    // the data is read.
    uint32_t numericVersion = 0;
    bool usesOnMouseEvents = false;
    bool isDebugBuild = false;
};

bool HasBuildSettings();
BuildSettings& GetBuildSettings();
