#pragma once
#include <cstdarg>
#include <functional>
#include <string>

namespace host {

// The platform log: one line to standard error per call (a trailing line
// feed of the text is not doubled). Safe from any thread; lines never
// interleave.
void HostLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void HostLogv(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Tests catch the lines instead of standard error; an empty sink restores it.
void SetHostLogSink(std::function<void(const std::string& line)> sink);

// The platform's assertion handler for programming errors of the shell: it
// reports and returns, execution goes on.
struct AssertionFailure {
    std::string method;
    const void* object = nullptr;
    std::string file;
    int line = 0;
    std::string text;
};

// The default handler writes "*** Assertion failure in METHOD, FILE:LINE: TEXT"
// to the platform log. Replaceable (an empty function restores the default).
void SetAssertionHandler(std::function<void(const AssertionFailure&)> handler);
void HandleAssertionFailure(const char* method, const void* object, const char* file, int line,
                            const char* text);

}  // namespace host
