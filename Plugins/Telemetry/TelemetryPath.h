#pragma once

#include <string>

// The SDK's folders (KWTPath): one per component at <support>/KWTDK/<name>,
// where <support> is <home>/Library/Application Support; the legacy place is
// <home>/Documents.
class TelemetryPath {
public:
    static std::string supportFolder();
    // The component's folder, made (with its parents) on every call.
    static std::string persistentSavePathForComponent(const std::string& component);
    static std::string legacySavePath();
    // Moves <legacy>/<name> to <component>/<newName or name>, replacing what
    // is there. False when there is nothing to move (nothing is made then)
    // or the move fails.
    static bool relocateLegacyFile(const std::string& name, const std::string& component,
                                   const std::string& newName = std::string());
    // Moves <from>/<name> to <to>/<name>, replacing what is there.
    static bool relocateComponentFile(const std::string& name, const std::string& from, const std::string& to);
};
