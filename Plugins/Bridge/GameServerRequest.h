#pragma once
// The transfer options every plug-in's request to the game's own server
// takes: its address, no signals, a short timeout, the peer and its host
// name verified, and the root certificate the deployment names
// (ORVAN_GAME_SERVER_ROOT) where it names one (else the system's roots).
#include <curl/curl.h>

#include <cstdlib>
#include <string>

namespace plugins {

// The root an https game server's chain must reach (ORVAN_GAME_SERVER_ROOT)
// for a request to that server (under ORVAN_GAME_SERVER_ADDRESS), where a
// deployment points a service at it; "" for any other address, which the
// system's roots judge.
inline std::string GameServerRootFor(const std::string& url) {
    const char* address = std::getenv("ORVAN_GAME_SERVER_ADDRESS");
    const char* root = std::getenv("ORVAN_GAME_SERVER_ROOT");
    if (!address || !root || !*root) return {};
    std::string base = address;
    if (base.rfind("https://", 0) != 0) return {};
    if (base.back() != '/') base += '/';
    std::string target = url;
    if (target.size() + 1 == base.size()) target += '/';  // the server's own address, without its slash
    return target.rfind(base, 0) == 0 ? root : std::string();
}

// Trusts the game server's root for a request to it (GameServerRootFor),
// the peer and its host name verified either way.
inline void TrustGameServerRootFor(CURL* curl, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string root = GameServerRootFor(url); !root.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, root.c_str());
}

inline void SetGameServerRequest(CURL* curl, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* root = std::getenv("ORVAN_GAME_SERVER_ROOT"); root != nullptr && *root != '\0')
        curl_easy_setopt(curl, CURLOPT_CAINFO, root);
}

}  // namespace plugins
