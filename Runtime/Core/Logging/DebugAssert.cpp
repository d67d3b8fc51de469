#include "Runtime/Core/Logging/DebugAssert.h"

#include <cstdio>
#include <cstdlib>

#include "Runtime/Core/Logging/LogMessage.h"

void DebugAssertFailed(const char* condition, const char* file, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failed: %s", condition);
    LogMessage(text, 0, file, line, kLogError, 0, 0);
    std::abort();
}
