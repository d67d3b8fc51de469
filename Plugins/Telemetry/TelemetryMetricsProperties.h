#pragma once

#include <cstdint>
#include <string>

// The behaviour flags given at initialisation (KWTMetricsProperties).
enum TelemetryMetricsFlag : int64_t {
    kTelemetryFlagMuteLog = 0x1,
    kTelemetryFlagAltDestination = 0x2,
    kTelemetryFlagNoInitialBoot = 0x4,
    kTelemetryFlagNoFlushOnFocusLoss = 0x400,
    kTelemetryFlagNoPing = 0x800,
    kTelemetryFlagNullStream = 0x1000,
    kTelemetryFlagNoCachedFlush = 0x2000,
    kTelemetryFlagDeleteLogOnShutdown = 0x4000,
    kTelemetryFlagSynchronous = 0x8000,
    kTelemetryFlagNoSessionEvents = 0x10000,
    kTelemetryFlagLogFile = 0x20000,
    kTelemetryFlagLegacyTransport = 0x40000,
};

class TelemetryMetricsProperties {
public:
    static void setBehaviour(int64_t flags) { s_Flags = flags; }
    static int64_t behaviour() { return s_Flags; }
    // The stream name, the form POST URL, or "no.such.stream" (0x1000).
    static std::string getServerAddress();
    // The stream transport unless 0x40000 asks for the form POST.
    static bool getAwsSupport() { return !(s_Flags & kTelemetryFlagLegacyTransport); }
    static std::string awsDestination(bool alternative);
    static std::string legacyDestination(bool alternative);

private:
    static inline int64_t s_Flags = 0;
};
