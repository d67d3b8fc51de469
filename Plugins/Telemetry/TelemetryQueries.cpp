#include "Plugins/Telemetry/TelemetryQueries.h"

#include <chrono>
#include <regex>
#include <sstream>
#include <vector>

#include "Platform/Host/Application.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/SystemServices.h"
#include "Platform/Host/UserDefaults.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryLogging.h"

namespace {

std::optional<std::string> InfoText(const char* key) {
    const host::Value* v = host::Bundle::main().objectForInfoDictionaryKey(key);
    if (!v || !v->isString()) return std::nullopt;
    return v->stringValue();
}

std::vector<std::string> SplitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '.')) parts.push_back(part);
    if (!text.empty() && text.back() == '.') parts.emplace_back();
    return parts;
}

}  // namespace

std::string TelemetryDevice::getDeviceType() { return host::Device::current().model(); }
std::string TelemetryDevice::getIdfv() { return host::Device::current().identifierForVendor(); }
std::string TelemetryDevice::systemVersion() { return host::Device::current().systemVersion(); }

std::string TelemetryDevice::preferredLanguage() {
    host::Value list = host::UserDefaults::standard().objectForKey("AppleLanguages");
    if (list.isArray() && !list.arrayValue().empty() && list.arrayValue()[0].isString())
        return list.arrayValue()[0].stringValue();
    return "en";
}

std::string TelemetryDevice::localeIdentifier() {
    std::string id = preferredLanguage();
    for (char& c : id)
        if (c == '-') c = '_';
    return id;
}

bool TelemetryGame::validateGameId(const std::string& gameId, TelemetryDebugChannel* channel) {
    if (gameId.empty()) {
        TelemetryLogToChannel(channel, "A null or 0 length game ID has been provided");
        return false;
    }
    if (gameId.size() != 10) {
        TelemetryLogToChannel(channel, "A game ID should be a 10 character string");
        return false;
    }
    for (char c : gameId) {
        if (c < '0' || c > '9') {
            TelemetryLogToChannel(channel, "A game ID should only contains chacters between 0-9");
            return false;
        }
    }
    if (gameId == "0000000000")
        TelemetryLogToChannel(channel, "Warning - A game ID of %@ has been passed which is reserved for internal testing",
                              gameId);
    return true;
}

std::optional<std::string> TelemetryGame::bundleVersion() { return InfoText("CFBundleVersion"); }
std::optional<std::string> TelemetryGame::bundleIdentifier() { return InfoText("CFBundleIdentifier"); }
std::optional<std::string> TelemetryGame::bundleShortVersion() { return InfoText("CFBundleShortVersionString"); }

bool TelemetryVersion::isVersionHigherThanPrevious(const std::string& version, const std::string& previous) {
    TelemetryError::setLastError(kTelemetryErrorNone);
    if (version.empty() || previous.empty()) {
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return false;
    }
    std::vector<std::string> a = SplitDots(version), b = SplitDots(previous);
    static const std::regex kDigits("^([0-9]*)$");
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (!std::regex_match(a[i], kDigits) || !std::regex_match(b[i], kDigits)) {
            TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
            return false;
        }
        uint64_t x = a[i].empty() ? 0 : std::strtoull(a[i].c_str(), nullptr, 10);
        uint64_t y = b[i].empty() ? 0 : std::strtoull(b[i].c_str(), nullptr, 10);
        if (x != y) return x > y;
    }
    return a.size() > b.size();
}

std::string TelemetryConnectivity::getConnectivity() {
    host::ReachabilityFlags flags;
    if (!host::GetReachabilityFlags(flags) || !flags.reachable) return "none";
    return flags.viaCarrier ? "wwan" : "wifi";
}

namespace {
double (*s_WallClockForTesting)() = nullptr;
}  // namespace

void SetTelemetryWallClockForTesting(double (*clock)()) { s_WallClockForTesting = clock; }

double TelemetryWallClockSeconds() {
    if (s_WallClockForTesting) return s_WallClockForTesting();
    if (host::Application* app = host::Application::shared()) return app->currentDate() + host::kSecondsFrom1970To2001;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double TelemetryUptimeSeconds() { return static_cast<double>(host::GetClock().now()) / 1e9; }
