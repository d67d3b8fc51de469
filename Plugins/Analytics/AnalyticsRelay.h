#pragma once

#include <string>

#include "Platform/Host/Value.h"

// The native end of the game's analytics: events, parameters, parameter
// sets, custom keys and attribution events to the event-analytics service,
// the telemetry SDK and the attribution service. The relay holds the
// analytics layer's one gate, shut at start: while shut nothing reaches a
// back-end (an analyticsStart waits and runs when the gate opens). Every
// call into the telemetry SDK runs under one process-wide recursive lock.
// The entry points are in Plugins/Include/NativeEntryPoints.h. Main thread.

// One event to both event back-ends; parameters: a dictionary or null.
void relayLogEvent(const std::string& name, const host::Value* parameters);
// Logs and drops every stored parameter set (entering the background).
void analyticsFlushParameterSets();
// The attribution service from the settings (start and each foreground).
void attributionConfigure();
bool AnalyticsGateOpen();

// Back to the state at process start (tests): gate shut, nothing pending.
void ResetAnalyticsRelayForTesting();
