#pragma once
#include <string>
#include <string_view>

#include "Runtime/Core/Misc/EngineString.h"

// A copy with 'A'-'Z' turned into 'a'-'z'; every other byte (UTF-8 included)
// is left as it is.
EngineString ToLower(std::string_view text);
void ToLowerInPlace(EngineString& text);
void ToLowerInPlace(std::string& text);
