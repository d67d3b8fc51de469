#include "Platform/ScriptRuntime/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"

namespace System {

namespace {

[[noreturn]] void Overflow(const char* text) { throw sr::Error<OverflowException>(text); }

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";

TimeSpan FromTotalMilliseconds(int64_t totalMilliseconds) {
    // 922337203685477 ms is the longest duration ticks can count.
    constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::kTicksPerMillisecond;
    if (totalMilliseconds > kMaxMilliseconds || totalMilliseconds < -kMaxMilliseconds)
        throw sr::Error<ArgumentOutOfRangeException>(kTooLong);
    return TimeSpan(totalMilliseconds * TimeSpan::kTicksPerMillisecond);
}

// value * scale milliseconds, rounded half away from zero.
TimeSpan Interval(double value, double scale) {
    if (std::isnan(value)) throw sr::Error<ArgumentException>("TimeSpan does not accept floating point Not-a-Number values.");
    const double milliseconds = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = double(INT64_MAX / TimeSpan::kTicksPerMillisecond);
    if (!(milliseconds <= kLimit && milliseconds >= -kLimit)) Overflow(kTooLong);
    return TimeSpan(int64_t(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : ticks(FromTotalMilliseconds(((int64_t(days) * 3600 * 24 + int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) *
                                1000 +
                            milliseconds))
                .ticks) {}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86400000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3600000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks, other.ticks, &sum)) Overflow(kTooLong);
    return TimeSpan(sum);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference)) Overflow(kTooLong);
    return TimeSpan(difference);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks == INT64_MIN) Overflow("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks == INT64_MIN) Overflow("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks < 0 ? -ticks : ticks);
}

sr::Ref<String> TimeSpan::ToString() const {
    // The magnitude as unsigned, so that MinValue prints too.
    const uint64_t magnitude = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
    const uint64_t days = magnitude / uint64_t(kTicksPerDay);
    const uint64_t time = magnitude % uint64_t(kTicksPerDay);
    std::string text = ticks < 0 ? "-" : "";
    if (days) text += std::to_string(days) + ".";
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", unsigned(time / kTicksPerHour),
                  unsigned(time / kTicksPerMinute % 60), unsigned(time / kTicksPerSecond % 60));
    text += clock;
    if (const uint64_t fraction = time % kTicksPerSecond) {
        std::snprintf(clock, sizeof clock, ".%07u", unsigned(fraction));
        text += clock;
    }
    return String::FromUtf8(text);
}

}  // namespace System
