#include "Plugins/Telemetry/TelemetryStreamClient.h"

#include <cstdlib>

namespace {

TelemetryDeployment s_Deployment;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The stream name as one path segment.
std::string PathSegment(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A header value cannot end the header early.
std::string HeaderValue(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

TelemetryHttpResult PutRecord(const std::string& url, const std::vector<std::string>& headers,
                              const std::string& body) {
    TelemetryHttpResult r = TelemetryHttpPost(url, headers, body, 30.0);
    if (r.status == 200) {
        r.description = "Successfully posted";
    } else if (r.status != 0) {
        r.description = "TelemetryStreamErrorDomain";
    }
    return r;
}

}  // namespace

const TelemetryDeployment& GetTelemetryDeployment() { return s_Deployment; }
void SetTelemetryDeployment(TelemetryDeployment deployment) { s_Deployment = std::move(deployment); }

TelemetryDeployment TelemetryDeploymentFromEnvironment() {
    TelemetryDeployment d;
    d.streamEndpoint = Env("ORVAN_TELEMETRY_STREAM_ENDPOINT");
    d.streamToken = Env("ORVAN_TELEMETRY_STREAM_TOKEN");
    d.streams[0] = Env("ORVAN_TELEMETRY_STREAM");
    d.streams[1] = Env("ORVAN_TELEMETRY_STREAM_ALT");
    d.formUrls[0] = Env("ORVAN_TELEMETRY_FORM_URL");
    d.formUrls[1] = Env("ORVAN_TELEMETRY_FORM_URL_ALT");
    return d;
}

TelemetryRequestTable& TelemetryStreamClient::requestTable() {
    static TelemetryRequestTable table(3);
    return table;
}

int32_t TelemetryStreamClient::postData(const TelemetryBytes& data, const std::string& stream,
                                        const std::string& partitionKey, TelemetryNetworkResponseDelegate* delegate,
                                        int64_t behaviour, const TelemetryDeliveryQueue& queue) {
    const TelemetryDeployment& d = s_Deployment;
    if (d.streamEndpoint.empty() || d.streamToken.empty() || stream.empty()) {
        if (delegate) delegate->networkConnectionReturnResponse(0, "Unable to generate put task (are credentials set correctly?)");
        return -1;
    }
    std::string url = d.streamEndpoint + "/streams/" + PathSegment(stream) + "/records";
    std::vector<std::string> headers{"Content-Type: application/octet-stream",
                                     "X-Partition-Key: " + HeaderValue(partitionKey),
                                     "Authorization: Bearer " + HeaderValue(d.streamToken)};
    std::string body(data.begin(), data.end());
    if (behaviour & 1) {
        TelemetryHttpResult r = PutRecord(url, headers, body);
        if (delegate) delegate->networkConnectionReturnResponse(r.status, r.description);
        return -1;
    }
    return TelemetryStartRequest(requestTable(), [=] { return PutRecord(url, headers, body); }, delegate, queue);
}

bool TelemetryStreamClient::cancelRequest(int32_t id) { return requestTable().cancel(id); }
