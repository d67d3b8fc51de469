#include "Plugins/Bridge/LaunchUrl.h"

#include <optional>
#include <string>

#include "Platform/Host/HostLog.h"
#include "Plugins/Bridge/PluginSettings.h"

namespace {

std::optional<std::string> s_LaunchUrl;

// "scheme://host" of a URL text: its path, query and any credentials may
// carry tokens, so they stay out of the log.
std::string SchemeAndHost(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) return std::string();
    std::string scheme = url.substr(0, colon);
    if (url.compare(colon, 3, "://") != 0) return scheme + ":";
    size_t start = colon + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    return scheme + "://" + authority;
}

}  // namespace

extern "C" void storeLaunchUrl(const char* url) {
    std::string text = plugins::PluginText(url);
    host::HostLog("Store URL %s", SchemeAndHost(text).c_str());
    s_LaunchUrl = std::move(text);
}

char* pluginsKeptLaunchUrl() { return s_LaunchUrl ? plugins::CopyPluginText(*s_LaunchUrl) : nullptr; }

void pluginsForgetLaunchUrlForTesting() { s_LaunchUrl.reset(); }

extern "C" char* takeLaunchUrl() {
    char* url = plugins::CopyPluginText(s_LaunchUrl.value_or(std::string()));
    s_LaunchUrl.reset();
    return url;
}
