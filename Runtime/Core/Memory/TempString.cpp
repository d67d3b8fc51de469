#include "Runtime/Core/Memory/TempString.h"

#include <cstdarg>
#include <cstdio>

TempString FormatTempString(const char* format, ...) {
    constexpr size_t kBufferSize = 10240;
    char buffer[kBufferSize];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buffer, kBufferSize, format, ap);
    va_end(ap);
    if (n < 0) return TempString();
    return TempString(buffer, size_t(n) < kBufferSize ? size_t(n) : kBufferSize - 1);
}
