#pragma once
#include <string_view>

#include "Runtime/Core/Misc/EngineString.h"

// The URL as it may appear in console lines and error texts: without the
// user-info part ("user:password@") and without the query and fragment.
EngineString RedactURL(std::string_view url);
