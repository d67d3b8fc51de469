#pragma once

#include <cstdint>

// The C entry points of the native plug-ins, the one plug-in header the
// game's bindings include. Texts cross as NUL-terminated UTF-8 borrowed for
// the call; a returned text is a malloc copy the caller frees with free();
// booleans are 32-bit 0 or 1. A null text is taken as the empty text. Main
// thread; later answers arrive as messages to named scene objects.
extern "C" {

// Plug-in settings.
void pluginSetConfigValue(const char* key, const char* value);
void pluginsReservedHook(const char* first, const char* second);

// The analytics relay.
void analyticsStart();
int32_t analyticsIdentity(int32_t value);
void analyticsAddParameter(const char* key, const char* value);
void analyticsLogEvent(const char* name);
void analyticsLogEventWithParameters(const char* name);
void analyticsStoreParameterSet(const char* name);
int32_t analyticsSetCustomKey(const char* key, const char* value);
char* analyticsGetEmptyString();
void attributionStartTracking();
void attributionTrackEvent(const char* name, const char* value);
void analyticsSetUserAttribute(const char* name, const char* value, int32_t kind);
void analyticsReservedPair(const char* first, const char* second);
void analyticsReservedSingle(const char* text);
// The relay's gate over every analytics back-end: shut (1) at start; 0 opens
// it, and an analyticsStart that waited runs then.
void analyticsSetBlocked(int32_t blocked);
}
