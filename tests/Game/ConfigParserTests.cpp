// The configuration text format: which lines are pairs and headers, blocks
// and unbalanced markers, the written form read back, and the lookups of
// keys specialised by build, country and application version.
#include <string>
#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Texts/LanguageInfo.h"
#include "Platform/Host/Device.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace configtest {
namespace {

using Game::ConfigEntry;
using Game::ConfigParser;
using Game::ConfigSection;

sr::Ref<System::String> T(const std::string& text) { return sr::Str(text); }

// "name: key=value; key=value" per section.
std::vector<std::string> Shape(const ConfigParser::Sections& sections) {
    std::vector<std::string> shape;
    if (sections.get() == nullptr) return shape;
    for (const sr::Ref<ConfigSection>& section : *sections) {
        std::string line = section->name->ToUtf8() + ":";
        if (section->entries.get() != nullptr)
            for (const sr::Ref<ConfigEntry>& entry : *section->entries)
                line += " " + entry->key->ToUtf8() + "=" + entry->value->ToUtf8() + ";";
        shape.push_back(line);
    }
    return shape;
}

ConfigParser::Entries EntriesOf(std::initializer_list<const char*> keys) {
    auto entries = sr::Array<sr::Ref<ConfigEntry>>::New(static_cast<int32_t>(keys.size()));
    int32_t at = 0;
    for (const char* key : keys) (*entries)[at++] = sr::New<ConfigEntry>(T(key), T(std::string("v:") + key));
    return entries;
}

std::string Found(const sr::Ref<ConfigEntry>& entry) { return entry.get() == nullptr ? "null" : entry->key->ToUtf8(); }

class ConfigParserTest : public gametest::GameTest {};

TEST_F(ConfigParserTest, OnlyLinesWithOneUnquotedSeparatorAndTwoSidesAreEntries) {
    const auto sections = ConfigParser::Parse(
        T("free text before any section\n"
          "section = Tuning\r\n"
          "{\n"
          "  Speed = Fast  \r\n"
          "a = b = c\n"
          "Quoted = \"b = c\"\n"
          "\n"
          "=\n"
          "Nothing =\n"
          "= nothing\n"
          "this prose has one = sign\n"
          "}\n"
          "Outside = ignored\n"
          "section = Second\n"
          "{\n"
          "section = NotAHeader\n"
          "}\n"));
    EXPECT_EQ(Shape(sections), (std::vector<std::string>{
                                   "tuning: speed=Fast; quoted=b = c; this prose has one=sign;",
                                   "second: section=NotAHeader;",
                               }));
}

TEST_F(ConfigParserTest, UnbalancedMarkersOrNoHeaderGiveNull) {
    for (const char* text : {"", "section = A\n{\n{\nk = v\n}\n", "section = A\n}\n", "k = v\n",
                             "{\nsection = Inside\n}\n"})
        EXPECT_EQ(ConfigParser::Parse(T(text)).get(), nullptr) << text;
    EXPECT_EQ(ConfigParser::Parse(nullptr).get(), nullptr);
}

// Without markers the first section reads to the end, the second header too.
TEST_F(ConfigParserTest, WithoutMarkersTheFirstSectionRunsToTheEnd) {
    EXPECT_EQ(Shape(ConfigParser::Parse(T("section = A\nx = 1\nsection = B\ny = 2\n"))),
              (std::vector<std::string>{"a: x=1; section=B; y=2;", "b: y=2;"}));
}

// Downloaded texts are bounded: one over the size cap, or whose headers
// without blocks would hand every later pair to every earlier section past
// the entry cap, is refused with a log instead of read.
TEST_F(ConfigParserTest, ATextOverItsCapsIsRefused) {
    std::string headers;
    for (int i = 0; i < 2000; ++i) headers += "section = s" + std::to_string(i) + "\nk = v\n";
    scriptingtest::LogRecorder log;
    EXPECT_EQ(ConfigParser::Parse(T(headers)).get(), nullptr);
    EXPECT_EQ(log.With("would hold over 1048576 entries").size(), 1u);
    std::string big = "section = A\n{\n";
    big += std::string(size_t(ConfigParser::MaxTextLength), 'x') + "\n}\n";
    EXPECT_EQ(ConfigParser::Parse(T(big)).get(), nullptr);
    EXPECT_EQ(log.With("a configuration may hold").size(), 1u);
    // Below both, the same shape reads.
    EXPECT_EQ(Shape(ConfigParser::Parse(T(headers.substr(0, headers.find("section = s100\n"))))).size(), 100u);
}

TEST_F(ConfigParserTest, TheWrittenFormReadsBackToEqualSections) {
    const auto sections = ConfigParser::Parse(
        T("section = Tuning\n{\nSpeed = Fast\nFormula = \"a=b\"\nCount = 3\n}\nsection = Empty\n{\n}\n"
          "section = Zones\n{\nZoneOne = True\n}\n"));
    ASSERT_EQ(Shape(sections).size(), 3u);
    const auto text = ConfigParser::ToText(sections);
    EXPECT_EQ(Shape(ConfigParser::Parse(text)),
              (std::vector<std::string>{"tuning: speed=Fast; formula=a=b; count=3;", "zones: zoneone=True;"}));
    EXPECT_EQ((*(*sections)[0]->entries)[0]->ToString()->ToUtf8(), "speed = Fast");

    // Keys and section names holding the separator are quoted as values are.
    auto odd = sr::Array<sr::Ref<ConfigSection>>::New(1);
    (*odd)[0] = sr::New<ConfigSection>(T("a=b"), EntriesOf({"x=y", "plain"}));
    EXPECT_EQ(Shape(ConfigParser::Parse(ConfigParser::ToText(odd))),
              (std::vector<std::string>{"a=b: x=y=v:x=y; plain=v:plain;"}));

    // A value the format cannot hold is left out, with a log.
    (*(*sections)[0]->entries)[0]->value = T("say \"hi\"");
    (*(*sections)[0]->entries)[2]->value = T("two\nlines");
    scriptingtest::LogRecorder log;
    EXPECT_EQ(Shape(ConfigParser::Parse(ConfigParser::ToText(sections))),
              (std::vector<std::string>{"tuning: formula=a=b;", "zones: zoneone=True;"}));
    EXPECT_EQ(log.With("ConfigParser.ToText").size(), 2u);

    // A section none of whose entries can be written is left out whole, not
    // written as an empty block that would read back as a section.
    (*(*sections)[2]->entries)[0]->value = T("carriage\rreturn");
    const auto written = ConfigParser::ToText(sections);
    EXPECT_EQ(Shape(ConfigParser::Parse(written)), (std::vector<std::string>{"tuning: formula=a=b;"}));
    EXPECT_EQ(ConfigParser::ToText(ConfigParser::Parse(written))->ToUtf8(), written->ToUtf8());
}

TEST_F(ConfigParserTest, SectionsAndTypedValues) {
    const auto sections = ConfigParser::Parse(T("section = A\n{\nn = -12 \nf = 2.5e1\nb = Yes\nc = nope\n}\n"));
    EXPECT_EQ(ConfigParser::FindSection(sections, T("A")).get(), nullptr);  // names are lower case
    const auto entries = ConfigParser::FindSection(sections, T("a"));
    ASSERT_NE(entries.get(), nullptr);
    int32_t number = 1;
    float real = 0;
    bool flag = false;
    EXPECT_TRUE(ConfigParser::TryGetInt(ConfigParser::FindKey(entries, T("N")), number));
    EXPECT_EQ(number, -12);
    EXPECT_FALSE(ConfigParser::TryGetInt(ConfigParser::FindKey(entries, T("f")), number));
    EXPECT_TRUE(ConfigParser::TryGetFloat(ConfigParser::FindKey(entries, T("f")), real));
    EXPECT_FLOAT_EQ(real, 25.f);
    EXPECT_TRUE(ConfigParser::TryGetBool(ConfigParser::FindKey(entries, T("b")), flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(ConfigParser::TryGetBool(ConfigParser::FindKey(entries, T("c")), flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(ConfigParser::TryGetBool(ConfigParser::FindKey(entries, T("missing")), flag));
    uint32_t hash = 0;
    EXPECT_TRUE(ConfigParser::TryGetHash(ConfigParser::FindKey(entries, T("b")), Game::Crc32::CaseMode::Lower, hash));
    EXPECT_EQ(hash, Game::Crc32::ComputeString(T("yes"), Game::Crc32::CaseMode::AsIs));
    EXPECT_EQ(ConfigParser::StripKeySuffix(T("speed-2.3-gb"))->ToUtf8(), "speed");
    EXPECT_EQ(ConfigParser::StripKeySuffix(T("speed"))->ToUtf8(), "speed");
    EXPECT_EQ(ConfigParser::StripKeySuffix(nullptr).get(), nullptr);
    ConfigSection::SetEntries(sections, T("a"), nullptr);
    EXPECT_EQ(ConfigSection::FindByName(sections, T("a"))->entries.get(), nullptr);
}

// The build is "runner" (its identifier less the common prefix); the
// application's version is 2.5.0.
TEST_F(ConfigParserTest, TheMostSpecificFormOfAKeyWins) {
    const auto entries = EntriesOf({"speed", "speed-gb", "speed@runner", "speed@runner-gb", "speed-fr-2.5.0"});
    struct Case {
        const char* locale;
        const char* found;
    };
    for (const Case& c : {Case{"en_US", "speed@runner"}, Case{"en_GB", "speed@runner-gb"}, Case{"fr_FR", "speed@runner"}}) {
        host::Device::current().setLocaleIdentifier(c.locale);
        EXPECT_EQ(Found(ConfigParser::FindKey(entries, T("Speed"))), c.found) << c.locale;
    }
    const auto plainAndCountry = EntriesOf({"speed", "speed-gb", "speed-fr-2.5.0"});
    for (const Case& c :
         {Case{"en_US", "speed"}, Case{"en_GB", "speed-gb"}, Case{"xx", "speed"}, Case{"fr_FR", "speed-fr-2.5.0"}}) {
        host::Device::current().setLocaleIdentifier(c.locale);
        EXPECT_EQ(Found(ConfigParser::FindKey(plainAndCountry, T("speed"))), c.found) << c.locale;
    }
    EXPECT_EQ(Found(ConfigParser::FindKey(plainAndCountry, T("sp"))), "null");
    EXPECT_EQ(Found(ConfigParser::FindKey(nullptr, T("speed"))), "null");
}

TEST_F(ConfigParserTest, AVersionedKeyAppliesFromItsVersionOn) {
    host::Device::current().setLocaleIdentifier("en_GB");
    struct Case {
        std::vector<const char*> keys;
        const char* found;
    };
    const Case cases[] = {
        {{"speed-2.0", "speed-2.3", "speed-3.0", "speed"}, "speed-2.3"},
        {{"speed", "speed-3.0"}, "speed"},
        {{"bonusspeed-2.0", "speed-gb"}, "speed-gb"},  // no version of "speed"
        {{"speed-gb-2.1", "speed-2.4"}, "speed-2.4"},
        {{"speed-gb-2.5.0", "speed-2.4"}, "speed-gb-2.5.0"},  // the exact form at once
        {{"speed-2.x", "speed-1.0.0.0.0"}, "null"},
        {{"speed-1.0", "speed-1.0"}, "speed-1.0"},
    };
    for (const Case& c : cases) {
        auto entries = sr::Array<sr::Ref<ConfigEntry>>::New(static_cast<int32_t>(c.keys.size()));
        for (size_t i = 0; i < c.keys.size(); ++i)
            (*entries)[static_cast<int32_t>(i)] = sr::New<ConfigEntry>(T(c.keys[i]), T("v"));
        EXPECT_EQ(Found(ConfigParser::FindVersionedKey(entries, T("speed"))), c.found) << c.keys[0];
    }
}

}  // namespace
}  // namespace configtest
