#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "HostTestSupport.h"
#include "Platform/Host/PropertyList.h"

using host::Value;

namespace {

Value Sample() {
    Value inner = Value::MakeDictionary({{"flag", Value::Bool(true)}, {"neg", Value::Int32(-1)}});
    return Value::MakeDictionary({
        {"int", Value::Int64(1234567890123)},
        {"negative", Value::Int64(-42)},
        {"real", Value::Double(2.5)},
        {"text", Value::String("h\xC3\xA9llo <&>")},
        {"bytes", Value::MakeData({0, 1, 2, 255})},
        {"when", Value::MakeDate(1000000000)},
        {"list", Value::MakeArray({Value::String("en"), Value::Bool(false), inner})},
    });
}

}  // namespace

TEST(PropertyList, RoundTripsEveryKindInBothFormats) {
    for (auto format : {host::PropertyListFormat::Xml, host::PropertyListFormat::Binary}) {
        std::string bytes = host::SerializePropertyList(Sample(), format);
        Value back;
        std::string error;
        ASSERT_TRUE(host::ParsePropertyList(bytes.data(), bytes.size(), back, &error)) << error;
        // Integers come back 64 bits wide, reals as doubles.
        Value expected = Sample();
        Value inner = Value::MakeDictionary({{"flag", Value::Bool(true)}, {"neg", Value::Int64(-1)}});
        expected.set("list", Value::MakeArray({Value::String("en"), Value::Bool(false), inner}));
        EXPECT_EQ(back, expected) << bytes;
        EXPECT_EQ(back.find("negative")->int64Value(), -42);
        EXPECT_DOUBLE_EQ(back.find("when")->dateValue(), 1000000000);
    }
    // Binary dates keep fractions of a second; XML ones are whole seconds.
    Value fraction = Value::MakeDictionary({{"d", Value::MakeDate(1000000000.25)}});
    std::string bin = host::SerializePropertyList(fraction, host::PropertyListFormat::Binary);
    Value back;
    ASSERT_TRUE(host::ParsePropertyList(bin.data(), bin.size(), back));
    EXPECT_DOUBLE_EQ(back.find("d")->dateValue(), 1000000000.25);
}

// Strings that are not well-formed UTF-8 (cut short at the end, stray or
// overlong bytes, encoded surrogates) come back byte for byte from either
// format, as do long and non-ASCII ones.
TEST(PropertyList, EveryStringReadsBackAsWritten) {
    const std::string strings[] = {
        "",          "plain",           "ab\xC3",         "\xC3",           "a\xE2\x82",   "\xF0\x9F\x98",
        "a\xC3(b",    "\xFF",            "\xC0\x80x",       "\xED\xA0\x80",    "\xF4\x90\x80\x80",
        "h\xC3\xA9",  "\xF0\x9F\x98\x80", std::string(40, 'x'), "\xE2\x82\xAC" + std::string(20, 'y'),
        std::string(20, 'z') + "\xE2",
    };
    Value::Array items;
    for (const std::string& s : strings) items.push_back(Value::String(s));
    Value list = Value::MakeDictionary({{"items", Value::MakeArray(items)}});
    for (const std::string& s : strings) list.set("key " + s, Value::String(s));
    for (auto format : {host::PropertyListFormat::Xml, host::PropertyListFormat::Binary}) {
        SCOPED_TRACE(format == host::PropertyListFormat::Xml ? "XML" : "binary");
        const std::string bytes = host::SerializePropertyList(list, format);
        Value back;
        std::string error;
        ASSERT_TRUE(host::ParsePropertyList(bytes.data(), bytes.size(), back, &error)) << error;
        EXPECT_EQ(back, list);
    }
}

// Past 255 objects and past 64 KiB the binary form widens its object
// references and offsets; numbers keep their value at every width.
TEST(PropertyList, BinaryFormReadsBackAtEveryWidth) {
    Value::Array items;
    for (int i = 0; i < 300; ++i) items.push_back(Value::Int64(i * 1000));
    const int64_t numbers[] = {0, 255, 256, 65535, 65536, 0xFFFFFFFFll, 0x100000000ll, -1, INT64_MIN, INT64_MAX};
    for (int64_t n : numbers) items.push_back(Value::Int64(n));
    Value list = Value::MakeDictionary({
        {"items", Value::MakeArray(items)},
        {"big", Value::MakeData(Value::Data(70000, 7))},
        {"largest", Value::UInt64(~0ull)},
        {"half", Value::Float(0.5f)},
        {"empty", Value::MakeDictionary()},
    });
    const std::string bytes = host::SerializePropertyList(list, host::PropertyListFormat::Binary);
    Value back;
    ASSERT_TRUE(host::ParsePropertyList(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.find("items")->arrayValue(), items);
    EXPECT_EQ(back.find("big")->dataValue(), Value::Data(70000, 7));
    EXPECT_EQ(back.find("largest")->uint64Value(), ~0ull);
    EXPECT_EQ(back.find("half")->doubleValue(), 0.5);
    EXPECT_EQ(*back.find("empty"), Value::MakeDictionary());
    // A null root is an empty dictionary.
    const std::string none = host::SerializePropertyList(Value(), host::PropertyListFormat::Binary);
    ASSERT_TRUE(host::ParsePropertyList(none.data(), none.size(), back));
    EXPECT_EQ(back, Value::MakeDictionary());
}

// The XML form keeps whole seconds in 32 bits from 2001: a date beyond them
// is written at the nearest second it holds, not-a-number at 2001 itself.
TEST(PropertyList, XmlDatesBeyondTheirRangeAreWrittenAtTheNearestOne) {
    constexpr double k2001 = 978307200.0;
    const struct {
        double date, written;
    } cases[] = {
        {1e300, k2001 + 2147483647.0},
        {-1e300, k2001 - 2147483648.0},
        {k2001 - 2147483648.5, k2001 - 2147483648.0},
        {std::nan(""), k2001},
        {k2001 + 2147483646.9999999, k2001 + 2147483647.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const std::string bytes = host::SerializePropertyList(Value::MakeDictionary({{"d", Value::MakeDate(c.date)}}));
        Value back;
        ASSERT_TRUE(host::ParsePropertyList(bytes.data(), bytes.size(), back)) << bytes;
        EXPECT_DOUBLE_EQ(back.find("d")->dateValue(), c.written) << bytes;
    }
}

TEST(PropertyList, NullsHaveNoFormAndAreLeftOut) {
    Value v = Value::MakeDictionary({{"keep", Value::Int32(1)}, {"drop", Value()}});
    v.set("list", Value::MakeArray({Value(), Value::String("x")}));
    std::string bytes = host::SerializePropertyList(v);
    Value back;
    ASSERT_TRUE(host::ParsePropertyList(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.keys(), (std::vector<std::string>{"keep", "list"}));
    EXPECT_EQ(back.find("list")->arrayValue().size(), 1u);
}

TEST(PropertyList, RejectsWhatIsNoPropertyList) {
    Value out = Value::String("untouched");
    std::string error;
    EXPECT_FALSE(host::ParsePropertyList("hello", 5, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(host::ParsePropertyList("", 0, out, &error));
    EXPECT_EQ(out.stringValue(), "untouched");
    EXPECT_FALSE(host::ReadPropertyListFile("/nonexistent/x.plist", out, &error));
}

TEST(PropertyList, AStringHoldingANulCharacterMakesTheListUnreadable) {
    const std::string xmlValue = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>") +
                                 std::string("<string>a\0b</string></dict></plist>", 32);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"binary value", hosttest::BinaryPropertyListWithNul(false)},
        {"binary key", hosttest::BinaryPropertyListWithNul(true)},
        {"XML value", xmlValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value out = Value::String("untouched");
        std::string error;
        EXPECT_FALSE(host::ParsePropertyList(c.bytes.data(), c.bytes.size(), out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.stringValue(), "untouched");
    }
    // The same list without the NUL reads.
    std::string clean = hosttest::BinaryPropertyListWithNul(false);
    clean[clean.find(std::string("\x00\x00\x00", 3)) + 1] = 'x';  // the NUL unit becomes "x"
    Value out;
    ASSERT_TRUE(host::ParsePropertyList(clean.data(), clean.size(), out));
    EXPECT_EQ(out.find("Key")->stringValue(), "axb");
}

TEST(PropertyList, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    hosttest::TempFolder dir;
    std::string path = dir.file("a.plist");
    hosttest::WriteText(path, "old contents");
    ASSERT_TRUE(host::WritePropertyListFileAtomically(path, Sample()));
    Value back;
    ASSERT_TRUE(host::ReadPropertyListFile(path, back));
    EXPECT_EQ(back.find("text")->stringValue(), "h\xC3\xA9llo <&>");
    EXPECT_EQ(hosttest::ListFolder(dir.path()), (std::vector<std::string>{"a.plist"}));

    std::string error;
    EXPECT_FALSE(host::WritePropertyListFileAtomically(dir.file("missing/b.plist"), Sample(),
                                                       host::PropertyListFormat::Xml, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(Value, NumbersKeepTheirTypeCodeAndConvert) {
    struct Case {
        Value v;
        char code;
        bool integer;
        int64_t asInt;
        double asDouble;
    };
    const Case cases[] = {
        {Value::Bool(true), 'c', true, 1, 1.0},     {Value::Int32(-7), 'i', true, -7, -7.0},
        {Value::Int64(1ll << 40), 'q', true, 1ll << 40, 1099511627776.0},
        {Value::UInt64(~0ull), 'Q', true, -1, 18446744073709551615.0},
        {Value::Float(1.5f), 'f', false, 1, 1.5},   {Value::Double(-2.75), 'd', false, -2, -2.75},
        {Value::String("3"), 0, false, 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.numberTypeCode(), c.code);
        EXPECT_EQ(c.v.isIntegerNumber(), c.integer);
        EXPECT_EQ(c.v.int64Value(), c.asInt);
        EXPECT_DOUBLE_EQ(c.v.doubleValue(), c.asDouble);
    }
    EXPECT_NE(Value::Int32(1), Value::Int64(1));
    EXPECT_NE(Value::Float(1.0f), Value::Double(1.0));
}

TEST(Value, DictionaryKeepsInsertionOrderAndUniqueKeys) {
    Value d;
    d.set("b", Value::Int32(1));
    d.set("a", Value::Int32(2));
    d.set("b", Value::Int32(3));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(d.find("b")->intValue(), 3);
    EXPECT_TRUE(d.remove("b"));
    EXPECT_FALSE(d.remove("b"));
    EXPECT_EQ(d.find("b"), nullptr);
    // Equality ignores key order.
    EXPECT_EQ(Value::MakeDictionary({{"x", Value::Bool(true)}, {"y", Value()}}),
              Value::MakeDictionary({{"y", Value()}, {"x", Value::Bool(true)}}));
}
