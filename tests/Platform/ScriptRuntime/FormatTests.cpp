#include <gtest/gtest.h>

#include <limits>

#include "Platform/ScriptRuntime/Format.h"
#include "TestSupport.h"

namespace {

TEST(Format, NumbersUnderStandardFormats) {
    struct Row {
        std::string text, expected;
    } rows[] = {
        {sr::FormatFloat(0.1f), "0.1"},
        {sr::FormatFloat(1.0f / 3.0f), "0.3333333"},  // 7 significant digits
        {sr::FormatFloat(1.0f / 3.0f, "R"), "0.33333334"},
        {sr::FormatFloat(1.1f * 3.0f), "3.3"},
        {sr::FormatFloat(1e-7f), "1E-07"},
        {sr::FormatFloat(1e-5f), "1E-05"},  // exponent form below 1e-4
        {sr::FormatFloat(1e-4f), "0.0001"},
        {sr::FormatDouble(0.000123), "0.000123"},
        {sr::FormatDouble(0.0000123), "1.23E-05"},
        {sr::FormatFloat(123456789.0f), "1.234568E+08"},
        {sr::FormatFloat(1234567.0f), "1234567"},
        {sr::FormatDouble(0.1 + 0.2), "0.3"},  // 15 significant digits
        {sr::FormatDouble(0.1 + 0.2, "R"), "0.30000000000000004"},
        {sr::FormatDouble(1e15), "1E+15"},
        {sr::FormatDouble(123456789012345.0), "123456789012345"},
        {sr::FormatFloat(100.0f), "100"},
        {sr::FormatFloat(1e20f), "1E+20"},
        {sr::FormatFloat(2.5e-7f), "2.5E-07"},
        {sr::FormatFloat(-0.0f), "-0"},
        {sr::FormatFloat(1.5f, "F"), "1.50"},
        {sr::FormatFloat(2.675f, "F2"), "2.67"},  // the binary value lies below the half
        {sr::FormatFloat(1234.5f, "N1"), "1,234.5"},
        {sr::FormatFloat(1250.0f, "E2"), "1.25E+003"},
        {sr::FormatFloat(1250.0f, "e"), "1.250000e+003"},
        {sr::FormatFloat(123.456f, "G4"), "123.5"},
        {sr::FormatFloat(std::numeric_limits<float>::quiet_NaN(), "F2"), "NaN"},
        {sr::FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {sr::FormatDouble(0.1), "0.1"},
        {sr::FormatInteger(-42), "-42"},
        {sr::FormatInteger(42, "D5"), "00042"},
        {sr::FormatInteger(-1, "X", 4), "FFFFFFFF"},
        {sr::FormatInteger(255, "x4"), "00ff"},
        {sr::FormatInteger(1234567, "N0"), "1,234,567"},
        {sr::FormatUnsigned(7, "F1"), "7.0"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.text, r.expected);
    EXPECT_THROW(sr::FormatFloat(1.0f, "D2"), sr::Error<System::FormatException>);
    EXPECT_THROW(sr::FormatFloat(1.0f, "Q"), sr::Error<System::FormatException>);
    EXPECT_THROW(sr::FormatInteger(1, "F123"), sr::Error<System::FormatException>);
}

TEST(Format, NumbersUnderCustomFormats) {
    struct Row {
        std::string text, expected;
    } rows[] = {
        {sr::FormatFloat(2.6f, "0"), "3"},
        {sr::FormatDouble(1234.5, "0"), "1234"},  // the binary value's tie goes to even
        {sr::FormatDouble(0.25, "0.0"), "0.2"},
        {sr::FormatDouble(-0.4, "0"), "0"},
        {sr::FormatDouble(-7.25, "0.00"), "-7.25"},
        {sr::FormatDouble(0.5, "#.##"), ".5"},
        {sr::FormatDouble(1234.5, "#,##0.0#"), "1,234.5"},
        {sr::FormatDouble(3, "00.0"), "03.0"},
        {sr::FormatDouble(12.345, "0.#' m'"), "12.3 m"},
        {sr::FormatInteger(42, "000"), "042"},
        {sr::FormatInteger(-1234567, "#,0"), "-1,234,567"},
        {sr::FormatInteger(5, "0.00"), "5.00"},
        {sr::FormatInteger(7, "\\#0"), "#7"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.text, r.expected);
    for (const char* format : {"0;0", "0%", "0E+0", "0,", "0..0", "'0", "abc"})
        EXPECT_THROW(sr::FormatDouble(1.0, format), sr::Error<System::FormatException>) << format;
}

TEST(Format, CompositeFormatting) {
    auto text = [](std::string_view f, std::initializer_list<sr::Ref<System::Object>> args) {
        return sr::ToUtf8(sr::FormatComposite(f, args).get());
    };
    EXPECT_EQ(text("({0:F1}, {1})", {sr::Box(1.25f), sr::Str("x")}), "(1.2, x)");
    EXPECT_EQ(text("[{0,5}|{0,-5}]", {sr::Box(int32_t{42})}), "[   42|42   ]");
    EXPECT_EQ(text("{{{0}}} {1}", {sr::Box(true), nullptr}), "{True} ");
    EXPECT_EQ(text("{0} {0:X}", {sr::Box(uint8_t{200})}), "200 C8");
    EXPECT_EQ(text("{0:0} {1}", {sr::Box(12.6f), sr::Str("m")}), "13 m");
    EXPECT_THROW(text("{1}", {sr::Box(1)}), sr::Error<System::FormatException>);
    EXPECT_THROW(text("{0", {sr::Box(1)}), sr::Error<System::FormatException>);
    EXPECT_THROW(text("}", {}), sr::Error<System::FormatException>);
    EXPECT_THROW(sr::FormatComposite(nullptr, nullptr), sr::Error<System::ArgumentNullException>);
}

TEST(Format, ObjectsHaveTextEqualityAndHash) {
    sr::Ref<System::Object> a = sr::Box(1.5f), b = sr::Box(1.5f), nan = sr::Box(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(a->ToString(), "1.5");
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_EQ(a->GetHashCode(), 0x3FC00000);
    EXPECT_TRUE(nan->Equals(nan.get()));
    EXPECT_FALSE(a->Equals(sr::Box(1.5).get()));  // a double is another class
    EXPECT_TRUE(sr::Str("same")->Equals(sr::Str("same").get()));
    EXPECT_EQ(sr::Str("same")->GetHashCode(), sr::Str("same")->GetHashCode());
    sr::Ref<srtest::Tracked> t = sr::New<srtest::Tracked>();
    srtest::SupportImage();
    EXPECT_EQ(t->ToString(), "SrTests.Tracked");
    EXPECT_FALSE(t->Equals(sr::New<srtest::Tracked>().get()));
    EXPECT_EQ(t->GetHashCode(), t->IdentityHash());
}

TEST(Format, ExceptionsHaveAGenericHResultAndReadAsClassMessageAndStack) {
    sr::Ref<System::ArgumentException> e = sr::New<System::ArgumentException>();
    EXPECT_EQ(static_cast<uint32_t>(e->get_HResult()), 0x80131500u);
    e->message = sr::Str("bad");
    EXPECT_EQ(e->ToString(), "System.ArgumentException: bad");
    try {
        SR_FRAME("Game.Track.Spawn");
        throw sr::Error<System::ArgumentException>(e);
    } catch (const sr::ScriptError&) {
    }
    std::string text = sr::ToUtf8(e->ToString().get());
    EXPECT_EQ(text.rfind("System.ArgumentException: bad\nGame.Track.Spawn src:", 0), 0u) << text;
}

}  // namespace
