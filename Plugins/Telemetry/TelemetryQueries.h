#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TelemetryDebugChannel;

// The facts the SDK records about the device, the application and itself
// (KWTDevice, KWTGame, KWTVersion, KWConnectivity), and its clocks.
class TelemetryDevice {
public:
    static std::string getDeviceType();  // the hardware model
    static std::string getIdfv();        // the identifier for the vendor
    static std::string systemVersion();
    // The first preferred language, and the current locale's identifier.
    static std::string preferredLanguage();
    static std::string localeIdentifier();
};

class TelemetryGame {
public:
    // Ten characters, all digits; reports on the channel when one is given.
    static bool validateGameId(const std::string& gameId, TelemetryDebugChannel* channel = nullptr);
    static std::optional<std::string> bundleVersion();       // "CFBundleVersion"
    static std::optional<std::string> bundleIdentifier();    // "CFBundleIdentifier"
    static std::optional<std::string> bundleShortVersion();  // "CFBundleShortVersionString"
};

class TelemetryVersion {
public:
    static std::string number() { return "3.2.1"; }
    static int32_t bundle() { return 1506151329; }
    static std::string build() { return "4e0538fedd5b9ee43baaf8975481eda3d2e4670b"; }
    // Dotted texts compared part by part as numbers; an equal prefix is
    // higher when it has more parts. False, last error 1, for an empty text
    // or a part that is not digits.
    static bool isVersionHigherThanPrevious(const std::string& version, const std::string& previous);
};

// KWConnectivity: "none", "wwan" or "wifi".
class TelemetryConnectivity {
public:
    static std::string getConnectivity();
};

// Wall-clock seconds since 1970 (the application's date when one runs) and
// the uptime clock (the process clock) in seconds.
double TelemetryWallClockSeconds();
double TelemetryUptimeSeconds();
// Replaces the wall clock (tests); null restores it.
void SetTelemetryWallClockForTesting(double (*clock)());
