#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

TEST(Utf, ConversionsBothWays) {
    struct Row {
        const char* utf8;
        std::u16string utf16;
    } rows[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9t\xC3\xA9", u"\u00e9t\u00e9"},
        {"\xE2\x82\xAC", u"\u20ac"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // outside the basic plane: a surrogate pair, 4 bytes
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.utf8);
        EXPECT_EQ(sr::Utf8ToUtf16(r.utf8), r.utf16);
        EXPECT_EQ(sr::Utf16ToUtf8(r.utf16), r.utf8);
    }
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
    struct Row {
        std::string utf8;
        std::u16string utf16;
    } rows[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80z", u"a\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xE2\x82", u"\uFFFD"},                // cut short: one replacement for the maximal part
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Row& r : rows) EXPECT_EQ(sr::Utf8ToUtf16(r.utf8), r.utf16);
    EXPECT_EQ(sr::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // a lone surrogate
    EXPECT_EQ(sr::Utf16ToUtf8(u"\xDC00x"), "\xEF\xBF\xBDx");
}

TEST(Utf, ThreeBytesPerUnitAlwaysSuffice) {
    std::u16string worst = u"\uFFFF\xD800\U0001F600";
    char buffer[3 * 4];
    size_t n = sr::Utf16ToUtf8(worst.data(), worst.size(), buffer);
    EXPECT_EQ(n, 3u + 3u + 4u);
}

TEST(String, IsImmutableUtf16WithItsLength) {
    sr::Ref<System::String> s = sr::Str("h\xC3\xA9llo \xF0\x9F\x98\x80");
    EXPECT_EQ(s->Length(), 8);  // the emoji takes two units
    EXPECT_EQ((*s)[1], u'\u00e9');
    EXPECT_EQ(s->Chars()[s->Length()], 0);
    EXPECT_EQ(s->ToUtf8(), "h\xC3\xA9llo \xF0\x9F\x98\x80");
    EXPECT_EQ(s->GetClass(), System::String::StaticClass());
    EXPECT_EQ(s->GetClass()->GetType()->TypeEnum(), sr::ElementType::kString);
    EXPECT_THROW((*s)[8], sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW((*s)[-1], sr::Error<System::IndexOutOfRangeException>);
    EXPECT_EQ(sr::ToUtf8(nullptr), "");
    EXPECT_EQ(System::String::Empty()->Length(), 0);
    EXPECT_EQ(System::String::FromUtf8(std::string_view("ab\0c", 4))->Length(), 4);
}

TEST(String, ComparesByValue) {
    sr::Ref<System::String> a = sr::Str("run"), b = sr::Str("run"), c = sr::Str("jump"), none;
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a == "run");
    EXPECT_FALSE(none == "run");
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE((a + c) == "runjump");
    EXPECT_TRUE((none + c) == "jump");
}

}  // namespace
