#include "Platform/Host/HostLog.h"

#include <cstdio>
#include <mutex>

namespace host {
namespace {

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::function<void(const AssertionFailure&)>& Handler() {
    static std::function<void(const AssertionFailure&)> handler;
    return handler;
}

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

void HostLogv(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = format ? std::vsnprintf(nullptr, 0, format, copy) : 0;
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    if (!line.empty() && line.back() == '\n') line.pop_back();

    std::lock_guard<std::mutex> lock(LogMutex());
    if (Sink()) {
        Sink()(line);
        return;
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void HostLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    HostLogv(format, args);
    va_end(args);
}

void SetHostLogSink(std::function<void(const std::string& line)> sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    Sink() = std::move(sink);
}

void SetAssertionHandler(std::function<void(const AssertionFailure&)> handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    Handler() = std::move(handler);
}

void HandleAssertionFailure(const char* method, const void* object, const char* file, int line,
                            const char* text) {
    AssertionFailure failure;
    failure.method = method ? method : "";
    failure.object = object;
    failure.file = file ? file : "";
    failure.line = line;
    failure.text = text ? text : "";
    std::function<void(const AssertionFailure&)> handler;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = Handler();
    }
    if (handler) {
        handler(failure);
        return;
    }
    HostLog("*** Assertion failure in %s, %s:%d: %s", failure.method.c_str(), failure.file.c_str(), failure.line,
            failure.text.c_str());
}

}  // namespace host
