#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using System::String;
using System::Text::StringBuilder;
using StringRef = sr::Ref<String>;

std::string Text(const sr::Ref<StringBuilder>& builder) { return builder->ToString()->ToUtf8(); }

// Each value appends the text its box's ToString gives.
TEST(StringBuilder, AppendsEveryValueAsItsBoxReads) {
    sr::Ref<StringBuilder> builder = StringBuilder::New();
    std::string expected;
    auto expect = [&](const sr::Ref<System::Object>& box) { expected += box->ToString()->ToUtf8(); };
    builder->Append(true)->Append(int8_t(-8))->Append(uint8_t(200))->Append(int16_t(-300))->Append(uint16_t(60000));
    expect(sr::Box(true)), expect(sr::Box(int8_t(-8))), expect(sr::Box(uint8_t(200))), expect(sr::Box(int16_t(-300)));
    expect(sr::Box(uint16_t(60000)));
    builder->Append(int32_t(-7))
        ->Append(uint32_t(4000000000u))
        ->Append(int64_t(-9000000000))
        ->Append(uint64_t(18000000000000000000u));
    expect(sr::Box(int32_t(-7))), expect(sr::Box(uint32_t(4000000000u))), expect(sr::Box(int64_t(-9000000000)));
    expect(sr::Box(uint64_t(18000000000000000000u)));
    builder->Append(0.1f)->Append(1e20)->Append(std::numeric_limits<double>::quiet_NaN())->Append(u'\u00e9');
    expect(sr::Box(0.1f)), expect(sr::Box(1e20)), expect(sr::Box(std::numeric_limits<double>::quiet_NaN()));
    expect(sr::Box(u'\u00e9'));
    EXPECT_EQ(Text(builder), expected);
    EXPECT_EQ(Text(builder), std::string("True") + "-8" + "200" + "-300" + "60000" + "-7" + "4000000000" +
                                 "-9000000000" + "18000000000000000000" + "0.1" + "1E+20" + "NaN" + "\xC3\xA9");
}

TEST(StringBuilder, AppendsStringsObjectsAndLines) {
    sr::Ref<StringBuilder> builder = StringBuilder::New(sr::Str("run"));
    builder->Append(StringRef())->Append(sr::Ref<System::Object>())->Append(sr::Box(int32_t(3)));
    builder->Append(sr::Str("abcdef"), 2, 3)->Append(u'-', 3)->Append(String::CharArray(sr::Str("xy")->ToCharArray()));
    builder->AppendLine()->AppendLine(sr::Str("end"));
    builder->AppendFormat(sr::Str("{0}/{1,-3}|"), sr::Box(int32_t(1)), sr::Box(int32_t(2)));
    EXPECT_EQ(Text(builder), "run3cde---xy\nend\n1/2  |");
    EXPECT_THROW(builder->Append(sr::Str("abc"), 2, 2), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(builder->Append(u'x', -1), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(builder->AppendFormat(sr::Str("{1}"), sr::Box(1)), sr::Error<System::FormatException>);
    EXPECT_THROW(builder->AppendFormat(StringRef(), sr::Box(1)), sr::Error<System::ArgumentNullException>);
}

TEST(StringBuilder, EditsInPlace) {
    struct Row {
        void (*edit)(StringBuilder&);
        const char* expected;  // null: ArgumentOutOfRangeException
    } rows[] = {
        {[](StringBuilder& b) { b.Insert(0, sr::Str(">")); }, ">banana"},
        {[](StringBuilder& b) { b.Insert(6, u'!'); }, "banana!"},
        {[](StringBuilder& b) { b.Insert(3, sr::Box(int32_t(42))); }, "ban42ana"},
        {[](StringBuilder& b) { b.Insert(2, StringRef()); }, "banana"},
        {[](StringBuilder& b) { b.Insert(7, sr::Str("x")); }, nullptr},
        {[](StringBuilder& b) { b.Remove(1, 2); }, "bana"},
        {[](StringBuilder& b) { b.Remove(6, 0); }, "banana"},
        {[](StringBuilder& b) { b.Remove(4, 3); }, nullptr},
        {[](StringBuilder& b) { b.Replace(u'a', u'o'); }, "bonono"},
        {[](StringBuilder& b) { b.Replace(u'a', u'o', 2, 3); }, "banona"},
        {[](StringBuilder& b) { b.Replace(sr::Str("an"), sr::Str("AN")); }, "bANANa"},
        {[](StringBuilder& b) { b.Replace(sr::Str("an"), StringRef()); }, "ba"},
        {[](StringBuilder& b) { b.Replace(sr::Str("an"), sr::Str("_"), 2, 4); }, "ban_a"},  // only matches inside
        {[](StringBuilder& b) { b.Replace(sr::Str("an"), sr::Str("_"), 3, 4); }, nullptr},
        {[](StringBuilder& b) { b.Clear()->Append(sr::Str("x")); }, "x"},
        {[](StringBuilder& b) { b.set_Length(3); }, "ban"},
        {[](StringBuilder& b) { b.set_Length(-1); }, nullptr},
        {[](StringBuilder& b) { b.set_Chars(0, u'B'); }, "Banana"},
        {[](StringBuilder& b) { b.set_Chars(6, u'B'); }, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected ? row.expected : "(out of range)");
        sr::Ref<StringBuilder> builder = StringBuilder::New(sr::Str("banana"));
        if (!row.expected) {
            EXPECT_THROW(row.edit(*builder), sr::Error<System::ArgumentOutOfRangeException>);
            continue;
        }
        row.edit(*builder);
        EXPECT_EQ(Text(builder), row.expected);
    }
    sr::Ref<StringBuilder> builder = StringBuilder::New(sr::Str("ab"));
    EXPECT_THROW(builder->Replace(StringRef(), sr::Str("x")), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(builder->Replace(sr::Str(""), sr::Str("x")), sr::Error<System::ArgumentException>);
}

TEST(StringBuilder, LengthIndexerAndParts) {
    sr::Ref<StringBuilder> builder = StringBuilder::New(sr::Str("ab"));
    builder->set_Length(4);
    EXPECT_EQ(builder->get_Length(), 4);
    EXPECT_EQ(builder->get_Chars(3), u'\0');  // lengthening pads with zero characters
    EXPECT_EQ(builder->ToString()->Length(), 4);
    EXPECT_EQ(builder->get_Chars(1), u'b');
    EXPECT_THROW(builder->get_Chars(4), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(builder->get_Chars(-1), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_TRUE(builder->ToString(1, 1) == "b");
    EXPECT_THROW(builder->ToString(3, 2), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(StringBuilder::New(-1), sr::Error<System::ArgumentOutOfRangeException>);
    // The builder's text is a copy: later edits leave it alone.
    StringRef before = builder->Clear()->Append(sr::Str("x"))->ToString();
    builder->Append(u'y');
    EXPECT_TRUE(before == "x");
}

TEST(StringBuilder, ScriptCodeMakesAndCallsItByName) {
    const sr::Class* klass = StringBuilder::StaticClass();
    EXPECT_EQ(klass->FullName(), "System.Text.StringBuilder");
    std::vector<std::string> names;
    for (const sr::Method* method : klass->Methods()) names.push_back(method->name);
    for (const char* name : {"get_Length", "set_Length", "Append", "AppendLine", "Clear"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
