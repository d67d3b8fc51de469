#pragma once
// A blocking HTTP client for script code that runs off the main thread
// (libcurl on the calling thread). The peer's chain and name are always
// verified; a trust narrows what is accepted: the CA file the chain must
// reach (the system store when empty) or one root of the request's own (a
// PEM text), pinned keys ("sha256//<base64>" joined by ";"), and an added
// check of the leaf that can only refuse. A request with a trust takes
// https only.
#include <cstdint>
#include <string>
#include <vector>

namespace sr {

struct HttpTrust {
    using LeafCheck = bool (*)(const char* host, const char* dnsName, bool chainVerified);
    std::string caFile;
    std::string ownRoot;
    std::string pinnedKeys;
    LeafCheck check = nullptr;
};

struct HttpResult {
    int32_t status = 0;
    std::string error;  // empty once a response below 400 came in
    bool Succeeded() const { return error.empty(); }
};

// Sends the body (its length announced, no content type) with the method
// and waits for the response, which is dropped unread.
HttpResult HttpSend(const std::string& url, const std::string& method, const std::string& body,
                    const HttpTrust* trust);

}  // namespace sr
