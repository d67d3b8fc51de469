#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "TestSupport.h"

namespace {

using System::DateTime;
using System::Globalization::CultureInfo;

class DateTimeText : public ::testing::Test {
protected:
    void TearDown() override { CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("en-US").get()); }
    static const CultureInfo* Inv() { return CultureInfo::get_InvariantCulture().get(); }
    static const CultureInfo* C(std::string_view name) { return CultureInfo::GetCultureInfo(name).get(); }
    static std::string Text(const DateTime& d, const char* format, const CultureInfo* c) {
        return sr::ToUtf8(d.ToString(sr::Str(format).get(), c).get());
    }
    static DateTime Parse(const char* text, const char* format, const CultureInfo* c) {
        return DateTime::ParseExact(sr::Str(text).get(), sr::Str(format).get(), c);
    }
    const DateTime when{2026, 3, 4, 5, 6, 7, System::DateTimeKind::Unspecified};
};

TEST_F(DateTimeText, CalendarParts) {
    EXPECT_EQ(when.get_Year(), 2026);
    EXPECT_EQ(when.get_Month(), 3);
    EXPECT_EQ(when.get_Day(), 4);
    EXPECT_EQ(when.get_Hour(), 5);
    EXPECT_EQ(when.get_Minute(), 6);
    EXPECT_EQ(when.get_Second(), 7);
    for (auto [y, m, d] : {std::tuple{1, 1, 1}, {2000, 2, 29}, {1900, 12, 31}, {9999, 12, 31}, {2024, 3, 1}}) {
        DateTime t(y, m, d, 0, 0, 0, System::DateTimeKind::Utc);
        EXPECT_EQ(t.get_Year(), y);
        EXPECT_EQ(t.get_Month(), m);
        EXPECT_EQ(t.get_Day(), d);
    }
}

TEST_F(DateTimeText, FormatsCustomAndStandardForms) {
    struct Row {
        const char* format;
        const CultureInfo* culture;
        std::string expected;
    } rows[] = {
        {"MM/dd/yyyy HH:mm:ss", Inv(), "03/04/2026 05:06:07"},
        {"G", Inv(), "03/04/2026 05:06:07"},
        {"", Inv(), "03/04/2026 05:06:07"},
        {"d", Inv(), "03/04/2026"},
        {"s", Inv(), "2026-03-04T05:06:07"},
        {"u", Inv(), "2026-03-04 05:06:07Z"},
        {"dddd, d MMMM yy h:m tt", Inv(), "Wednesday, 4 March 26 5:6 AM"},
        {"'at' HH\\h mm", Inv(), "at 05h 06"},
        {"%d", Inv(), "4"},
        {"MM/dd/yyyy", C("de-DE"), "03.04.2026"},  // "/" is the culture's date separator
        {"d", C("de-DE"), "04.03.2026"},
        {"G", C("en-US"), "3/4/2026 5:06:07 AM"},
        {"MMMM", C("de-DE"), "März"},
    };
    for (const Row& r : rows) EXPECT_EQ(Text(when, r.format, r.culture), r.expected) << r.format;
    EXPECT_EQ(Text(DateTime(when.ticks + 1234567), "ss.fff FFFFFFF", Inv()), "07.123 1234567");
    EXPECT_EQ(Text(DateTime(2026, 3, 4, 17, 0, 0, System::DateTimeKind::Utc), "hh tt", Inv()), "05 PM");
    EXPECT_EQ(sr::ToUtf8(when.ToString().get()), "3/4/2026 5:06:07 AM");  // en-US, the run's culture
    EXPECT_THROW(Text(when, "Q", Inv()), sr::Error<System::FormatException>);
    EXPECT_THROW(Text(when, "'open", Inv()), sr::Error<System::FormatException>);
}

TEST_F(DateTimeText, ParseExactReadsTheSameForms) {
    for (const char* format : {"MM/dd/yyyy HH:mm:ss", "G", "s", "u", "dddd, dd MMMM yyyy hh:mm:ss tt"}) {
        std::string text = Text(when, format, Inv());
        EXPECT_EQ(Parse(text.c_str(), format, Inv()).ticks, when.ticks) << format;
    }
    EXPECT_EQ(Parse("04.03.2026 05:06:07", "G", C("de-DE")).ticks, when.ticks);
    EXPECT_EQ(Parse("3/4/2026 5:06:07 PM", "G", C("en-US")).get_Hour(), 17);
    EXPECT_EQ(Parse("12 am", "hh tt", Inv()).get_Hour(), 0);
    EXPECT_EQ(Parse("4 mar 49", "d MMM yy", Inv()).get_Year(), 2049);
    EXPECT_EQ(Parse("4 mar 50", "d MMM yy", Inv()).get_Year(), 1950);
    EXPECT_EQ(Parse("07.5", "ss.f", Inv()).ticks, 7 * 10000000LL + 5000000LL);
    for (const char* bad : {"03/04/2026 05:06", "3/04/2026 05:06:07", "02/30/2026 05:06:07", "03/04/2026 24:06:07",
                            "03/04/2026 05:06:07 ", "03-04-2026 05:06:07"})
        EXPECT_THROW(Parse(bad, "MM/dd/yyyy HH:mm:ss", Inv()), sr::Error<System::FormatException>) << bad;
    EXPECT_THROW(DateTime::ParseExact(nullptr, sr::Str("G").get(), Inv()), sr::Error<System::ArgumentNullException>);
}

TEST_F(DateTimeText, SortableAndRoundTripFormsWithTheKind) {
    const DateTime utc(when.ticks + 5000000, System::DateTimeKind::Utc);
    EXPECT_EQ(Text(when, "yyyy-MM-dd HH:mm:ss", Inv()), "2026-03-04 05:06:07");
    EXPECT_EQ(Text(when, "yyyy-MM-dd HH:mm:ss", C("de-DE")), "2026-03-04 05:06:07");
    EXPECT_EQ(sr::ToUtf8(when.ToString("yyyy-MM-dd HH:mm:ss", Inv()).get()), "2026-03-04 05:06:07");
    EXPECT_EQ(Text(utc, "o", Inv()), "2026-03-04T05:06:07.5000000Z");
    EXPECT_EQ(Text(DateTime(when.ticks, System::DateTimeKind::Local), "o", Inv()), "2026-03-04T05:06:07.0000000+00:00");
    EXPECT_EQ(Text(when, "o", Inv()), "2026-03-04T05:06:07.0000000");
    EXPECT_EQ(Parse("2026-03-04 05:06:07", "yyyy-MM-dd HH:mm:ss", Inv()).ticks, when.ticks);
    const DateTime back = Parse("2026-03-04T05:06:07.5000000Z", "o", Inv());
    EXPECT_EQ(back.ticks, utc.ticks);
    EXPECT_EQ(back.kind, System::DateTimeKind::Local);  // the local zone is UTC
}

TEST_F(DateTimeText, ParseReadsTheCultureFormsAndTheSortableOnes) {
    struct Row {
        const char* text;
        const CultureInfo* culture;
        DateTime expected;
        System::DateTimeKind kind = System::DateTimeKind::Unspecified;
    } rows[] = {
        {"03/04/2026 05:06:07", Inv(), when},
        {"3/4/2026 5:06:07", Inv(), when},
        {"03/04/2026", Inv(), DateTime(2026, 3, 4)},
        {"2026-03-04 05:06:07", Inv(), when},
        {"  2026-03-04 05:06:07\n", Inv(), when},
        {"2026-03-04", C("fr-FR"), DateTime(2026, 3, 4)},
        {"2026-03-04T05:06:07", Inv(), when},
        {"2026-03-04T05:06:07.25", Inv(), DateTime(when.ticks + 2500000)},
        {"2026-03-04T05:06:07Z", Inv(), when, System::DateTimeKind::Local},
        {"2026-03-04T06:06:07+01:00", Inv(), when, System::DateTimeKind::Local},
        {"2026-03-04 05:06:07Z", Inv(), when, System::DateTimeKind::Local},
        {"3/4/2026 5:06:07 AM", C("en-US"), when},
        {"3/4/2026 5:06 PM", C("en-US"), DateTime(2026, 3, 4, 17, 6, 0)},
        {"3/4/2026", C("en-US"), DateTime(2026, 3, 4)},
        {"04.03.2026 05:06:07", C("de-DE"), when},
        {"4.3.2026", C("de-DE"), DateTime(2026, 3, 4)},
        {"04/03/2026 05:06:07", C("fr-FR"), when},
        {"04/03/2026 05:06", C("fr-FR"), DateTime(2026, 3, 4, 5, 6, 0)},
    };
    for (const Row& r : rows) {
        const DateTime parsed = DateTime::Parse(sr::Str(r.text).get(), r.culture);
        EXPECT_EQ(parsed.ticks, r.expected.ticks) << r.text;
        EXPECT_EQ(parsed.kind, r.kind) << r.text;
    }
    // Without a culture, the current one.
    CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("de-DE").get());
    EXPECT_EQ(DateTime::Parse(sr::Str("04.03.2026").get()).ticks, DateTime(2026, 3, 4).ticks);

    for (const char* bad : {"", "   ", "hello", "2026-13-01", "2026-02-30 00:00:00", "03/04/2026 25:00:00",
                            "2026-03-04T05:06:07+15:00", "13/13/2026", "2026-03-04 05:06:07 trailing"}) {
        EXPECT_THROW(DateTime::Parse(sr::Str(bad).get(), Inv()), sr::Error<System::FormatException>) << bad;
        DateTime result(when.ticks);
        EXPECT_FALSE(DateTime::TryParse(sr::Str(bad).get(), Inv(), result)) << bad;
        EXPECT_EQ(result.ticks, 0) << bad;
    }
    DateTime result;
    EXPECT_TRUE(DateTime::TryParse(sr::Str("2026-03-04 05:06:07").get(), result));
    EXPECT_EQ(result.ticks, when.ticks);
    EXPECT_FALSE(DateTime::TryParse(nullptr, result));
    EXPECT_THROW(DateTime::Parse(nullptr), sr::Error<System::ArgumentNullException>);
}

}  // namespace
