#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Enum.h"
#include "TestSupport.h"

namespace {

using System::String;
using System::StringComparison;
using System::StringSplitOptions;
using StringRef = sr::Ref<String>;

StringRef S(const char* utf8) { return utf8 ? sr::Str(utf8) : StringRef(); }

String::CharArray Chars(std::u16string_view chars) {
    String::CharArray array = sr::NewArray<char16_t>(static_cast<int32_t>(chars.size()));
    for (size_t i = 0; i < chars.size(); ++i) (*array)[static_cast<int32_t>(i)] = chars[i];
    return array;
}

String::StringArray Strings(std::vector<const char*> texts) {
    String::StringArray array = sr::NewArray<StringRef>(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) (*array)[static_cast<int32_t>(i)] = S(texts[i]);
    return array;
}

// The pieces as "a|b|c"; a null piece reads "<null>".
std::string Pieces(const String::StringArray& array) {
    std::string out;
    for (int32_t i = 0; i < array->Length(); ++i) {
        if (i > 0) out += '|';
        out += (*array)[i].get() ? (*array)[i]->ToUtf8() : "<null>";
    }
    return out;
}

enum class Outcome { kValue, kOutOfRange, kNull, kArgument };

// Runs an operation giving a text, or the kind of exception it throws.
template<class F>
std::string Run(F&& operation, Outcome& outcome) {
    outcome = Outcome::kValue;
    try {
        return operation();
    } catch (const sr::Error<System::ArgumentNullException>&) {
        outcome = Outcome::kNull;
    } catch (const sr::Error<System::ArgumentOutOfRangeException>&) {
        outcome = Outcome::kOutOfRange;
    } catch (const sr::Error<System::ArgumentException>&) {
        outcome = Outcome::kArgument;
    }
    return {};
}

struct TextRow {
    std::function<std::string()> operation;
    std::string expected;  // when it gives a value
    Outcome outcome = Outcome::kValue;
    int line;
};

void Check(const std::vector<TextRow>& rows) {
    for (const TextRow& row : rows) {
        SCOPED_TRACE("row at line " + std::to_string(row.line));
        Outcome outcome;
        std::string text = Run(row.operation, outcome);
        EXPECT_EQ(outcome, row.outcome);
        if (row.outcome == Outcome::kValue) {
            EXPECT_EQ(text, row.expected);
        }
    }
}

std::string U8(const StringRef& s) { return s.get() ? s->ToUtf8() : "<null>"; }
std::string Int(int32_t v) { return std::to_string(v); }
std::string Sign(int32_t v) { return v < 0 ? "<" : v > 0 ? ">" : "="; }
std::string Bool(bool v) { return v ? "true" : "false"; }

#define ROW(EXPR, EXPECTED) TextRow{[] { return EXPR; }, EXPECTED, Outcome::kValue, __LINE__}
#define THROWS(EXPR, OUTCOME) TextRow{[] { return EXPR; }, {}, Outcome::OUTCOME, __LINE__}

TEST(StringOperations, Substring) {
    Check({
        ROW(U8(S("runner")->Substring(3)), "ner"),
        ROW(U8(S("runner")->Substring(6)), ""),
        ROW(U8(S("runner")->Substring(0, 3)), "run"),
        ROW(U8(S("runner")->Substring(2, 0)), ""),
        ROW(U8(S("runner")->Substring(1, 5)), "unner"),
        THROWS(U8(S("runner")->Substring(7)), kOutOfRange),
        THROWS(U8(S("runner")->Substring(-1)), kOutOfRange),
        THROWS(U8(S("runner")->Substring(2, 5)), kOutOfRange),
        THROWS(U8(S("runner")->Substring(0, -1)), kOutOfRange),
    });
}

TEST(StringOperations, IndexOfCharAndStringByUnits) {
    Check({
        ROW(Int(S("banana")->IndexOf(u'a')), "1"),
        ROW(Int(S("banana")->IndexOf(u'a', 2)), "3"),
        ROW(Int(S("banana")->IndexOf(u'a', 2, 1)), "-1"),
        ROW(Int(S("banana")->IndexOf(u'z')), "-1"),
        ROW(Int(S("banana")->IndexOf(u'a', 6)), "-1"),
        THROWS(Int(S("banana")->IndexOf(u'a', 7)), kOutOfRange),
        THROWS(Int(S("banana")->IndexOf(u'a', 2, 5)), kOutOfRange),
        ROW(Int(S("banana")->IndexOf(S("na"), StringComparison::Ordinal)), "2"),
        ROW(Int(S("banana")->IndexOf(S("na"), 3, StringComparison::Ordinal)), "4"),
        ROW(Int(S("banana")->IndexOf(S("na"), 2, 3, StringComparison::Ordinal)), "2"),
        ROW(Int(S("banana")->IndexOf(S("na"), 3, 2, StringComparison::Ordinal)), "-1"),  // must fit the range
        ROW(Int(S("banana")->IndexOf(S(""), 4, StringComparison::Ordinal)), "4"),
        ROW(Int(S("banana")->IndexOf(S("NA"), StringComparison::Ordinal)), "-1"),
        ROW(Int(S("banana")->IndexOf(S("NA"), StringComparison::OrdinalIgnoreCase)), "2"),
        ROW(Int(S("\xC3\xA9t\xC3\xA9")->IndexOf(S("\xC3\x89T"), StringComparison::OrdinalIgnoreCase)), "0"),
        THROWS(Int(S("banana")->IndexOf(StringRef(), StringComparison::Ordinal)), kNull),
        THROWS(Int(S("banana")->IndexOf(S("a"), static_cast<StringComparison>(6))), kArgument),
        ROW(Int(S("banana")->LastIndexOf(u'a')), "5"),
        ROW(Int(S("banana")->LastIndexOf(u'a', 4)), "3"),
        ROW(Int(S("banana")->LastIndexOf(u'b', 4, 4)), "-1"),
        ROW(Int(S("banana")->LastIndexOf(u'b', 4, 5)), "0"),
        ROW(Int(S("")->LastIndexOf(u'a')), "-1"),
        THROWS(Int(S("banana")->LastIndexOf(u'a', 6)), kOutOfRange),
        THROWS(Int(S("banana")->LastIndexOf(u'a', 2, 4)), kOutOfRange),
        ROW(Int(S("banana")->LastIndexOf(S("an"), StringComparison::Ordinal)), "3"),
        ROW(Int(S("banana")->LastIndexOf(S("an"), 3, StringComparison::Ordinal)), "1"),  // must end by index 3
        ROW(Int(S("banana")->LastIndexOf(S("an"), 4, StringComparison::Ordinal)), "3"),
        ROW(Int(S("banana")->LastIndexOf(S("AN"), StringComparison::OrdinalIgnoreCase)), "3"),
        ROW(Int(S("banana")->LastIndexOf(S("ba"), 5, 4, StringComparison::Ordinal)), "-1"),
        ROW(Int(S("banana")->LastIndexOf(S("na"), 6, StringComparison::Ordinal)), "4"),  // one past the end
        ROW(Int(S("")->LastIndexOf(S(""), StringComparison::Ordinal)), "0"),
        ROW(Int(S("")->LastIndexOf(S("a"), StringComparison::Ordinal)), "-1"),
        THROWS(Int(S("banana")->LastIndexOf(S("a"), 7, StringComparison::Ordinal)), kOutOfRange),
    });
}

TEST(StringOperations, StartsEndsWithAndContains) {
    Check({
        ROW(Bool(S("Runner")->StartsWith(S("Run"), StringComparison::Ordinal)), "true"),
        ROW(Bool(S("Runner")->StartsWith(S("run"), StringComparison::Ordinal)), "false"),
        ROW(Bool(S("Runner")->StartsWith(S("rUN"), StringComparison::OrdinalIgnoreCase)), "true"),
        ROW(Bool(S("Run")->StartsWith(S("Runner"), StringComparison::OrdinalIgnoreCase)), "false"),
        ROW(Bool(S("Runner")->StartsWith(S(""), StringComparison::Ordinal)), "true"),
        ROW(Bool(S("Runner")->EndsWith(S("ner"), StringComparison::Ordinal)), "true"),
        ROW(Bool(S("Runner")->EndsWith(S("NER"), StringComparison::Ordinal)), "false"),
        ROW(Bool(S("Runner")->EndsWith(S("NER"), StringComparison::OrdinalIgnoreCase)), "true"),
        ROW(Bool(S("")->EndsWith(S(""), StringComparison::Ordinal)), "true"),
        ROW(Bool(S("Runner")->Contains(S("unn"))), "true"),
        ROW(Bool(S("Runner")->Contains(S("UNN"))), "false"),
        ROW(Bool(S("Runner")->Contains(S("UNN"), StringComparison::OrdinalIgnoreCase)), "true"),
        ROW(Bool(S("Runner")->Contains(S(""))), "true"),
        THROWS(Bool(S("Runner")->Contains(StringRef())), kNull),
        THROWS(Bool(S("Runner")->StartsWith(StringRef(), StringComparison::Ordinal)), kNull),
        THROWS(Bool(S("Runner")->EndsWith(StringRef())), kNull),
        THROWS(Bool(S("Runner")->EndsWith(S("r"), static_cast<StringComparison>(-1))), kArgument),
    });
}

// The culture values go to the culture code's entry, with the comparison
// asked for; the ordinal ones never do.
TEST(StringOperations, CultureFormsCallTheCultureEntry) {
    struct Call {
        sr::CultureOperation operation;
        std::u16string text, value;
        StringComparison comparison;
    };
    static std::vector<Call> calls;
    calls.clear();
    sr::CultureCompareFunction saved = sr::CultureCompareHook;
    sr::CultureCompareHook = [](sr::CultureOperation operation, std::u16string_view text, std::u16string_view value,
                                StringComparison comparison) -> int32_t {
        calls.push_back({operation, std::u16string(text), std::u16string(value), comparison});
        return 1;
    };
    StringRef text = S("a\u00DFb");
    EXPECT_TRUE(text->StartsWith(S("x")));
    EXPECT_TRUE(text->EndsWith(S("x"), StringComparison::InvariantCultureIgnoreCase));
    EXPECT_EQ(text->IndexOf(S("x"), 1), 2);  // the entry's index is within the part searched
    EXPECT_EQ(text->LastIndexOf(S("x"), StringComparison::CurrentCultureIgnoreCase), 1);
    EXPECT_EQ(String::Compare(text, S("y"), StringComparison::InvariantCulture), 1);
    EXPECT_FALSE(String::Equals(text, S("y"), StringComparison::CurrentCulture));
    EXPECT_FALSE(text->StartsWith(S("x"), StringComparison::Ordinal));
    EXPECT_EQ(text->IndexOf(S("x"), StringComparison::OrdinalIgnoreCase), -1);
    EXPECT_EQ(String::Compare(text, S("A\u00DFB"), StringComparison::OrdinalIgnoreCase), 0);
    sr::CultureCompareHook = saved;

    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].operation, sr::CultureOperation::kStartsWith);
    EXPECT_EQ(calls[0].comparison, StringComparison::CurrentCulture);
    EXPECT_EQ(calls[0].text, u"a\u00DFb");
    EXPECT_EQ(calls[1].operation, sr::CultureOperation::kEndsWith);
    EXPECT_EQ(calls[1].comparison, StringComparison::InvariantCultureIgnoreCase);
    EXPECT_EQ(calls[2].operation, sr::CultureOperation::kIndexOf);
    EXPECT_EQ(calls[2].text, u"\u00DFb");
    EXPECT_EQ(calls[2].comparison, StringComparison::CurrentCulture);
    EXPECT_EQ(calls[3].operation, sr::CultureOperation::kLastIndexOf);
    EXPECT_EQ(calls[4].operation, sr::CultureOperation::kCompare);
    EXPECT_EQ(calls[4].value, u"y");
    EXPECT_EQ(calls[5].comparison, StringComparison::CurrentCulture);
}

TEST(StringOperations, WithoutCultureCodeTheCultureFormsAreOrdinal) {
    sr::CultureCompareFunction saved = sr::CultureCompareHook;
    sr::CultureCompareHook = &sr::OrdinalCultureCompare;
    Check({
        ROW(Bool(S("Runner")->StartsWith(S("Run"))), "true"),
        ROW(Bool(S("Runner")->StartsWith(S("RUN"))), "false"),
        ROW(Bool(S("Runner")->StartsWith(S("RUN"), StringComparison::CurrentCultureIgnoreCase)), "true"),
        ROW(Int(S("banana")->IndexOf(S("an"))), "1"),
        ROW(Int(S("banana")->LastIndexOf(S("AN"), StringComparison::InvariantCultureIgnoreCase)), "3"),
        ROW(Sign(String::Compare(S("a"), S("B"), StringComparison::InvariantCultureIgnoreCase)), "<"),
        ROW(Sign(String::Compare(S("a"), S("B"), StringComparison::InvariantCulture)), ">"),
    });
    sr::CultureCompareHook = saved;
}

TEST(StringOperations, CompareOrdinalAndEquals) {
    Check({
        ROW(Sign(String::CompareOrdinal(S("abc"), S("abd"))), "<"),
        ROW(Sign(String::CompareOrdinal(S("abc"), S("ab"))), ">"),
        ROW(Sign(String::CompareOrdinal(S("B"), S("a"))), "<"),
        ROW(Sign(String::CompareOrdinal(StringRef(), S(""))), "<"),
        ROW(Sign(String::CompareOrdinal(S(""), StringRef())), ">"),
        ROW(Sign(String::CompareOrdinal(StringRef(), StringRef())), "="),
        ROW(Sign(String::CompareOrdinal(S("xabc"), 1, S("abz"), 0, 2)), "="),
        ROW(Sign(String::CompareOrdinal(S("xabc"), 1, S("abz"), 0, 3)), "<"),
        ROW(Sign(String::CompareOrdinal(S("abc"), 1, S("bc"), 0, 10)), "="),  // the length is cut to both ends
        THROWS(Sign(String::CompareOrdinal(S("abc"), 4, S("bc"), 0, 1)), kOutOfRange),
        THROWS(Sign(String::CompareOrdinal(S("abc"), 0, S("bc"), 0, -1)), kOutOfRange),
        // Ignoring case compares the upper-case forms: "_" sorts after "A".
        ROW(Sign(String::Compare(S("a"), S("_"), StringComparison::OrdinalIgnoreCase)), "<"),
        ROW(Sign(String::Compare(S("a"), S("_"), StringComparison::Ordinal)), ">"),
        ROW(Bool(String::Equals(S("Run"), S("rUN"), StringComparison::OrdinalIgnoreCase)), "true"),
        ROW(Bool(String::Equals(S("Run"), S("rUN"), StringComparison::Ordinal)), "false"),
        ROW(Bool(String::Equals(StringRef(), StringRef(), StringComparison::Ordinal)), "true"),
        ROW(Bool(String::Equals(S(""), StringRef(), StringComparison::OrdinalIgnoreCase)), "false"),
        ROW(Bool(String::IsNullOrEmpty(StringRef())), "true"),
        ROW(Bool(String::IsNullOrEmpty(S(""))), "true"),
        ROW(Bool(String::IsNullOrEmpty(S(" "))), "false"),
    });
}

TEST(StringOperations, Split) {
    Check({
        ROW(Pieces(S("a,b,,c")->Split(u',')), "a|b||c"),
        ROW(Pieces(S("a,b,,c")->Split(u',', StringSplitOptions::RemoveEmptyEntries)), "a|b|c"),
        ROW(Pieces(S(",")->Split(u',')), "|"),
        ROW(Pieces(S("")->Split(u',')), ""),
        ROW(Int(S("")->Split(u',')->Length()), "1"),
        ROW(Int(S("")->Split(u',', StringSplitOptions::RemoveEmptyEntries)->Length()), "0"),
        ROW(Pieces(S("a;b,c")->Split(Chars(u",;"))), "a|b|c"),
        ROW(Pieces(S(" a\tb\n\u00A0c")->Split(String::CharArray())), "|a|b||c"),
        ROW(Pieces(S("a b")->Split(Chars(u""))), "a|b"),
        ROW(Pieces(S("a,b,c,d")->Split(Chars(u","), 2)), "a|b,c,d"),
        ROW(Pieces(S("a,b")->Split(Chars(u","), 1)), "a,b"),
        ROW(Int(S("a,b")->Split(Chars(u","), 0)->Length()), "0"),
        ROW(Pieces(S("a,b")->Split(Chars(u","), 5)), "a|b"),
        // With the empty pieces removed, the separators after the last cut go too.
        ROW(Pieces(S(",a,,b,c")->Split(Chars(u","), 2, StringSplitOptions::RemoveEmptyEntries)), "a|b,c"),
        ROW(Pieces(S("a,,,")->Split(Chars(u","), 2, StringSplitOptions::RemoveEmptyEntries)), "a"),
        ROW(Pieces(S("a<>b<c")->Split(Strings({"<>", "<"}), StringSplitOptions::None)), "a|b|c"),
        // At each place the first separator of the list that matches.
        ROW(Pieces(S("a<>b")->Split(Strings({"<", "<>"}), StringSplitOptions::None)), "a|>b"),
        ROW(Pieces(S("a--b----c")->Split(Strings({"--"}), StringSplitOptions::RemoveEmptyEntries)), "a|b|c"),
        ROW(Pieces(S("a b")->Split(Strings({nullptr, ""}), StringSplitOptions::None)), "a b"),
        ROW(Pieces(S("a b")->Split(String::StringArray(), StringSplitOptions::None)), "a|b"),
        ROW(Pieces(S("1::2::3")->Split(Strings({"::"}), 2, StringSplitOptions::None)), "1|2::3"),
        THROWS(Pieces(S("a")->Split(Chars(u","), -1)), kOutOfRange),
        THROWS(Pieces(S("a")->Split(u',', static_cast<StringSplitOptions>(2))), kArgument),
    });
}

TEST(StringOperations, ReplaceTrimAndPad) {
    Check({
        ROW(U8(S("a.b.c")->Replace(u'.', u'/')), "a/b/c"),
        ROW(U8(S("banana")->Replace(S("an"), S("AN"))), "bANANa"),
        ROW(U8(S("aaa")->Replace(S("aa"), S("b"))), "ba"),
        ROW(U8(S("banana")->Replace(S("a"), StringRef())), "bnn"),
        ROW(U8(S("banana")->Replace(S("x"), S("y"))), "banana"),
        THROWS(U8(S("banana")->Replace(StringRef(), S("y"))), kNull),
        THROWS(U8(S("banana")->Replace(S(""), S("y"))), kArgument),
        ROW(U8(S(" \t\r\n run \xE3\x80\x80\xC2\xA0")->Trim()), "run"),
        ROW(U8(S("  run  ")->TrimStart()), "run  "),
        ROW(U8(S("  run  ")->TrimEnd()), "  run"),
        ROW(U8(S("xyrunyx")->Trim(Chars(u"xy"))), "run"),
        ROW(U8(S("xyrunyx")->TrimStart(Chars(u"xy"))), "runyx"),
        ROW(U8(S("xyrunyx")->TrimEnd(u'x')), "xyruny"),
        ROW(U8(S(" run ")->Trim(String::CharArray())), "run"),
        ROW(U8(S("xxx")->Trim(u'x')), ""),
        ROW(U8(S("7")->PadLeft(3)), "  7"),
        ROW(U8(S("7")->PadLeft(3, u'0')), "007"),
        ROW(U8(S("7")->PadRight(3, u'.')), "7.."),
        ROW(U8(S("789")->PadLeft(2)), "789"),
        THROWS(U8(S("7")->PadRight(-1)), kOutOfRange),
        ROW(U8(S("ac")->Insert(1, S("b"))), "abc"),
        ROW(U8(S("ab")->Insert(2, S("c"))), "abc"),
        THROWS(U8(S("ab")->Insert(3, S("c"))), kOutOfRange),
        THROWS(U8(S("ab")->Insert(0, StringRef())), kNull),
        ROW(U8(S("abcdef")->Remove(2)), "ab"),
        ROW(U8(S("abcdef")->Remove(1, 3)), "aef"),
        ROW(U8(S("abcdef")->Remove(6, 0)), "abcdef"),
        THROWS(U8(S("abcdef")->Remove(6)), kOutOfRange),
        THROWS(U8(S("abcdef")->Remove(4, 3)), kOutOfRange),
        THROWS(U8(S("abcdef")->Remove(-1, 1)), kOutOfRange),
    });
}

TEST(StringOperations, JoinConcatFormatAndCharArrays) {
    Check({
        ROW(U8(String::Join(S(", "), Strings({"a", nullptr, "c"}))), "a, , c"),
        ROW(U8(String::Join(StringRef(), Strings({"a", "b"}))), "ab"),
        ROW(U8(String::Join(S("-"), Strings({"a", "b", "c", "d"}), 1, 2)), "b-c"),
        ROW(U8(String::Join(S("-"), Strings({}))), ""),
        THROWS(U8(String::Join(S("-"), String::StringArray())), kNull),
        THROWS(U8(String::Join(S("-"), Strings({"a"}), 1, 1)), kOutOfRange),
        ROW(U8(String::Concat(S("lane "), sr::Box(int32_t(3)), sr::Box(u'!'))), "lane 3!"),
        ROW(U8(String::Concat(sr::Box(1.5), StringRef(), sr::Box(true), S("."))), "1.5True."),
        ROW(U8(String::Concat(Strings({"a", nullptr, "b"}))), "ab"),
        THROWS(U8(String::Concat(String::ObjectArray())), kNull),
        ROW(U8(String::Format(S("{0} of {1,3}"), sr::Box(int32_t(2)), sr::Box(int32_t(10)))), "2 of  10"),
        ROW(U8(String::Format(S("{0:F1}|{1}|{2}"), sr::Box(2.25f), StringRef(), S("x"))), "2.2||x"),
        THROWS(U8(String::Format(StringRef(), sr::Box(1))), kNull),
        THROWS(U8(String::Format(S("{0}"), String::ObjectArray())), kNull),
        ROW(Int(S("abc")->ToCharArray()->Length()), "3"),
        ROW(std::string(1, char((*S("abc")->ToCharArray(1, 2))[1])), "c"),
        ROW(Int(S("abc")->ToCharArray(3, 0)->Length()), "0"),
        THROWS(Int(S("abc")->ToCharArray(2, 2)->Length()), kOutOfRange),
    });
    EXPECT_THROW(String::Format(S("{1}"), sr::Box(1)), sr::Error<System::FormatException>);
}

TEST(StringOperations, UnchangedResultsAreTheSameString) {
    StringRef s = S("run");
    EXPECT_EQ(s->Trim().get(), s.get());
    EXPECT_EQ(s->Substring(0).get(), s.get());
    EXPECT_EQ(s->Replace(u'x', u'y').get(), s.get());
    EXPECT_EQ(s->PadLeft(2).get(), s.get());
}

TEST(StringOperations, EqualityWithUtf8Text) {
    Check({
        ROW(Bool(S("run") == "run"), "true"),
        ROW(Bool(S("run") == "ru"), "false"),
        ROW(Bool(S("ru") == "run"), "false"),
        ROW(Bool(S("\xC3\xA9t\xC3\xA9") == "\xC3\xA9t\xC3\xA9"), "true"),
        ROW(Bool(S("ete") == "\xC3\xA9t\xC3\xA9"), "false"),
        ROW(Bool(StringRef() == ""), "false"),
    });
}

TEST(StringOperations, ScriptCodeFindsThemByName) {
    std::vector<std::string> names;
    for (const sr::Method* method : String::StaticClass()->Methods()) names.push_back(method->name);
    for (const char* name : {"Substring", "Replace", "Contains", "StartsWith", "EndsWith", "Trim", "IsNullOrEmpty"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_TRUE(sr::EnumToString(StringComparison::OrdinalIgnoreCase) == "OrdinalIgnoreCase");
    EXPECT_EQ(sr::EnumParse<StringSplitOptions>(u"RemoveEmptyEntries", false), StringSplitOptions::RemoveEmptyEntries);
}

// The view forms C++ code uses on UTF-16 views and UTF-8 text.
TEST(OrdinalText, TrimsAndTestsViews) {
    EXPECT_EQ(sr::Trim(u" 'utf-8'; ", u" ';"), u"utf-8");
    EXPECT_EQ(sr::TrimStart(u"xxaxx", u"x"), u"axx");
    EXPECT_EQ(sr::TrimEnd(u"xxaxx", u"x"), u"xxa");
    EXPECT_EQ(sr::Trim(u"xx", u"x"), u"");
    EXPECT_EQ(sr::Trim(u" a ", u""), u" a ");
    EXPECT_TRUE(sr::StartsWithOrdinal(std::string_view("Orvan.Debug"), "Orvan."));
    EXPECT_FALSE(sr::StartsWithOrdinal(std::string_view("Or"), "Orvan"));
    EXPECT_TRUE(sr::EndsWithOrdinal(u"Lane.cpp", u".cpp"));
    EXPECT_FALSE(sr::EndsWithOrdinal(std::string_view("cpp"), ".cpp"));
    EXPECT_TRUE(sr::ContainsOrdinal(std::string_view("at Lane.Run ()"), "Lane"));
    EXPECT_FALSE(sr::ContainsOrdinal(u"at Lane.Run ()", u"lane"));
}

}  // namespace
