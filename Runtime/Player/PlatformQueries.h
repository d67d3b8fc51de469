#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/EngineString.h"
// GetTimeSinceStartup (seconds of the process clock since its first use; the
// first call returns 0) and ExcludePathFromBackup are the engine core's.
#include "Runtime/Core/Misc/PlatformServices.h"

// Small platform queries of the engine: where the application lives, which
// language the user prefers, how the network is reached, which system
// version runs, the time since start-up and whether the screen may dim.
// Each is a thin wrapper over one call of the installed PlayerPlatform;
// cached values are computed on first use (safely from any thread) and kept.

EngineString GetBundlePath();  // computed once
EngineString GetUserDirectoryPath(int directoryCode);
EngineString GetDocumentsPath();  // directory code 9
EngineString GetLibraryPath();    // 5
EngineString GetCachesPath();     // 13

// The engine's language numbers; 40 is an unknown language.
constexpr int kSystemLanguageUnknown = 40;
// The first two characters of the tag against the 44 codes of the language
// table, byte for byte, first match wins; 40 when none matches.
int LanguageFromCode(const char* tag);
// From the first "AppleLanguages" entry, computed once (40 when there is none).
int GetSystemLanguage();

// Info.plist "UILaunchImageFile"; empty when absent.
EngineString GetLaunchImageFile();
// Info.plist "UILaunchStoryboardName", copied on the first call; null when absent.
const char* GetLaunchStoryboardName();

// Null-terminated lists for the font system.
const char* const* GetFontSearchPaths();
const char* const* GetFallbackFontNames();

// 0 not reachable, 1 over the carrier data network, 2 otherwise.
int GetInternetReachability();
int GetHardwareProcessorCount();
// True when the system version compares (numerically, part by part) not less
// than min and less than max.
bool IsSystemVersionInRange(const char* minVersion, const char* maxVersion);
// -1, 0 or 1, comparing dotted versions number by number ("8.10" > "8.2").
int CompareVersionsNumerically(const char* a, const char* b);

bool GetScreenCanDim();
void SetScreenCanDim(bool canDim);

// The last location and heading the location code reported.
struct LastLocation {
    double timestamp;  // seconds since 1970
    float latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy;
};
struct LastHeading {
    float magneticHeading, trueHeading, headingAccuracy;  // the accuracy is never written
    float rawX, rawY, rawZ;
    double timestamp;
};
void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy);
void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp);
LastLocation GetLastLocation();
LastHeading GetLastHeading();

// Forgets every cached value (tests).
void ResetPlatformQueriesForTesting();
