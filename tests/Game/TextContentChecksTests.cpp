// The builder refuses string tables whose texts do not fit their keys, at
// their lines, and fills each table's name hash from its object's name.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/ContentCheckSupport.h"

namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;

std::string Table(const std::string& language, const std::string& keys, const std::string& texts) {
    return R"({ "gameObject": "Game_)" + language + R"(_Base", "components": [{ "script": "StringTableAsset", "fields": { "keys": [)" +
           keys + R"(], "texts": [)" + texts + "] } }] }";
}

TEST(TextContentChecks, TablesWhoseTextsDoNotFitTheirKeysAreRefused) {
    struct Case {
        const char* keys;
        const char* texts;
        const char* usTexts;  // the second language's texts for the same keys
        const char* fault;    // null: built; else the second table's fault
    } cases[] = {
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings!", "Points")", nullptr},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings")",
         "the string table 'Game_EnglishUS_Base' has 1 text(s) for 2 key(s)"},
        {R"("RINGS", "rings\r\n")", R"("a", "b")", R"("a", "b")",
         "the string table 'Game_English_Base' has the keys \"RINGS\" and \"rings\r\n\" of one hash"},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings", "#MISSING score")",
         "the string table 'Game_EnglishUS_Base' has a text of \"SCORE\" that begins with the missing-text marker"},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("rings", "Score")",
         "the string table 'Game_EnglishUS_Base' gives \"RINGS\" 0 placeholder(s), 'Game_English_Base' 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usTexts);
        const std::string first = Table("English", c.keys, c.texts), second = Table("EnglishUS", c.keys, c.usTexts);
        const bool inFirst = c.fault && std::string(c.fault).find("'Game_English_Base' has") != std::string::npos;
        ExpectBuild(MainData(first + ",\n" + second), "string tables",
                    std::string(inFirst ? "Game_English_Base" : "Game_EnglishUS_Base") + "/StringTableAsset",
                    inFirst ? first : second, c.fault);
    }
}

}  // namespace
