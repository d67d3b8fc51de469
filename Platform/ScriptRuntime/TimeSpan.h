#pragma once
#include <compare>
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace System {

// A signed duration in 100-nanosecond ticks.
struct TimeSpan {
    SR_STRUCT_IN("System", TimeSpan);

public:
    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kTicksPerMinute = 600000000;
    static constexpr int64_t kTicksPerHour = 36000000000;
    static constexpr int64_t kTicksPerDay = 864000000000;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
    // ArgumentOutOfRangeException when the parts add up beyond MaxValue or
    // MinValue.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // Rounded to the nearest millisecond; ArgumentException for NaN,
    // OverflowException beyond MaxValue or MinValue.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t value) { return TimeSpan(value); }

    int64_t get_Ticks() const { return ticks; }
    // The parts carry the duration's sign: -1.5 h has Hours -1, Minutes -30.
    int32_t get_Days() const { return int32_t(ticks / kTicksPerDay); }
    int32_t get_Hours() const { return int32_t(ticks / kTicksPerHour % 24); }
    int32_t get_Minutes() const { return int32_t(ticks / kTicksPerMinute % 60); }
    int32_t get_Seconds() const { return int32_t(ticks / kTicksPerSecond % 60); }
    int32_t get_Milliseconds() const { return int32_t(ticks / kTicksPerMillisecond % 1000); }
    double get_TotalDays() const { return double(ticks) / double(kTicksPerDay); }
    double get_TotalHours() const { return double(ticks) / double(kTicksPerHour); }
    double get_TotalMinutes() const { return double(ticks) / double(kTicksPerMinute); }
    double get_TotalSeconds() const { return double(ticks) / double(kTicksPerSecond); }
    double get_TotalMilliseconds() const { return double(ticks) / double(kTicksPerMillisecond); }

    // OverflowException when the result leaves the range (Negate and
    // Duration of MinValue too).
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;
    int32_t CompareTo(TimeSpan other) const { return ticks < other.ticks ? -1 : ticks > other.ticks ? 1 : 0; }
    static int32_t Compare(TimeSpan a, TimeSpan b) { return a.CompareTo(b); }
    bool Equals(TimeSpan other) const { return ticks == other.ticks; }

    // "[-][d.]hh:mm:ss[.fffffff]": days only when there are any, the
    // fraction only when it is not zero.
    sr::Ref<String> ToString() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) { return a.ticks <=> b.ticks; }
};

}  // namespace System
