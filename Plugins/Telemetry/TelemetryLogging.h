#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Named log channels of the telemetry SDK (KWTLogging, KWTDebugChannel):
// lower-case names, each written to the system log and, when asked, appended
// to <support>/KWTDK/<name>/<name>.log. Main thread.

enum TelemetryChannelState : int64_t {
    kTelemetryChannelStateOpen = 1,
    kTelemetryChannelStateEnabled = 2,
    kTelemetryChannelStateHasFile = 4,
};

struct TelemetryDebugChannel {
    std::FILE* fileHandle = nullptr;  // open at its end, or null
    int64_t channelState = 0;
    std::string channelName;
};

class TelemetryLogging {
public:
    static void setLoggingState(bool on);
    static bool loggingState();
    // Null (last error 1) for an empty name. A channel of the same name
    // (any case) is reused; its open file stays open.
    static TelemetryDebugChannel* createLogChannel(const std::string& name, bool enabled, bool withFile = false);
    static void enableLogChannel(TelemetryDebugChannel* channel, bool enabled);
    static bool isChannelEnabled(const TelemetryDebugChannel* channel);
    static void closeLogChannel(TelemetryDebugChannel* channel, bool deleteFile = false);
    static std::string getChannelFileName(const TelemetryDebugChannel* channel);
    static std::FILE* createOrFindChannelHandle(TelemetryDebugChannel* channel);
    // The channel's line: "<name>: <text>" to the system log, and the same
    // plus a line feed to its file when it has one.
    static void write(TelemetryDebugChannel* channel, const std::string& text);
};

// The channels' formatter: each "%@", "%s", "%d", "%u", "%lu", "%llu" or
// "%f" of the format takes the next argument's text; "%%" is a percent sign.
// The arguments are data and never read as a format.
std::string TelemetryFormat(const char* format, const std::vector<std::string>& args);

inline std::string TelemetryArgText(const std::string& s) { return s; }
inline std::string TelemetryArgText(const char* s) { return s ? s : "(null)"; }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
std::string TelemetryArgText(T v) {
    return std::to_string(v);
}

// KWTLogToChannel: nothing unless the channel is enabled.
template <class... Args>
void TelemetryLogToChannel(TelemetryDebugChannel* channel, const char* format, const Args&... args) {
    if (!channel || channel->channelName.empty() || !TelemetryLogging::isChannelEnabled(channel)) return;
    TelemetryLogging::write(channel, TelemetryFormat(format, {TelemetryArgText(args)...}));
}

// Forgets every channel (tests): closes their files.
void ResetTelemetryLoggingForTesting();
