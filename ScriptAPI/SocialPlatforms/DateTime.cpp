#include "ScriptAPI/SocialPlatforms/DateTime.h"

#include <cmath>

#include "Platform/ScriptRuntime/CultureInfo.h"

namespace OrvanEngine::SocialPlatforms {

namespace {
constexpr int64_t kTicksPerMillisecond = 10000;
}  // namespace

System::DateTime DateFromUnixSeconds(double seconds) {
    const double milliseconds = std::round(seconds * 1000.0);
    return System::DateTime(System::DateTime::kUnixEpochTicks + int64_t(milliseconds) * kTicksPerMillisecond);
}

System::DateTime DateNow() { return System::DateTime::get_Now(); }

std::string DateText(const System::DateTime& date) {
    return date.ToString("yyyy-MM-dd HH:mm:ss", System::Globalization::CultureInfo::get_InvariantCulture().get())
        ->ToUtf8();
}

}  // namespace OrvanEngine::SocialPlatforms
