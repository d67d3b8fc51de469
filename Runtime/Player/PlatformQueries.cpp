#include "Runtime/Player/PlatformQueries.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Runtime/Core/Memory/MemoryManager.h"

#include "Runtime/Player/PlayerPlatform.h"

namespace {

struct LanguageEntry {
    char code[3];
    int language;
};

// Croatian and Serbian share 31, both Norwegian codes 26; "iw" and "in" are
// the older codes beside "he" and "id".
constexpr LanguageEntry kLanguageTable[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
static_assert(sizeof(kLanguageTable) / sizeof(kLanguageTable[0]) == 44);

const char* const kFontSearchPaths[] = {"/System/Library/Fonts", nullptr};
const char* const kFallbackFontNames[] = {
    "Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC",    "PingFang TC", "PingFang SC", "AppleSDGothic Neo",
    ".Sukhumvit Set UI",         "AppleGothic", "Noto Sans Yi", "Helvetica", ".LastResort", nullptr};

struct Caches {
    std::mutex mutex;
    bool hasBundle = false;
    EngineString bundle;
    int language = -1;
    bool storyboardRead = false;
    char* storyboard = nullptr;  // a copy, kept for the process
    LastLocation location{};
    LastHeading heading{};
};

Caches& GetCaches() {
    static Caches caches;
    return caches;
}

EngineString ToEngine(const std::string& s) { return EngineString(s.data(), s.size()); }

}  // namespace

EngineString GetBundlePath() {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.hasBundle) {
        c.bundle = ToEngine(GetPlayerPlatform().BundlePath());
        c.hasBundle = true;
    }
    return c.bundle;
}

EngineString GetUserDirectoryPath(int directoryCode) {
    return ToEngine(GetPlayerPlatform().UserDirectoryPath(directoryCode));
}
EngineString GetDocumentsPath() { return GetUserDirectoryPath(9); }
EngineString GetLibraryPath() { return GetUserDirectoryPath(5); }
EngineString GetCachesPath() { return GetUserDirectoryPath(13); }

int LanguageFromCode(const char* tag) {
    if (!tag || !tag[0] || !tag[1]) return kSystemLanguageUnknown;
    for (const LanguageEntry& e : kLanguageTable)
        if (tag[0] == e.code[0] && tag[1] == e.code[1]) return e.language;
    return kSystemLanguageUnknown;
}

int GetSystemLanguage() {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.language == -1) {
        c.language = kSystemLanguageUnknown;
        std::vector<std::string> languages = GetPlayerPlatform().PreferredLanguages();
        if (!languages.empty()) c.language = LanguageFromCode(languages.front().c_str());
    }
    return c.language;
}

EngineString GetLaunchImageFile() {
    std::string value;
    if (!GetPlayerPlatform().GetInfoString("UILaunchImageFile", value)) return EngineString();
    return ToEngine(value);
}

const char* GetLaunchStoryboardName() {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.storyboardRead) {
        c.storyboardRead = true;
        std::string value;
        if (GetPlayerPlatform().GetInfoString("UILaunchStoryboardName", value)) {
            c.storyboard = static_cast<char*>(ORVAN_MALLOC(kMemString, value.size() + 1));
            if (c.storyboard) std::memcpy(c.storyboard, value.c_str(), value.size() + 1);
        }
    }
    return c.storyboard;
}

const char* const* GetFontSearchPaths() { return kFontSearchPaths; }
const char* const* GetFallbackFontNames() { return kFallbackFontNames; }

int GetInternetReachability() {
    PlayerPlatform::Reachability flags;
    if (!GetPlayerPlatform().GetReachability(flags)) return 0;
    if (!flags.reachable) return 0;
    if (flags.viaCarrier) return 1;
    if (flags.connectionRequired) return 0;
    return 2;
}

int GetHardwareProcessorCount() { return GetPlayerPlatform().HardwareProcessorCount(); }

int CompareVersionsNumerically(const char* a, const char* b) {
    a = a ? a : "";
    b = b ? b : "";
    while (*a || *b) {
        // Each part is a run of digits (read as a number) or any other byte.
        if (std::isdigit((unsigned char)*a) && std::isdigit((unsigned char)*b)) {
            char* endA;
            char* endB;
            unsigned long long x = std::strtoull(a, &endA, 10);
            unsigned long long y = std::strtoull(b, &endB, 10);
            if (x != y) return x < y ? -1 : 1;
            a = endA;
            b = endB;
            continue;
        }
        // A missing part counts as 0: "9.0" equals "9".
        if (!*a || !*b) {
            const char* rest = *a ? a : b;
            bool allZero = true;
            for (const char* p = rest; *p; ++p)
                if (*p != '.' && *p != '0') allZero = false;
            if (allZero) return 0;
            return *a ? 1 : -1;
        }
        if (*a != *b) return (unsigned char)*a < (unsigned char)*b ? -1 : 1;
        ++a;
        ++b;
    }
    return 0;
}

bool IsSystemVersionInRange(const char* minVersion, const char* maxVersion) {
    std::string version = GetPlayerPlatform().SystemVersion();
    return CompareVersionsNumerically(version.c_str(), minVersion) >= 0 &&
           CompareVersionsNumerically(version.c_str(), maxVersion) < 0;
}

bool GetScreenCanDim() { return !GetPlayerPlatform().IsIdleTimerDisabled(); }
void SetScreenCanDim(bool canDim) { GetPlayerPlatform().SetIdleTimerDisabled(!canDim); }

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy) {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.location = LastLocation{timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp) {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.heading.magneticHeading = magneticHeading;
    c.heading.trueHeading = trueHeading;
    c.heading.rawX = rawX;
    c.heading.rawY = rawY;
    c.heading.rawZ = rawZ;
    c.heading.timestamp = timestamp;
}

LastLocation GetLastLocation() {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.location;
}

LastHeading GetLastHeading() {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.heading;
}

void ResetPlatformQueriesForTesting() {
    Caches& c = GetCaches();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.hasBundle = false;
    c.bundle.clear();
    c.language = -1;
    c.storyboardRead = false;
    ORVAN_FREE(kMemString, c.storyboard);
    c.storyboard = nullptr;
    c.location = LastLocation{};
    c.heading = LastHeading{};
}
