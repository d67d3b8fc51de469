#include <gtest/gtest.h>

#include <cmath>

#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "TestSupport.h"

namespace datetime_tests {

using System::DateTime;
using System::DateTimeKind;
using System::DayOfWeek;
using System::TimeSpan;
using OutOfRange = sr::Error<System::ArgumentOutOfRangeException>;

// 2026-01-01 12:00:00 UTC.
constexpr int64_t kNoonTicks = 639028656000000000;
int64_t Noon() { return kNoonTicks; }

TEST(DateTime, NowUtcNowAndTodayReadTheRuntimeClock) {
    sr::SetUtcNowSource(&Noon);
    const DateTime now = DateTime::get_Now(), utc = DateTime::get_UtcNow(), today = DateTime::get_Today();
    EXPECT_EQ(now.ticks, kNoonTicks);
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    EXPECT_EQ(utc.ticks, kNoonTicks);
    EXPECT_EQ(utc.kind, DateTimeKind::Utc);
    EXPECT_EQ(today.ticks, DateTime(2026, 1, 1).ticks);
    EXPECT_EQ(today.kind, DateTimeKind::Local);
    sr::SetUtcNowSource(nullptr);
    // The system clock again: some time after the year this was written.
    EXPECT_GE(DateTime::get_UtcNow().get_Year(), 2025);
}

TEST(DateTime, PartsOfKnownDates) {
    struct Row {
        DateTime date;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    } rows[] = {
        {DateTime(2026, 1, 1, 12, 0, 0), DayOfWeek::Thursday, 1},
        {DateTime(2024, 12, 31), DayOfWeek::Tuesday, 366},
        {DateTime(2023, 12, 31), DayOfWeek::Sunday, 365},
        {DateTime(1, 1, 1), DayOfWeek::Monday, 1},
        {DateTime::MaxValue(), DayOfWeek::Friday, 365},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.date.get_DayOfWeek(), r.dayOfWeek) << r.date.ticks;
        EXPECT_EQ(r.date.get_DayOfYear(), r.dayOfYear) << r.date.ticks;
    }
    const DateTime noon(2026, 1, 1, 12, 0, 0, 250, DateTimeKind::Utc);
    EXPECT_EQ(noon.get_Ticks(), kNoonTicks + 2500000);
    EXPECT_EQ(noon.get_Millisecond(), 250);
    EXPECT_EQ(noon.get_Date().ticks, DateTime(2026, 1, 1).ticks);
    EXPECT_EQ(noon.get_Date().kind, DateTimeKind::Utc);
    EXPECT_EQ(noon.get_TimeOfDay(), TimeSpan(0, 12, 0, 0, 250));
    EXPECT_EQ(DateTime::MinValue().ticks, 0);
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.get_Year(), 9999);
    EXPECT_EQ(max.get_Second(), 59);
    EXPECT_EQ(max.get_Millisecond(), 999);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    for (auto [year, leap] : {std::pair{2000, true}, {2024, true}, {1900, false}, {2100, false}, {2023, false},
                              {2400, true}, {1, false}})
        EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
    for (auto [year, month, days] : {std::tuple{2024, 2, 29}, {2100, 2, 28}, {2026, 4, 30}, {2026, 12, 31}})
        EXPECT_EQ(DateTime::DaysInMonth(year, month), days) << year << "-" << month;
    EXPECT_THROW(DateTime::DaysInMonth(2026, 13), OutOfRange);
    EXPECT_THROW(DateTime::DaysInMonth(2026, 0), OutOfRange);
    EXPECT_THROW(DateTime::IsLeapYear(0), OutOfRange);
    EXPECT_THROW(DateTime::IsLeapYear(10000), OutOfRange);
}

TEST(DateTime, DatesAndTimesThatDoNotExistAreRefused) {
    // February 30 and hour 24 do not roll over into the next month or day.
    EXPECT_THROW(DateTime(2026, 2, 29), OutOfRange);
    EXPECT_THROW(DateTime(2100, 2, 29), OutOfRange);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), OutOfRange);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 60, 0), OutOfRange);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, -1), OutOfRange);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 0, 1000), OutOfRange);
    EXPECT_THROW(DateTime(0, 1, 1), OutOfRange);
    EXPECT_THROW(DateTime(int64_t(-1)), OutOfRange);
}

TEST(DateTime, Arithmetic) {
    const DateTime start(2026, 1, 31, 12, 0, 0, DateTimeKind::Utc);
    struct Row {
        DateTime result;
        DateTime expected;
    } rows[] = {
        {start.AddDays(1.5), DateTime(2026, 2, 2, 0, 0, 0)},
        {start.AddHours(-13), DateTime(2026, 1, 30, 23, 0, 0)},
        {start.AddMinutes(90), DateTime(2026, 1, 31, 13, 30, 0)},
        {start.AddSeconds(0.0004), start},  // rounded to whole milliseconds
        {start.AddSeconds(0.0005), DateTime(2026, 1, 31, 12, 0, 0, 1)},
        {start.AddMilliseconds(-0.5), DateTime(2026, 1, 31, 11, 59, 59, 999)},
        {start.AddTicks(1), DateTime(start.ticks + 1)},
        {start.AddMonths(1), DateTime(2026, 2, 28, 12, 0, 0)},
        {DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29)},
        {start.AddMonths(-13), DateTime(2024, 12, 31, 12, 0, 0)},
        {DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {start + TimeSpan::FromHours(36), DateTime(2026, 2, 2, 0, 0, 0)},
        {start - TimeSpan::FromDays(31), DateTime(2025, 12, 31, 12, 0, 0)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.result.ticks, r.expected.ticks) << r.expected.ticks;
    EXPECT_EQ(start.AddDays(1).kind, DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2026, 3, 1) - DateTime(2026, 2, 1), TimeSpan::FromDays(28));
    EXPECT_EQ((DateTime(2026, 1, 1) - DateTime(2026, 1, 2)).get_TotalHours(), -24.0);

    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), OutOfRange);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), OutOfRange);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), OutOfRange);
    EXPECT_THROW(DateTime::MaxValue().AddMonths(1), OutOfRange);
    EXPECT_THROW(start.AddDays(1e20), OutOfRange);
    EXPECT_THROW(start.AddYears(10001), OutOfRange);
}

TEST(DateTime, ComparisonGoesByTicksAndKindsConvert) {
    const DateTime local(kNoonTicks, DateTimeKind::Local), utc(kNoonTicks, DateTimeKind::Utc);
    EXPECT_TRUE(local == utc);
    EXPECT_TRUE(local < local.AddTicks(1));
    EXPECT_EQ(DateTime::Compare(local.AddTicks(1), utc), 1);
    EXPECT_EQ(local.CompareTo(utc), 0);
    EXPECT_EQ(utc.CompareTo(utc.AddTicks(1)), -1);
    // The local zone is UTC: conversions change the kind, never the time.
    EXPECT_EQ(local.ToUniversalTime().kind, DateTimeKind::Utc);
    EXPECT_EQ(local.ToUniversalTime().ticks, kNoonTicks);
    EXPECT_EQ(utc.ToLocalTime().kind, DateTimeKind::Local);
    EXPECT_EQ(DateTime(kNoonTicks).ToLocalTime().ticks, kNoonTicks);
    EXPECT_EQ(DateTime::SpecifyKind(local, DateTimeKind::Unspecified).kind, DateTimeKind::Unspecified);
}

TEST(TimeSpan, FromPartsTotalsAndArithmetic) {
    const TimeSpan t = TimeSpan::FromHours(-1.5);
    EXPECT_EQ(t.get_Hours(), -1);
    EXPECT_EQ(t.get_Minutes(), -30);
    EXPECT_EQ(t.get_TotalMinutes(), -90.0);
    const TimeSpan d(1, 2, 3, 4, 5);
    EXPECT_EQ(d.get_Days(), 1);
    EXPECT_EQ(d.get_Hours(), 2);
    EXPECT_EQ(d.get_Minutes(), 3);
    EXPECT_EQ(d.get_Seconds(), 4);
    EXPECT_EQ(d.get_Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(d.get_TotalSeconds(), 93784.005);
    EXPECT_EQ(TimeSpan(1, 2, 3).ticks, 37230000000);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks, 15000000);
    EXPECT_EQ(TimeSpan::FromMinutes(2).ticks, 1200000000);
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan::FromHours(12));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).ticks, 10000);  // whole milliseconds, half away from zero
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).ticks, -10000);
    EXPECT_EQ(TimeSpan::FromTicks(7).ticks, 7);
    EXPECT_EQ(d + t - d, t);
    EXPECT_EQ(-t, TimeSpan::FromMinutes(90));
    EXPECT_EQ(t.Duration(), TimeSpan::FromMinutes(90));
    EXPECT_TRUE(t < TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::Compare(d, t), 1);

    using Overflow = sr::Error<System::OverflowException>;
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), Overflow);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), Overflow);
    EXPECT_THROW(TimeSpan::MinValue().Negate(), Overflow);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), Overflow);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), Overflow);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), sr::Error<System::ArgumentException>);
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0, 0), OutOfRange);
}

TEST(TimeSpan, TextForm) {
    struct Row {
        TimeSpan span;
        const char* text;
    } rows[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromDays(1.5), "1.12:00:00"},
        {TimeSpan::FromMinutes(-90), "-01:30:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(0, 23, 59, 59, 500), "23:59:59.5000000"},
        {TimeSpan(-TimeSpan::kTicksPerDay * 2 - 1), "-2.00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Row& r : rows) EXPECT_EQ(sr::ToUtf8(r.span.ToString().get()), r.text);
}

}  // namespace datetime_tests
