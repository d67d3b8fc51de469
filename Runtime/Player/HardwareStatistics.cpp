#include "Runtime/Player/HardwareStatistics.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

#include "Runtime/Core/Objects/EngineVersion.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

HardwareReportConfig s_Config;
HardwareFactsProvider s_FactsProvider = nullptr;
WWW* s_Request = nullptr;

std::string Escape(const std::string& value) {
    const EngineString escaped = EscapeStatsValue(EngineString(value.c_str(), value.size()));
    return std::string(escaped.data(), escaped.size());
}

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

// A version text made of a first part, a blank and the driver text becomes
// the first part; a driver found at index 0 or 1 stays. "n/a" is what the
// device reports when its version names no driver: it is no driver, so the
// version keeps every word.
std::string WithoutDriver(std::string version, const std::string& driver) {
    if (driver.empty() || driver == "n/a") return version;
    const size_t at = version.find(driver);
    if (at != std::string::npos && at >= 2) version.erase(at - 1, driver.size() + 1);
    return version;
}

}  // namespace

void SetHardwareReportConfig(const HardwareReportConfig& config) { s_Config = config; }
const HardwareReportConfig& GetHardwareReportConfig() { return s_Config; }
void SetHardwareFactsProvider(HardwareFactsProvider provider) { s_FactsProvider = provider; }

EngineString EscapeStatsValue(const EngineString& value) {
    static constexpr char kReserved[] = "@&;:<>=?\"'/\\!#%+";
    static constexpr char kDigits[] = "0123456789abcdef";
    EngineString out;
    out.reserve(value.size());
    for (char c : value) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == 0x20) {
            out += '+';
        } else if (b < 0x20 || b > 0x7E || std::strchr(kReserved, c)) {
            out += '%';
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string BuildHardwareReportBody(const HardwareReportFacts& facts, const std::string& key) {
    const std::string version = WithoutDriver(facts.gfxVersion, facts.gfxDriver);
    int32_t flags = int32_t((1u << 6) | (1u << 7) | (1u << 11) | (1u << 30) | (1u << 31));
    if (facts.depthTextures) flags |= 1 << 24;
    if (facts.shadowSamplers) flags |= 1 << 25;
    const std::string hash = Md5Hex(key + facts.uuid + facts.os + facts.cpu + facts.gfxName + facts.gfxVendor + version);
    char screen[64];
    std::snprintf(screen, sizeof screen, "%u x %u", facts.screenWidth, facts.screenHeight);
    std::string body;
    body += "os=" + Escape(facts.os);
    body += "&cpu=" + Escape(facts.cpu);
    body += "&gfxname=" + Escape(facts.gfxName);
    body += "&gfxvendor=" + Escape(facts.gfxVendor);
    body += "&gfxversion=" + Escape(version);
    body += "&gfxdriver=" + Escape(facts.gfxDriver);
    body += "&cpucount=" + std::to_string(facts.cpuCount);
    body += "&ram=" + std::to_string(facts.ram);
    body += "&vram=" + std::to_string(int32_t(facts.vram));
    body += "&screen=" + Escape(screen);
    body += "&platform=8";
    body += "&flags=" + std::to_string(flags);
    body += "&hash=" + hash;
    body += "&appId=" + Escape(facts.appId);
    body += "&uuid=" + facts.uuid;
    body += "&model=" + facts.model;
    body += std::string("&orvan=") + kEngineVersionText;
    body += "&build=" + facts.build;
    return body;
}

void SendHardwareStatistics() {
    if (!IsInteractiveRun() || !GetPlayerSettings().enableHWStatistics || GetPreferenceBool("StatsDone", false)) return;
    // Nowhere to send it, or nothing to sign it with: not an attempt.
    if (s_Config.address.empty() || s_Config.key.empty()) return;
    // Set before sending, so a failed report is never repeated.
    SetPreferenceBool("StatsDone", true);

    HardwareReportFacts facts;
    if (s_FactsProvider) s_FactsProvider(facts);
    const GraphicsCaps& caps = GetGraphicsCaps();
    facts.gfxName = caps.rendererString;
    facts.gfxVendor = caps.vendorString;
    facts.gfxVersion = caps.fixedVersionString;
    facts.gfxDriver = caps.driverVersionString;
    facts.vram = caps.videoMemoryMB;
    facts.depthTextures = caps.supportsDepthTextures;
    facts.shadowSamplers = caps.supportsShadowSamplers;
    facts.appId = GetPlayerSettings().iPhoneBundleIdentifier.c_str();
    if (ScreenManagerIPhone* screen = GetScreenManagerPtr()) {
        facts.screenWidth = unsigned(screen->GetWidth());
        facts.screenHeight = unsigned(screen->GetHeight());
    }
    if (HasBuildSettings()) facts.build = GetBuildSettings().m_Version.c_str();

    const std::string body = BuildHardwareReportBody(facts, s_Config.key);
    WWWHeaders headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    ReleaseWebRequestHolder(s_Request);
    s_Request = WWW::Create(s_Config.address.c_str(), body.data(), int(body.size()), headers, false, 0, 0);
}

WWW* GetHardwareStatsRequest() { return s_Request; }

void ReleaseWebRequestHolder(WWW*& holder) {
    if (!holder) return;
    holder->Release();
    holder = nullptr;
}

void ReleaseHardwareStatsRequest() { ReleaseWebRequestHolder(s_Request); }
