#pragma once
#include <compare>
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/TimeSpan.h"

namespace System::Globalization {
class CultureInfo;
}

namespace System {

SR_ENUM_CLASS(DateTimeKind, int32_t, "System", Unspecified = 0, Utc = 1, Local = 2);
SR_ENUM_CLASS(DayOfWeek, int32_t, "System", Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4,
              Friday = 5, Saturday = 6);

// An instant as 100-nanosecond ticks since 0001-01-01 (proleptic
// Gregorian) with its kind. Now and UtcNow come from the runtime's clock
// (Clock.h), which the host can fix. The local time zone is UTC on this
// runtime (the player runs in UTC): local and universal times of one
// instant have the same ticks and differ in kind only.
struct DateTime {
    SR_STRUCT_IN("System", DateTime);

public:
    static constexpr int64_t kMaxTicks = 3155378975999999999;
    // 1970-01-01 00:00.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    DateTime() = default;
    // ArgumentOutOfRangeException outside 0 .. kMaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // ArgumentOutOfRangeException for a date or time that does not exist
    // (February 30, hour 24, year 0).
    DateTime(int32_t year, int32_t month, int32_t day);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime get_Now();
    static DateTime get_UtcNow();
    // Midnight of the local date now.
    static DateTime get_Today();
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    // ArgumentOutOfRangeException for a month outside 1..12 or a year
    // outside 1..9999.
    static int32_t DaysInMonth(int32_t year, int32_t month);
    static bool IsLeapYear(int32_t year);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks, kind); }

    int64_t get_Ticks() const { return ticks; }
    DateTimeKind get_Kind() const { return kind; }
    // Local and unspecified times become universal, universal ones local.
    DateTime ToUniversalTime() const { return DateTime(ticks, DateTimeKind::Utc); }
    DateTime ToLocalTime() const { return DateTime(ticks, DateTimeKind::Local); }

    // The calendar parts (proleptic Gregorian).
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    int32_t get_Hour() const { return int32_t(ticks / TimeSpan::kTicksPerHour % 24); }
    int32_t get_Minute() const { return int32_t(ticks / TimeSpan::kTicksPerMinute % 60); }
    int32_t get_Second() const { return int32_t(ticks / TimeSpan::kTicksPerSecond % 60); }
    int32_t get_Millisecond() const { return int32_t(ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    DayOfWeek get_DayOfWeek() const { return DayOfWeek((ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    // 1 for January 1.
    int32_t get_DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime get_Date() const { return DateTime(ticks - ticks % TimeSpan::kTicksPerDay, kind); }
    TimeSpan get_TimeOfDay() const { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }

    // The kind stays. ArgumentOutOfRangeException when the result leaves
    // MinValue .. MaxValue. The fractional forms round to the nearest
    // millisecond.
    DateTime Add(TimeSpan value) const { return AddTicks(value.ticks); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is kept, or the month's last day where it has fewer (January
    // 31 plus one month is February 28 or 29).
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks - other.ticks); }

    // By ticks alone, whatever the kinds.
    int32_t CompareTo(DateTime other) const { return ticks < other.ticks ? -1 : ticks > other.ticks ? 1 : 0; }
    static int32_t Compare(DateTime a, DateTime b) { return a.CompareTo(b); }
    bool Equals(DateTime other) const { return ticks == other.ticks; }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }

    // The text under a standard format ("d", "D", "t", "T", "f", "F", "g",
    // "G", "s", "u", "o") or a custom one ("yyyy-MM-dd HH:mm:ss") with the
    // culture's patterns (null: the current culture); no format is "G".
    // "K" writes the kind: "Z" universal, "+00:00" local, nothing
    // unspecified. FormatException for a format it cannot read.
    sr::Ref<String> ToString() const;
    sr::Ref<String> ToString(const String* format, const Globalization::CultureInfo* culture = nullptr) const;
    sr::Ref<String> ToString(std::string_view format, const Globalization::CultureInfo* culture = nullptr) const;
    // The date and time that the text writes under the format exactly;
    // FormatException for any other text, ArgumentNullException for null.
    static DateTime ParseExact(const String* text, const String* format, const Globalization::CultureInfo* culture);
    // Text in one of the culture's standard forms (null: the current
    // culture; one- or two-digit numbers alike), a date alone, or the sortable
    // and round-trip forms ("2026-01-01 12:00:00", "2026-01-01T12:00:00.5Z");
    // white space around it is ignored. A time that ends in "Z" or an
    // offset is local. FormatException for any other text,
    // ArgumentNullException for null.
    static DateTime Parse(const String* text, const Globalization::CultureInfo* culture = nullptr);
    // The same without exceptions: false (and MinValue) for text Parse refuses.
    static bool TryParse(const String* text, const Globalization::CultureInfo* culture, DateTime& result);
    static bool TryParse(const String* text, DateTime& result) { return TryParse(text, nullptr, result); }
};

}  // namespace System
