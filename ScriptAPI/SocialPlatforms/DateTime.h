#pragma once
#include <cstdint>
#include <string>

namespace System {

// The least of the runtime's date-time the social objects need: ticks of
// 100 ns since 0001-01-01 00:00:00 and a kind (0 unspecified, 1 UTC,
// 2 local).
struct DateTime {
    int64_t ticks = 0;
    int32_t kind = 0;

    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;  // 1970-01-01

    static DateTime MinValue() { return DateTime{}; }
    // 1970-01-01 00:00:00 (unspecified) plus the seconds, through
    // milliseconds.
    static DateTime FromUnixSeconds(double seconds);
    static DateTime Now();
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    bool operator==(const DateTime&) const = default;
};

}  // namespace System
