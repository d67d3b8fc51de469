#include "ScriptAPI/SocialPlatforms/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace OrvanEngine::SocialPlatforms {

namespace {
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kUnixEpochTicks = 621355968000000000;  // 1970-01-01
}  // namespace

System::DateTime DateFromUnixSeconds(double seconds) {
    const double milliseconds = std::round(seconds * 1000.0);
    return System::DateTime(kUnixEpochTicks + int64_t(milliseconds) * kTicksPerMillisecond);
}

System::DateTime DateNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    const std::time_t t = std::time_t(ms / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return System::DateTime(kUnixEpochTicks + (ms + int64_t(local.tm_gmtoff) * 1000) * kTicksPerMillisecond,
                            System::DateTimeKind::Local);
}

std::string DateText(const System::DateTime& date) {
    // Days since 0001-01-01 to a civil date (proleptic Gregorian).
    int64_t seconds = date.ticks / 10000000;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    int64_t z = days + 719468 - 719162;  // shift to 1970-based civil algorithm
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    if (m <= 2) ++y;
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m,
                  (long long)d, (long long)(rest / 3600), (long long)(rest / 60 % 60), (long long)(rest % 60));
    return text;
}

}  // namespace OrvanEngine::SocialPlatforms
