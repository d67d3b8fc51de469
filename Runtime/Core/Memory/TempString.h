#pragma once
#include <string>

#include "Runtime/Core/Memory/STLAllocator.h"

// TempString (declared with the manager): storage under label 79
// "TempAlloc", i.e. the calling thread's temporary stack, or the default
// allocator on a thread without one. Keep them short-lived.

// printf-style text formatted into a 10240-byte buffer (longer output is cut
// there) and copied into a temporary string.
TempString FormatTempString(const char* format, ...) __attribute__((format(printf, 1, 2)));
