#include "Plugins/Telemetry/TelemetryTesting.h"

#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryMetrics.h"
#include "Plugins/Telemetry/TelemetryStreamClient.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetrySession.h"

void ResetTelemetryForTesting() {
    TelemetryMetrics::shutdown();
    SetTelemetryDeployment({});
    TelemetrySession::clearInterestedObjects();
    TelemetryRegistration::clearRegistrationProperties();
    TelemetryEvent::clearCustomEventData();
    ResetTelemetryLoggingForTesting();
    TelemetryError::setLastError(kTelemetryErrorNone);
}
