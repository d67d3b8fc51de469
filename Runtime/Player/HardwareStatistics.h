#pragma once
#include <string>

#include "Runtime/Core/Misc/EngineString.h"

class WWW;

// The once-per-installation hardware report: a form-encoded description of
// the device posted to a statistics service, never read back. The service's
// address and the digest key are configuration, not part of the engine:
// without either nothing is sent and "StatsDone" stays unset.
struct HardwareReportConfig {
    std::string address;
    std::string key;
};
void SetHardwareReportConfig(const HardwareReportConfig& config);
const HardwareReportConfig& GetHardwareReportConfig();

// What the report describes. The application layer fills the device's own
// facts; the player adds the graphics, settings and screen values.
struct HardwareReportFacts {
    std::string os, cpu;
    int cpuCount = 0;
    int ram = 0;
    std::string gfxName, gfxVendor, gfxVersion, gfxDriver;
    float vram = 0;
    bool depthTextures = false;
    bool shadowSamplers = false;
    std::string appId;
    unsigned screenWidth = 0, screenHeight = 0;
    std::string uuid, model;
    std::string build = "0.0.0";
};
using HardwareFactsProvider = void (*)(HardwareReportFacts& facts);
void SetHardwareFactsProvider(HardwareFactsProvider provider);

// Blank as "+", control bytes, bytes above 0x7E and @&;:<>=?"'/\!#%+ as
// "%" with two lower-case hex digits.
EngineString EscapeStatsValue(const EngineString& value);
// The body, "os=" first and the build text last.
std::string BuildHardwareReportBody(const HardwareReportFacts& facts, const std::string& key);

// Sends the report when the run is interactive, "enableHWStatistics" is set,
// it was never made and the configuration is complete; holds its request.
void SendHardwareStatistics();
// The held request (null when none).
WWW* GetHardwareStatsRequest();
// Drops the holder's reference and clears it.
void ReleaseWebRequestHolder(WWW*& holder);
// Player clean-up: releases the held request.
void ReleaseHardwareStatsRequest();
