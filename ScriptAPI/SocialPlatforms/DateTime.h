#pragma once
#include <string>

#include "Platform/ScriptRuntime/Collections.h"

namespace OrvanEngine::SocialPlatforms {

// What the social objects need of the runtime's date-time.

// 1970-01-01 00:00:00 (unspecified) plus the seconds, through milliseconds.
System::DateTime DateFromUnixSeconds(double seconds);
// The local time now by the runtime's clock (local time is UTC on this runtime).
System::DateTime DateNow();
// "yyyy-MM-dd HH:mm:ss".
std::string DateText(const System::DateTime& date);

}  // namespace OrvanEngine::SocialPlatforms
