#pragma once
// The transfer options every plug-in's request to the game's own server
// takes: its address, no signals, a short timeout, the peer and its host
// name verified, and the root certificate the deployment names
// (ORVAN_GAME_SERVER_ROOT) where it names one (else the system's roots).
#include <curl/curl.h>

#include <cstdlib>
#include <string>

namespace plugins {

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
