// System::DateTime: the calendar, the clock and the arithmetic. The text
// forms are in DateTimeFormat.cpp.
#include "Platform/ScriptRuntime/DateTime.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace System {

namespace {

constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int kBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

[[noreturn]] void OutOfRange(const char* text) { throw sr::Error<ArgumentOutOfRangeException>(text); }

bool Leap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int64_t year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kLengths[month - 1] + (month == 2 && Leap(year) ? 1 : 0);
}

struct Civil {
    int year, month, day, dayOfYear;
};

// The proleptic Gregorian date of a day count from 0001-01-01.
Civil FromDays(int64_t days) {
    int64_t y400 = days / kDaysPer400Years, rest = days % kDaysPer400Years;
    int64_t y100 = rest / kDaysPer100Years;
    if (y100 == 4) y100 = 3;
    rest -= y100 * kDaysPer100Years;
    int64_t y4 = rest / kDaysPer4Years;
    rest -= y4 * kDaysPer4Years;
    int64_t y1 = rest / 365;
    if (y1 == 4) y1 = 3;
    rest -= y1 * 365;
    const int year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int dayOfYear = int(rest) + 1;
    int month = 1;
    while (rest >= MonthLength(year, month)) rest -= MonthLength(year, month++);
    return {year, month, int(rest) + 1, dayOfYear};
}

Civil CivilOf(int64_t ticks) { return FromDays(ticks / TimeSpan::kTicksPerDay); }

// Days from 0001-01-01; ArgumentOutOfRangeException for a date that does
// not exist.
int64_t DaysOf(int32_t year, int32_t month, int32_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthLength(year, month))
        OutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + kBeforeMonth[month - 1] + (Leap(year) && month > 2 ? 1 : 0) + day -
           1;
}

int64_t TicksOf(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        OutOfRange("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        OutOfRange("Valid values are between 0 and 999, inclusive.\nParameter name: millisecond");
    return ((int64_t(hour) * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond +
           int64_t(millisecond) * TimeSpan::kTicksPerMillisecond;
}

}  // namespace

DateTime::DateTime(int64_t t, DateTimeKind k) : ticks(t), kind(k) {
    if (t < 0 || t > kMaxTicks)
        OutOfRange("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.\nParameter name: ticks");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day)
    : ticks(DaysOf(year, month, day) * TimeSpan::kTicksPerDay) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind k)
    : DateTime(year, month, day, hour, minute, second, 0, k) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind k)
    : ticks(DaysOf(year, month, day) * TimeSpan::kTicksPerDay + TicksOf(hour, minute, second, millisecond)),
      kind(k) {}

DateTime DateTime::get_UtcNow() { return DateTime(sr::UtcNowTicks(), DateTimeKind::Utc); }
DateTime DateTime::get_Now() { return get_UtcNow().ToLocalTime(); }
DateTime DateTime::get_Today() { return get_Now().get_Date(); }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (month < 1 || month > 12) OutOfRange("Month must be between one and twelve.\nParameter name: month");
    if (year < 1 || year > 9999) OutOfRange("Year must be between 1 and 9999.\nParameter name: year");
    return MonthLength(year, month);
}

bool DateTime::IsLeapYear(int32_t year) {
    if (year < 1 || year > 9999) OutOfRange("Year must be between 1 and 9999.\nParameter name: year");
    return Leap(year);
}

int32_t DateTime::get_Year() const { return CivilOf(ticks).year; }
int32_t DateTime::get_Month() const { return CivilOf(ticks).month; }
int32_t DateTime::get_Day() const { return CivilOf(ticks).day; }
int32_t DateTime::get_DayOfYear() const { return CivilOf(ticks).dayOfYear; }

DateTime DateTime::AddTicks(int64_t value) const {
    if (value > kMaxTicks - ticks || value < -ticks)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.\nParameter name: value");
    return DateTime(ticks + value, kind);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    if (value.ticks > ticks || value.ticks < ticks - kMaxTicks)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.\nParameter name: value");
    return DateTime(ticks - value.ticks, kind);
}

DateTime DateTime::AddMilliseconds(double value) const {
    // Whole milliseconds, rounded half away from zero.
    constexpr double kMaxMilliseconds = double(kMaxTicks / TimeSpan::kTicksPerMillisecond + 1);
    const double rounded = value + (value >= 0 ? 0.5 : -0.5);
    if (!(rounded > -kMaxMilliseconds && rounded < kMaxMilliseconds))
        OutOfRange("Value to add was out of range.\nParameter name: value");
    return AddTicks(int64_t(rounded) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
DateTime DateTime::AddMinutes(double value) const { return AddMilliseconds(value * 60000.0); }
DateTime DateTime::AddHours(double value) const { return AddMilliseconds(value * 3600000.0); }
DateTime DateTime::AddDays(double value) const { return AddMilliseconds(value * 86400000.0); }

DateTime DateTime::AddMonths(int32_t months) const {
    if (months < -120000 || months > 120000) OutOfRange("Months value must be between +/-120000.\nParameter name: months");
    const Civil date = CivilOf(ticks);
    const int64_t index = int64_t(date.year) * 12 + (date.month - 1) + months;
    const int64_t year = index / 12, month = index % 12 + 1;
    if (year < 1 || year > 9999)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.\nParameter name: months");
    const int day = std::min(date.day, MonthLength(year, int(month)));
    return DateTime(DaysOf(int32_t(year), int32_t(month), day) * TimeSpan::kTicksPerDay + ticks % TimeSpan::kTicksPerDay,
                    kind);
}

DateTime DateTime::AddYears(int32_t years) const {
    if (years < -10000 || years > 10000) OutOfRange("Years value must be between +/-10000.\nParameter name: years");
    return AddMonths(years * 12);
}

}  // namespace System
