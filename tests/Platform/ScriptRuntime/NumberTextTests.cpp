#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/Number.h"
#include "TestSupport.h"

namespace {

using System::Globalization::CultureInfo;
using System::Globalization::NumberStyles;

class NumberText : public ::testing::Test {
protected:
    void TearDown() override { CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("en-US").get()); }
    static const CultureInfo* C(std::string_view name) { return CultureInfo::GetCultureInfo(name).get(); }
    static const CultureInfo* Inv() { return CultureInfo::get_InvariantCulture().get(); }
    static std::string U(const sr::Ref<System::String>& s) { return sr::ToUtf8(s.get()); }
};

TEST_F(NumberText, FormatsWithTheCulturesSymbols) {
    struct Row {
        sr::Ref<System::String> text;
        std::string expected;
    } rows[] = {
        {System::Int32::ToString(1234567, "N0", C("en-US")), "1,234,567"},
        {System::Int32::ToString(1234567, "N0", C("de-DE")), "1.234.567"},
        {System::Double::ToString(-1234.5, "N2", C("de-DE")), "-1.234,50"},
        {System::Double::ToString(1234.5, "F2", C("de-DE")), "1234,50"},
        {System::Single::ToString(1.5f, "G", C("de-DE")), "1,5"},
        {System::Int32::ToString(42, "D5", C("de-DE")), "00042"},
        {System::Int32::ToString(255, "X", C("de-DE")), "FF"},
        {System::Int64::ToString(-9000000000LL, "N0", Inv()), "-9,000,000,000"},
        {System::Single::ToString(1.1f * 3.0f), "3.3"},
        {System::Double::ToString(0.1 + 0.2, "R"), "0.30000000000000004"},
        {System::Boolean::ToString(true), "True"},
        {System::Boolean::ToString(false), "False"},
    };
    for (const Row& r : rows) EXPECT_EQ(U(r.text), r.expected);
    // The invariant culture keeps a point and "," whatever the current culture.
    CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("de-DE").get());
    EXPECT_EQ(U(System::Double::ToString(1234.5)), "1234,5");
    EXPECT_EQ(U(System::Double::ToString(1234.5, "N1", Inv())), "1,234.5");
    EXPECT_EQ(U(System::Double::ToString(1234.5, "", Inv())), "1234.5");
}

TEST_F(NumberText, ParsesIntegers) {
    struct Row {
        const char* text;
        NumberStyles style;
        int64_t expected;
    } rows[] = {
        {"42", NumberStyles::Integer, 42},
        {"  -17\t", NumberStyles::Integer, -17},
        {"+8", NumberStyles::Integer, 8},
        {"-2147483648", NumberStyles::Integer, std::numeric_limits<int32_t>::min()},
        {"1,234", NumberStyles::Number, 1234},
        {"12.000", NumberStyles::Number, 12},
        {"(5)", NumberStyles::Integer | NumberStyles::AllowParentheses, -5},
        {"5-", NumberStyles::Integer | NumberStyles::AllowTrailingSign, -5},
        {"ff", NumberStyles::HexNumber, 255},
        {"FFFFFFFF", NumberStyles::HexNumber, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(System::Int32::Parse(sr::Str(r.text).get(), r.style, Inv()), r.expected) << r.text;
    }
    EXPECT_EQ(System::Int64::Parse(sr::Str("-9223372036854775808").get()), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(System::Int32::Parse(sr::Str("1.234.567").get(), NumberStyles::Number, C("de-DE")), 1234567);

    // Malformed: FormatException; out of range or with decimals: OverflowException.
    for (const char* bad : {"", " ", "1,234", "12a", "- 1", "1.5", "0x10", "++1", "1e3"})
        EXPECT_THROW(System::Int32::Parse(sr::Str(bad).get()), sr::Error<System::FormatException>) << bad;
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_THROW(System::Int32::Parse(sr::Str(big).get()), sr::Error<System::OverflowException>) << big;
    EXPECT_THROW(System::Int32::Parse(sr::Str("1.5").get(), NumberStyles::Number, Inv()),
                 sr::Error<System::OverflowException>);
    EXPECT_THROW(System::Int64::Parse(sr::Str("9223372036854775808").get()), sr::Error<System::OverflowException>);
    EXPECT_THROW(System::Int32::Parse(sr::Str("100000000").get(), NumberStyles::HexNumber, Inv()),
                 sr::Error<System::OverflowException>);
    EXPECT_THROW(System::Int32::Parse(nullptr), sr::Error<System::ArgumentNullException>);

    int32_t n = 7;
    EXPECT_TRUE(System::Int32::TryParse(sr::Str(" 12 ").get(), n));
    EXPECT_EQ(n, 12);
    for (sr::Ref<System::String> bad : {sr::Str("x"), sr::Str("2147483648"), sr::Ref<System::String>()}) {
        n = 7;
        EXPECT_FALSE(System::Int32::TryParse(bad.get(), n));
        EXPECT_EQ(n, 0);
    }
}

TEST_F(NumberText, ParsesFloatingPoint) {
    EXPECT_EQ(System::Double::Parse(sr::Str(" -1.25e2 ").get(), Inv()), -125.0);
    EXPECT_EQ(System::Double::Parse(sr::Str("1,234.5").get(), Inv()), 1234.5);
    EXPECT_EQ(System::Double::Parse(sr::Str(".5").get(), Inv()), 0.5);
    EXPECT_EQ(System::Double::Parse(sr::Str("1.234,5").get(), C("de-DE")), 1234.5);
    EXPECT_EQ(System::Single::Parse(sr::Str("3.3").get(), Inv()), 3.3f);
    EXPECT_EQ(System::Double::Parse(sr::Str("0.30000000000000004").get(), Inv()), 0.1 + 0.2);
    EXPECT_EQ(System::Double::Parse(sr::Str("1e-400").get(), Inv()), 0.0);
    EXPECT_TRUE(std::isnan(System::Double::Parse(sr::Str("NaN").get(), Inv())));
    EXPECT_EQ(System::Single::Parse(sr::Str("-Infinity").get(), Inv()), -std::numeric_limits<float>::infinity());
    // The current culture reads by default: under de-DE "1.5" is 15 (a group separator).
    CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("de-DE").get());
    EXPECT_EQ(System::Double::Parse(sr::Str("1,5").get()), 1.5);
    EXPECT_EQ(System::Double::Parse(sr::Str("1.5").get()), 15.0);
    // Thousands only when the style allows them.
    EXPECT_THROW(System::Double::Parse(sr::Str("1,234.5").get(), NumberStyles::Float, Inv()),
                 sr::Error<System::FormatException>);
    for (const char* bad : {"", "1e", "1.2.3", "e5", "1 2", "--1"})
        EXPECT_THROW(System::Double::Parse(sr::Str(bad).get(), Inv()), sr::Error<System::FormatException>) << bad;
    EXPECT_THROW(System::Double::Parse(sr::Str("1e400").get(), Inv()), sr::Error<System::OverflowException>);
    EXPECT_THROW(System::Single::Parse(sr::Str("1e39").get(), Inv()), sr::Error<System::OverflowException>);
    float f = 1;
    EXPECT_FALSE(System::Single::TryParse(sr::Str("1e39").get(), NumberStyles::Float, Inv(), f));
    EXPECT_EQ(f, 0.0f);
    double d = 0;
    EXPECT_TRUE(System::Double::TryParse(sr::Str("2,5").get(), d));  // de-DE
    EXPECT_EQ(d, 2.5);
}

TEST_F(NumberText, RoundTripOfTheRForm) {
    for (double v : {0.1, 1.0 / 3.0, 1e-300, 123456789.123, -2.5e22}) {
        auto text = System::Double::ToString(v, "R", Inv());
        EXPECT_EQ(System::Double::Parse(text.get(), Inv()), v) << U(text);
    }
    for (float v : {0.1f, 1.0f / 3.0f, 3.4e38f, 1e-40f}) {
        auto text = System::Single::ToString(v, "R", Inv());
        EXPECT_EQ(System::Single::Parse(text.get(), Inv()), v) << U(text);
    }
}

}  // namespace
