// Placeholder: the full dispatch (hooks, listeners, output callback, re-entry
// guard) replaces this file.
#include "Runtime/Core/Logging/LogMessage.h"

#include <cstdio>

void LogMessage(const char* message, int errorNum, const char* file, int line, int, int, int) {
    if (errorNum)
        std::printf("%s\n \n(Error: %i Filename: %s Line: %i)\n\n", message, errorNum, file, line);
    else
        std::printf("%s\n \n(Filename: %s Line: %i)\n\n", message, file, line);
    std::fflush(stdout);
}

void ConsolePrintf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    std::fflush(stdout);
}
