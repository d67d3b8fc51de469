#include "ScriptAPI/SocialPlatforms/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace System {

DateTime DateTime::FromUnixSeconds(double seconds) {
    const double milliseconds = std::round(seconds * 1000.0);
    return DateTime{kUnixEpochTicks + int64_t(milliseconds) * kTicksPerMillisecond, 0};
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    const std::time_t t = std::time_t(ms / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{kUnixEpochTicks + (ms + int64_t(local.tm_gmtoff) * 1000) * kTicksPerMillisecond, 2};
}

std::string DateTime::ToString() const {
    // Days since 0001-01-01 to a civil date (proleptic Gregorian).
    int64_t seconds = ticks / 10000000;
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

}  // namespace System
