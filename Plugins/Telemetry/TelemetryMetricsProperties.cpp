#include "Plugins/Telemetry/TelemetryMetricsProperties.h"

#include "Plugins/Telemetry/TelemetryStreamClient.h"

std::string TelemetryMetricsProperties::getServerAddress() {
    if (s_Flags & kTelemetryFlagNullStream) return "no.such.stream";
    bool alternative = (s_Flags & kTelemetryFlagAltDestination) != 0;
    return getAwsSupport() ? awsDestination(alternative) : legacyDestination(alternative);
}

std::string TelemetryMetricsProperties::awsDestination(bool alternative) {
    return GetTelemetryDeployment().streams[alternative ? 1 : 0];
}

std::string TelemetryMetricsProperties::legacyDestination(bool alternative) {
    return GetTelemetryDeployment().formUrls[alternative ? 1 : 0];
}
