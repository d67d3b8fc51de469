#pragma once
#include <cstddef>

#include "Runtime/Core/Misc/EngineString.h"

// The SHA-1 digest of the bytes as 40 lower-case hexadecimal digits.
EngineString Sha1Hex(const void* bytes, size_t length);
