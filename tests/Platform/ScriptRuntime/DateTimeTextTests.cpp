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

}  // namespace
