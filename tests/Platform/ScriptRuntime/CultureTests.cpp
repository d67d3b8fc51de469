#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/CultureInfo.h"
#include "TestSupport.h"

namespace {

using System::Globalization::CultureInfo;
using System::Globalization::CultureNotFoundException;

// Each test starts and ends in the run's own current culture.
class Culture : public ::testing::Test {
protected:
    void TearDown() override { CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo("en-US").get()); }
    static sr::Ref<CultureInfo> Get(std::string_view name) { return CultureInfo::GetCultureInfo(name); }
    static std::string Upper(std::u16string_view text, const CultureInfo* c = nullptr) {
        return sr::ToUtf8(System::String::New(sr::ToUpper(text, c)).get());
    }
    static std::string Lower(std::u16string_view text, const CultureInfo* c = nullptr) {
        return sr::ToUtf8(System::String::New(sr::ToLower(text, c)).get());
    }
};

TEST_F(Culture, NamesIcuKnowsAndUnknownOnes) {
    EXPECT_EQ(sr::ToUtf8(CultureInfo::get_CurrentCulture()->get_Name().get()), "en-US");
    EXPECT_TRUE(CultureInfo::get_InvariantCulture()->IsInvariant());
    EXPECT_EQ(CultureInfo::get_InvariantCulture()->get_Name()->Length(), 0);
    EXPECT_EQ(Get("").get(), CultureInfo::get_InvariantCulture().get());
    EXPECT_EQ(Get("de-DE").get(), Get("de-DE").get());  // shared
    EXPECT_EQ(sr::ToUtf8(Get("pt_br")->get_Name().get()), "pt-BR");
    for (const char* name : {"tr-TR", "de", "pt_BR", "ja-JP", "fr-CA"}) EXPECT_NO_THROW(Get(name)) << name;
    for (const char* name : {"xx-YY", "en-QQ", "not a culture", "en-US-"})
        EXPECT_THROW(Get(name), sr::Error<CultureNotFoundException>) << name;
    EXPECT_THROW(CultureInfo::GetCultureInfo(static_cast<const System::String*>(nullptr)),
                 sr::Error<System::ArgumentNullException>);
    EXPECT_THROW(CultureInfo::set_CurrentCulture(nullptr), sr::Error<System::ArgumentNullException>);
    // A culture-not-found is an argument error.
    EXPECT_THROW(Get("xx-YY"), sr::Error<System::ArgumentException>);
}

TEST_F(Culture, TurkishCaseAgainstInvariant) {
    CultureInfo::set_CurrentCulture(Get("tr-TR").get());
    EXPECT_EQ(Upper(u"i"), "İ");
    EXPECT_EQ(Lower(u"I"), "ı");
    EXPECT_EQ(sr::ToUtf8(sr::ToUpperInvariant(sr::Str("i").get()).get()), "I");
    EXPECT_EQ(sr::ToUtf8(sr::ToLowerInvariant(sr::Str("I").get()).get()), "i");
    CultureInfo::set_CurrentCulture(Get("en-US").get());
    EXPECT_EQ(Upper(u"i"), "I");
    EXPECT_EQ(Upper(u"i", Get("tr-TR").get()), "İ");
}

TEST_F(Culture, CaseMappingBeyondLatin1KeepsOneCharacterForOne) {
    struct Row {
        std::u16string text;
        std::string upper, lower;
    } rows[] = {
        {u"straße", "STRAßE", "straße"},     // ß has no one-letter capital
        {u"Ωμέγα", "ΩΜΈΓΑ", "ωμέγα"},        // Greek
        {u"Привет", "ПРИВЕТ", "привет"},     // Cyrillic
        {u"ǅemal", "ǄEMAL", "ǆemal"},        // title-case digraph
        {u"\U00010428x", "\U00010400X", "\U00010428x"},  // Deseret, outside the BMP
        {u"ĳ123", "Ĳ123", "ĳ123"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Upper(r.text), r.upper);
        EXPECT_EQ(Lower(r.text), r.lower);
        EXPECT_EQ(sr::ToUtf8(System::String::New(sr::ToUpperInvariant(r.text)).get()), r.upper);
        EXPECT_EQ(sr::ToUtf8(System::String::New(sr::ToLowerInvariant(r.text)).get()), r.lower);
    }
    EXPECT_THROW(sr::ToUpper(static_cast<const System::String*>(nullptr)), sr::Error<System::ArgumentNullException>);
}

TEST_F(Culture, CompareAndStartsWithIgnoreWhatTheCollationIgnores) {
    const CultureInfo* en = Get("en-US").get();
    EXPECT_LT(sr::CultureCompare(en, u"apple", u"Banana", false), 0);  // ordinal would put "B" first
    EXPECT_GT(sr::CultureCompare(en, u"b", u"A", false), 0);
    EXPECT_NE(sr::CultureCompare(en, u"abc", u"ABC", false), 0);
    EXPECT_EQ(sr::CultureCompare(en, u"abc", u"ABC", true), 0);
    EXPECT_NE(sr::CultureCompare(en, u"resume", u"résumé", true), 0);  // accents still count
    EXPECT_EQ(sr::CultureCompare(en, u"co\u00ADop", u"coop", false), 0);  // soft hyphen
    EXPECT_EQ(sr::CultureCompare(nullptr, u"a", u"a", false), 0);

    EXPECT_TRUE(sr::CultureStartsWith(en, u"\u00ADHello world", u"Hello", false));
    EXPECT_TRUE(sr::CultureStartsWith(en, u"He\u00ADllo", u"Hello", false));
    EXPECT_TRUE(sr::CultureStartsWith(en, u"HELLO", u"hello", true));
    EXPECT_FALSE(sr::CultureStartsWith(en, u"HELLO", u"hello", false));
    EXPECT_FALSE(sr::CultureStartsWith(en, u"Hel", u"Hello", false));
    EXPECT_TRUE(sr::CultureStartsWith(en, u"anything", u"", false));

    EXPECT_EQ(sr::CultureIndexOf(en, u"say HELLO", u"hello", true), 4);
    EXPECT_EQ(sr::CultureIndexOf(en, u"say HELLO", u"hello", false), -1);
    EXPECT_EQ(sr::CultureIndexOf(en, u"abc", u"", false), 0);
    EXPECT_EQ(sr::CultureIndexOf(en, u"", u"a", false), -1);

    // Turkish collation: dotted and dotless i are different letters.
    const CultureInfo* tr = Get("tr-TR").get();
    EXPECT_NE(sr::CultureCompare(tr, u"i", u"I", true), 0);
    EXPECT_EQ(sr::CultureCompare(tr, u"i", u"İ", true), 0);
}

TEST_F(Culture, NumberAndDateDataComeFromTheCulture) {
    const CultureInfo* de = Get("de-DE").get();
    EXPECT_EQ(de->DecimalSeparator(), u",");
    EXPECT_EQ(de->GroupSeparator(), u".");
    EXPECT_EQ(de->ShortDatePattern(), u"dd.MM.yyyy");
    EXPECT_EQ(de->DateSeparator(), u".");
    EXPECT_EQ(de->MonthName(3), u"März");
    const CultureInfo* en = Get("en-US").get();
    EXPECT_EQ(en->ShortDatePattern(), u"M/d/yyyy");
    EXPECT_EQ(en->LongTimePattern(), u"h:mm:ss tt");
    EXPECT_EQ(en->DayName(0), u"Sunday");
    const CultureInfo* inv = CultureInfo::get_InvariantCulture().get();
    EXPECT_EQ(inv->DecimalSeparator(), u".");
    EXPECT_EQ(inv->GroupSeparator(), u",");
    EXPECT_EQ(inv->ShortDatePattern(), u"MM/dd/yyyy");
}

}  // namespace

namespace {

// String's culture comparisons reach the cultures once the core library has
// registered: what the collation ignores (a soft hyphen) counts for nothing
// there, and for everything under Ordinal.
TEST_F(Culture, StringOperationsByCultureGoThroughTheCollation) {
    using System::StringComparison;
    const auto text = System::String::New(u"co\u00ADop co\u00ADop");
    const auto coop = System::String::New(u"coop");
    const auto upper = System::String::New(u"COOP");
    struct Case {
        StringComparison comparison;
        bool startsWith, endsWith;
        int indexOf, lastIndexOf;
    };
    const Case cases[] = {
        {StringComparison::CurrentCulture, true, true, 0, 6},
        {StringComparison::InvariantCulture, true, true, 0, 6},
        {StringComparison::Ordinal, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.comparison));
        EXPECT_EQ(text->StartsWith(coop, c.comparison), c.startsWith);
        EXPECT_EQ(text->EndsWith(coop, c.comparison), c.endsWith);
        EXPECT_EQ(text->IndexOf(coop, c.comparison), c.indexOf);
        EXPECT_EQ(text->LastIndexOf(coop, c.comparison), c.lastIndexOf);
    }
    EXPECT_TRUE(text->StartsWith(upper, StringComparison::CurrentCultureIgnoreCase));
    EXPECT_FALSE(text->StartsWith(upper, StringComparison::CurrentCulture));
    EXPECT_EQ(System::String::Compare(System::String::New(u"co\u00ADop"), coop, StringComparison::InvariantCulture), 0);
    EXPECT_NE(System::String::Compare(System::String::New(u"co\u00ADop"), coop, StringComparison::Ordinal), 0);
}

}  // namespace
