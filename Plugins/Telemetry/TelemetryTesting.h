#pragma once

// Puts the SDK back to its state at process start (tests): no session, no
// registration, no custom keys, no channels, last error 0.
void ResetTelemetryForTesting();
