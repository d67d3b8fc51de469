#pragma once
#include "Runtime/Core/Misc/EngineString.h"

// A copy with the ASCII letters A to Z lowered; every other byte unchanged.
EngineString ToLowerASCII(const char* text);
