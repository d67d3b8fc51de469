#pragma once
// A URL connection's delegate for tests: keeps the body and how the
// transfer ended ("finished", or the failure's text).
#include <cstdint>
#include <string>

#include "Platform/Host/URLConnection.h"

namespace testurl {

class URLOutcome final : public host::URLConnectionDelegate {
public:
    void DidReceiveResponse(int, const std::string&, int64_t) override {}
    void DidReceiveData(const uint8_t* bytes, size_t length) override { body.append(bytes, bytes + length); }
    void DidFinishLoading() override { end = "finished"; }
    void DidFail(const std::string& error) override { end = error; }
    std::string body;
    std::string end;
};

}  // namespace testurl
