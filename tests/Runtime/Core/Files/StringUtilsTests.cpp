#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(StringUtils, Comparisons) {
    EXPECT_EQ(StrICmp("ABC", "abc"), 0);
    EXPECT_NE(StrICmp("[", "{"), 0);  // only letters fold
    EXPECT_EQ(Sign(StrICmp("abc", "ABD")), -1);
    EXPECT_EQ(Sign(StrICmp("abcd", "ABC")), 1);
    // Bytes above 127 compare as signed values.
    EXPECT_EQ(Sign(StrICmp("\xC3", "a")), -1);
    EXPECT_EQ(Sign(StrCmp("\xC3", "a")), -1);
    EXPECT_NE(StrCmp("ABC", "abc"), 0);
    EXPECT_EQ(StrCmp("same", "same"), 0);

    EXPECT_TRUE(BeginsWith("http://x", "http"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_FALSE(BeginsWith("ab", "abc"));
}

TEST(StringUtils, NumbersToAndFromText) {
    struct Case {
        const char* text;
        float value;
        int length;
    };
    for (const Case& c : {Case{"-1.5x", -1.5f, 4}, Case{"12", 12.f, 2}, Case{".5", 0.5f, 2}, Case{"+3.", 3.f, 3},
                          Case{"7e3", 7.f, 1}, Case{"abc", 0.f, 0}}) {
        int length = -1;
        EXPECT_FLOAT_EQ(StringToFloat(c.text, &length), c.value) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
    EXPECT_EQ(IntToString(-1), "-1");
    EXPECT_EQ(IntToString(2147483647), "2147483647");
    EXPECT_EQ(StringToInt("-42abc"), -42);
    EXPECT_EQ(StringToInt("4294967297"), 1);  // low 32 bits
}

TEST(StringUtils, FormatCutsAtTheBufferSize) {
    EXPECT_EQ(Format("%s-%d", "a", 5), "a-5");
    const std::string big(20000, 'z');
    const EngineString cut = Format("%s", big.c_str());
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(AppendCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(AppendCString(std::string("ab"), "c"), "abc");
    EXPECT_EQ(AppendCString(EngineString("ab"), "c"), "abc");
    EXPECT_EQ(VersionStringToNumber(EngineString("1.6.0")), 0x01608000u);
}

TEST(StringUtils, HexEncoding) {
    uint8_t bytes[3] = {};
    HexStringToBytes("0aFf7B", 3, bytes);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x7B);
    EXPECT_EQ(BytesToHexString(bytes, 3), "0aff7b");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");
}

TEST(StringUtils, VersionStringToNumber) {
    struct Case {
        const char* text;
        uint32_t number;
    };
    const Case cases[] = {
        {"1.6.0", 0x01608000u},   {"4.7.2f1", 0x04728001u}, {"10.1.0a1", 0x10104001u},
        {"5.", 0x05008000u},      {"", 0u},                 {"4.6.9p123", 0x0469A123u},
        {"3.5.7b12", 0x03576012u}, {"2.0.1d3", 0x02012003u}, {"4.7.2x1", 0x04720001u},
        {"4.7.", 0x04708000u},    {"4.7.2F1", 0x04728001u},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionStringToNumber(c.text), c.number) << c.text;
    EXPECT_LT(VersionStringToNumber("4.7.2b1"), VersionStringToNumber("4.7.2f1"));
    EXPECT_LT(VersionStringToNumber("4.7.2f1"), VersionStringToNumber("4.7.2p1"));
}

std::vector<uint16_t> ToUTF16(const std::string& s, bool* ok) {
    std::vector<uint16_t> out(s.size() + 1);
    size_t count = 99;
    *ok = UTF8ToUTF16(s.data(), s.size(), out.data(), &count);
    out.resize(count);
    return out;
}

TEST(StringUtils, UTF8ToUTF16) {
    bool ok = false;
    EXPECT_EQ(ToUTF16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", &ok),
              (std::vector<uint16_t>{0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(ToUTF16("\xF4\x8F\xBF\xBF", &ok), (std::vector<uint16_t>{0xDBFF, 0xDFFF}));

    // Ill-formed input fails with nothing produced.
    for (const char* bad : {"a\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                            "\xE2\x28\xA1", "\xF8\x88\x80\x80\x80"}) {
        EXPECT_TRUE(ToUTF16(bad, &ok).empty()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
    // A sequence cut off at the end ends the conversion there.
    EXPECT_EQ(ToUTF16("ab\xE2\x82", &ok), (std::vector<uint16_t>{0x61, 0x62}));
    EXPECT_TRUE(ok);

    DynamicArray<uint16_t> units;
    EXPECT_TRUE(UTF8ToUTF16Array("h\xC3\xA9", units));
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[1], 0xE9);
}

TEST(StringUtils, UTF16ToUTF8) {
    auto convert = [](std::vector<uint16_t> units, size_t capacity, bool* complete) {
        std::string out(capacity, '\0');
        size_t bytes = 99;
        *complete = UTF16ToUTF8(units.data(), units.size(), out.data(), capacity, &bytes);
        out.resize(bytes);
        return out;
    };
    bool complete = false;
    EXPECT_EQ(convert({0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00}, 20, &complete), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_TRUE(complete);
    // Unpaired surrogates are written as they are.
    EXPECT_EQ(convert({0xDC00, 0x41}, 8, &complete), "\xED\xB0\x80" "A");
    EXPECT_EQ(convert({0xD800, 0x41}, 8, &complete), "\xED\xA0\x80" "A");
    // A high surrogate as the last unit is held back.
    EXPECT_EQ(convert({0x41, 0xD83D}, 8, &complete), "A");
    // A full buffer stops the output before the unit that does not fit.
    EXPECT_EQ(convert({0x41, 0x20AC}, 3, &complete), "A");
    EXPECT_FALSE(complete);
}

}  // namespace
