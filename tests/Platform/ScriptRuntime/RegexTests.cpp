#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Regex.h"
#include "TestSupport.h"

// Named, so its helpers and using-directives stay out of the other files of
// a unity batch.
namespace srtest_regex {

using namespace System::Text::RegularExpressions;

std::string U(const sr::Ref<System::String>& s) { return s ? sr::ToUtf8(s.get()) : "<null>"; }
sr::Ref<Regex> R(const char* pattern, RegexOptions options = RegexOptions::None) {
    return Regex::New(sr::Str(pattern).get(), options);
}

TEST(Regex, FirstMatchAndOptions) {
    struct Case {
        const char* pattern;
        RegexOptions options;
        const char* input;
        const char* value;  // nullptr: no match
        int index;
    };
    const RegexOptions none = RegexOptions::None;
    const Case cases[] = {
        {"\\d+", none, "lane 12 of 3", "12", 5},
        {"^b", none, "a\nb", nullptr, 0},
        {"^b", RegexOptions::Multiline, "a\nb", "b", 2},
        {"a$", none, "xa\n", "a", 1},  // "$" also before a final line end
        {"a.b", none, "a\nb", nullptr, 0},
        {"a.b", RegexOptions::Singleline, "a\nb", "a\nb", 0},
        {"a.b", none, "a\rb", "a\rb", 0},  // only "\n" ends a line
        {"STOP", none, "stop", nullptr, 0},
        {"STOP", RegexOptions::IgnoreCase, "non-stop", "stop", 4},
        {"I", RegexOptions::IgnoreCase | RegexOptions::CultureInvariant, "xi", "i", 1},
        {"\u00e9+", RegexOptions::IgnoreCase, "caf\u00c9\u00e9", "\u00c9\u00e9", 3},
        {"x*", none, "abc", "", 0},
        {"^[0-9]*$", none, "", "", 0},
        {"^[0-9]*$", none, "1a", nullptr, 0},
    };
    for (const Case& c : cases) {
        sr::Ref<Regex> regex = R(c.pattern, c.options);
        MatchRef match = regex->Match(sr::Str(c.input).get());
        EXPECT_EQ(match->get_Success(), c.value != nullptr) << c.pattern << " on " << c.input;
        EXPECT_EQ(regex->IsMatch(sr::Str(c.input).get()), c.value != nullptr) << c.pattern;
        if (!c.value) continue;
        EXPECT_EQ(U(match->get_Value()), c.value) << c.pattern;
        EXPECT_EQ(match->get_Index(), c.index) << c.pattern;
        EXPECT_EQ(match->get_Length(), int(std::u16string(sr::Utf8ToUtf16(c.value)).size())) << c.pattern;
    }
}

TEST(Regex, GroupsByNumberAndName) {
    // Unnamed groups are numbered first, the named ones after them.
    MatchRef m = R("(?<year>\\d{4})-(\\d\\d)(x)?")->Match(sr::Str("on 2026-01!").get());
    ASSERT_TRUE(m->get_Success());
    sr::Ref<GroupCollection> groups = m->get_Groups();
    ASSERT_EQ(groups->get_Count(), 4);
    EXPECT_EQ(U((*groups)[0]->get_Value()), "2026-01");
    EXPECT_EQ(U((*groups)[1]->get_Value()), "01");
    EXPECT_EQ((*groups)[1]->get_Index(), 8);
    EXPECT_FALSE((*groups)[2]->get_Success());  // (x)? took no part
    EXPECT_EQ(U((*groups)[2]->get_Value()), "");
    EXPECT_EQ(U((*groups)[3]->get_Value()), "2026");
    EXPECT_EQ(U((*groups)[3]->get_Name()), "year");
    EXPECT_EQ(U(groups->get_Item(sr::Str("year").get())->get_Value()), "2026");
    EXPECT_FALSE(groups->get_Item(sr::Str("month").get())->get_Success());
    EXPECT_FALSE((*groups)[9]->get_Success());

    // Brackets and parentheses in a comment are neither a class nor a group.
    for (const char* pattern : {"(?x) (\\d) # (no group)\n", "(?x) # (?<z>no group) [\n (?<y>\\d) ]"}) {
        MatchRef commented = R(pattern)->Match(sr::Str("a7]").get());
        ASSERT_EQ(commented->get_Groups()->get_Count(), 2) << pattern;
        EXPECT_EQ(U((*commented->get_Groups())[1]->get_Value()), "7") << pattern;
    }

    // A lane count read from an anchor's name: group 2 of the first match
    // that has it.
    sr::Ref<Regex> lanes = R("(Start|End)Anchor(\\d+)?");
    const std::pair<const char*, const char*> names[] = {
        {"StartAnchor3_Left", "3"}, {"EndAnchor12", "12"}, {"StartAnchor", nullptr}, {"Marker", nullptr}};
    for (const auto& [name, count] : names) {
        MatchRef match = lanes->Match(sr::Str(name).get());
        const bool found = match->get_Success() && match->get_Groups()->get_Count() >= 3 &&
                           (*match->get_Groups())[2]->get_Success();
        EXPECT_EQ(found, count != nullptr) << name;
        if (found) {
            EXPECT_EQ(U((*match->get_Groups())[2]->get_Value()), count) << name;
        }
    }
}

TEST(Regex, MatchesAndNextMatchStepPastEmptyMatches) {
    sr::Ref<MatchCollection> all = R("\\d+")->Matches(sr::Str("a1b22c333").get());
    ASSERT_EQ(all->get_Count(), 3);
    EXPECT_EQ(U((*all)[1]->get_Value()), "22");
    EXPECT_EQ((*all)[2]->get_Index(), 6);
    EXPECT_THROW((*all)[3], sr::Error<System::ArgumentOutOfRangeException>);

    std::vector<int> at;
    for (const MatchRef& m : *R("x*")->Matches(sr::Str("axb").get())) at.push_back(m->get_Index() * 10 + m->get_Length());
    EXPECT_EQ(at, (std::vector<int>{0, 11, 20, 30}));  // "" at 0, "x" at 1, "" at 2 and 3

    MatchRef m = R("[a-z]")->Match(sr::Str("ab").get());
    EXPECT_EQ(U(m->NextMatch()->get_Value()), "b");
    EXPECT_FALSE(m->NextMatch()->NextMatch()->get_Success());
    EXPECT_EQ(R("x")->Matches(sr::Str("abc").get())->get_Count(), 0);
}

TEST(Regex, ReplaceWithReferencesAndAnEvaluator) {
    struct Case {
        const char* pattern;
        const char* input;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"(\\w+)@(\\w+)", "me@host", "$2 at $1", "host at me"},
        {"(?<k>\\w+)=(\\d)", "a=1;b=2", "${k}:$1", "a:1;b:2"},
        {"(a)", "xa", "$10|$1$$|${9}|${none}", "x$10|a$|${9}|${none}"},
        {"b", "abc", "[$`|$&|$'|$_|$0]", "a[a|b|c|abc|b]c"},
        {"(a)|(b)", "ab", "<$+>", "<><b>"},  // the last group, also when it took no part
        {"([A-Z])", "MainMenu", " $1", " Main Menu"},
        {"\\s*//.*", "x = 1; // note\ny", "", "x = 1;\ny"},
        {"z", "abc", "-", "abc"},
        {"", "ab", "-", "-a-b-"},
        {"a", "aaa", "\\$", "\\$\\$\\$"},  // a backslash is plain text
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(Regex::Replace(sr::Str(c.input).get(), sr::Str(c.pattern).get(), sr::Str(c.replacement).get())),
                  c.expected)
            << c.pattern << " / " << c.replacement;

    int calls = 0;
    sr::Ref<MatchEvaluator> twice = MatchEvaluator::FromCallable([&](MatchRef m) {
        ++calls;
        return sr::Str(std::to_string(2 * std::stoi(U(m->get_Value()))));
    });
    EXPECT_EQ(U(R("\\d+")->Replace(sr::Str("1 and 21").get(), twice.get())), "2 and 42");
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(R("a")->Replace(sr::Str("a").get(), static_cast<MatchEvaluator*>(nullptr)),
                 sr::Error<System::ArgumentNullException>);
}

TEST(Regex, SplitKeepsCapturedSeparators) {
    struct Case {
        const char* pattern;
        const char* input;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {",", "a,b,,c", {"a", "b", "", "c"}},
        {"\\|\\|", "text||123", {"text", "123"}},
        {"(\\d)", "a1b2c", {"a", "1", "b", "2", "c"}},
        {",", "abc", {"abc"}},
        {",", ",a,", {"", "a", ""}},
    };
    for (const Case& c : cases) {
        auto parts = Regex::Split(sr::Str(c.input).get(), sr::Str(c.pattern).get());
        std::vector<std::string> got;
        for (const auto& part : *parts) got.push_back(U(part));
        EXPECT_EQ(got, c.parts) << c.pattern << " on " << c.input;
    }
}

TEST(Regex, RefusesMalformedPatternsWhenMade) {
    for (const char* bad : {"(", "a)", "[a-", "a{2,1}", "*a", "(?<n>a)(?<n>b)", "\\"}) {
        try {
            R(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const sr::Error<System::ArgumentException>& error) {
            EXPECT_EQ(error.Exception()->GetClass(), System::ArgumentException::StaticClass()) << bad;
            EXPECT_NE(error.Exception()->MessageUtf8().find(bad), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(R("a", RegexOptions(4)), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(Regex::New(nullptr), sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(R("a")->IsMatch(nullptr), sr::Error<System::ArgumentNullException>);
}

}  // namespace srtest_regex
