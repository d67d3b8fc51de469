#include "Plugins/Telemetry/TelemetryLogging.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Platform/Host/HostLog.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryPath.h"

namespace {

bool s_LoggingOn = true;
// Channels are never taken out: callers keep their pointers.
std::vector<std::unique_ptr<TelemetryDebugChannel>> s_Channels;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool CheckChannel(const TelemetryDebugChannel* channel) {
    TelemetryError::setLastError(kTelemetryErrorNone);
    if (channel) return true;
    TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
    return false;
}

}  // namespace

void TelemetryLogging::setLoggingState(bool on) { s_LoggingOn = on; }
bool TelemetryLogging::loggingState() { return s_LoggingOn; }

TelemetryDebugChannel* TelemetryLogging::createLogChannel(const std::string& name, bool enabled, bool withFile) {
    TelemetryError::setLastError(kTelemetryErrorNone);
    if (name.empty()) {
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return nullptr;
    }
    std::string lower = Lower(name);
    TelemetryDebugChannel* channel = nullptr;
    for (auto& c : s_Channels)
        if (c->channelName == lower) channel = c.get();
    if (!channel) {
        s_Channels.push_back(std::make_unique<TelemetryDebugChannel>());
        channel = s_Channels.back().get();
    }
    int64_t state = kTelemetryChannelStateOpen;
    if (enabled) state |= kTelemetryChannelStateEnabled;
    if (withFile) state |= kTelemetryChannelStateHasFile;
    channel->channelState = state;
    channel->channelName = lower;
    return channel;
}

void TelemetryLogging::enableLogChannel(TelemetryDebugChannel* channel, bool enabled) {
    if (!CheckChannel(channel)) return;
    if (enabled)
        channel->channelState |= kTelemetryChannelStateEnabled;
    else
        channel->channelState &= ~int64_t(kTelemetryChannelStateEnabled);
}

bool TelemetryLogging::isChannelEnabled(const TelemetryDebugChannel* channel) {
    if (!CheckChannel(channel)) return false;
    const int64_t need = kTelemetryChannelStateOpen | kTelemetryChannelStateEnabled;
    return s_LoggingOn && (channel->channelState & need) == need;
}

void TelemetryLogging::closeLogChannel(TelemetryDebugChannel* channel, bool deleteFile) {
    if (!CheckChannel(channel)) return;
    if (channel->fileHandle) std::fclose(channel->fileHandle);
    channel->fileHandle = nullptr;
    if (deleteFile) {
        std::error_code ec;
        std::filesystem::remove(getChannelFileName(channel), ec);
        TelemetryError::setLastError(kTelemetryErrorNone);
    }
    channel->channelState = 0;
}

std::string TelemetryLogging::getChannelFileName(const TelemetryDebugChannel* channel) {
    if (!CheckChannel(channel)) return std::string();
    return TelemetryPath::persistentSavePathForComponent(channel->channelName) + "/" + channel->channelName + ".log";
}

std::FILE* TelemetryLogging::createOrFindChannelHandle(TelemetryDebugChannel* channel) {
    if (!CheckChannel(channel) || !(channel->channelState & kTelemetryChannelStateHasFile)) return nullptr;
    if (channel->fileHandle) return channel->fileHandle;
    std::string path = getChannelFileName(channel);
    if (path.empty()) return nullptr;
    channel->fileHandle = std::fopen(path.c_str(), "ab");  // appends: logs accumulate across runs
    return channel->fileHandle;
}

void TelemetryLogging::write(TelemetryDebugChannel* channel, const std::string& text) {
    std::FILE* file = createOrFindChannelHandle(channel);
    std::string line = channel->channelName + ": " + text;
    host::HostLog("%s", line.c_str());
    if (file) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
}

std::string TelemetryFormat(const char* format, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        const char* q = p + 1;
        while (*q == 'l' || *q == '0' || *q == '.') ++q;
        if (*q == '@' || *q == 's' || *q == 'd' || *q == 'u' || *q == 'f') {
            if (next < args.size()) out += args[next++];
            p = q;
        } else {
            out += *p;
        }
    }
    return out;
}

void ResetTelemetryLoggingForTesting() {
    for (auto& c : s_Channels)
        if (c->fileHandle) std::fclose(c->fileHandle);
    s_Channels.clear();
    s_LoggingOn = true;
}
