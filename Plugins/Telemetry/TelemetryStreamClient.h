#pragma once

#include <string>

#include "Plugins/Telemetry/TelemetryNetwork.h"

// Where telemetry goes: deployment configuration, none built in. Without a
// stream endpoint and token the stream client has no put task: puts fail at
// once with status 0 and envelopes stay cached.
struct TelemetryDeployment {
    std::string streamEndpoint;  // "https://host[:port]"
    std::string streamToken;     // the bearer token of the stream service
    std::string streams[2];      // stream names: default, alternative (flag 0x2)
    std::string formUrls[2];     // form POST endpoints: default, alternative
};

const TelemetryDeployment& GetTelemetryDeployment();
void SetTelemetryDeployment(TelemetryDeployment deployment);
// Reads ORVAN_TELEMETRY_STREAM_ENDPOINT, ORVAN_TELEMETRY_STREAM_TOKEN,
// ORVAN_TELEMETRY_STREAM[_ALT] and ORVAN_TELEMETRY_FORM_URL[_ALT]; unset
// ones stay empty.
TelemetryDeployment TelemetryDeploymentFromEnvironment();

// One record put into a named stream (KWTAwsKinesis): POST
// <endpoint>/streams/<stream>/records with "X-Partition-Key" and the bearer
// token; 200 "Successfully posted", else the status and the domain.
class TelemetryStreamClient {
public:
    static int32_t postData(const TelemetryBytes& data, const std::string& stream, const std::string& partitionKey,
                            TelemetryNetworkResponseDelegate* delegate, int64_t behaviour,
                            const TelemetryDeliveryQueue& queue = nullptr);
    static bool cancelRequest(int32_t id);
    static TelemetryRequestTable& requestTable();
};
