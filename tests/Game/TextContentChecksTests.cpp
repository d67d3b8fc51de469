// The builder refuses string tables whose texts do not fit their keys, and
// base tables of the game without a key its code asks for, at their lines, and fills each table's name hash from its object's name; it
// refuses a configuration text that does not read back as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>

#include "Game/Texts/TextContentChecks.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Image.h"
#include "tests/Game/ContentCheckSupport.h"
#include "tests/Game/GameTestSupport.h"

namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;
using namespace databuilder_test;

// A base table of the game: the keys and texts given, then the keys the
// game's code asks for by name (unless left out).
std::string Table(const std::string& language, std::string keys, std::string texts, bool gameKeys = true) {
    if (gameKeys) {
        keys += R"(, "ChallengesOpen", "ChallengesDone", "MapDistanceFormat", "MapRewardNoticeFormat", "CardMissionDone",)"
                R"( "CardChallengesCount", "CardChallengesTime")";
        texts += R"(, "{0} TO GO", "ALL DONE", "{0} m", "Next reward in {0} m", "DONE", "{0}/{1} DONE", "NEW IN {0}")";
    }
    return R"({ "gameObject": "Game_)" + language + R"(_Base", "components": [{ "script": "StringTableAsset", "fields": { "keys": [)" +
           keys + R"(], "texts": [)" + texts + "] } }] }";
}

TEST(TextContentChecks, TablesWhoseTextsDoNotFitTheirKeysAreRefused) {
    struct Case {
        const char* keys;
        const char* texts;
        const char* usTexts;  // the second language's texts for the same keys
        const char* fault;    // null: built; else the second table's fault
        bool usGameKeys = true;  // the second table holds the keys the game asks for
    } cases[] = {
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings!", "Points")", nullptr},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings")",
         "the string table 'Game_EnglishUS_Base' has 8 text(s) for 9 key(s)"},
        {R"("RINGS", "rings\r\n")", R"("a", "b")", R"("a", "b")",
         "the string table 'Game_English_Base' has the keys \"RINGS\" and \"rings\r\n\" of one hash"},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings", "#MISSING score")",
         "the string table 'Game_EnglishUS_Base' has a text of \"SCORE\" that begins with the missing-text marker"},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("rings", "Score")",
         "the string table 'Game_EnglishUS_Base' gives \"RINGS\" 0 placeholder(s), 'Game_English_Base' 1"},
        {R"("RINGS", "SCORE")", R"("{0:0} rings", "Score")", R"("{0:#,0.0} rings", "Score")", nullptr},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0:0%} rings", "Score")",
         "the string table 'Game_EnglishUS_Base' has a text of \"RINGS\" whose format does not parse"},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings", "Score {")",
         "the string table 'Game_EnglishUS_Base' has a text of \"SCORE\" whose format does not parse"},
        {R"("RINGS", "SCORE")", R"("{0} rings", "Score")", R"("{0} rings", "Score")",
         "the string table 'Game_EnglishUS_Base' has no text for the key \"ChallengesOpen\", which the game shows", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usTexts);
        const std::string first = Table("English", c.keys, c.texts),
                          second = Table("EnglishUS", c.keys, c.usTexts, c.usGameKeys);
        const bool inFirst = c.fault && std::string(c.fault).find("'Game_English_Base' has") != std::string::npos;
        ExpectBuild(MainData(first + ",\n" + second), "string tables",
                    std::string(inFirst ? "Game_English_Base" : "Game_EnglishUS_Base") + "/StringTableAsset",
                    inFirst ? first : second, c.fault);
    }
}

// A label's key that a language's base table lacks stops the build at the
// label's line: on the shipped screen the label would keep its stand-in.
TEST(TextContentChecks, ALabelKeyNoBaseTableHoldsIsRefusedAtItsLine) {
    const std::string tables = Table("English", R"("RINGS", "BEST")", R"("RINGS", "BEST")") + ",\n" +
                               Table("EnglishUS", R"("RINGS", "SCORE")", R"("RINGS", "SCORE")");
    struct Case {
        const char* component;
        const char* fault;  // null: built
        const char* object = "Caption/LocalizedLabel";
    } cases[] = {
        {R"({ "script": "LocalizedLabel", "fields": { "key": "rings\r\n" } })", nullptr},  // keys match as the tables do
        {R"({ "script": "LocalizedLabel", "fields": { "key": "" } })", nullptr},  // set at run time
        {R"({ "script": "LocalizedLabel", "fields": { "key": "BEST" } })",
         "a LocalizedLabel has the key \"BEST\", which the string table 'Game_EnglishUS_Base' lacks"},
        {R"({ "script": "LocalizedLabel", "fields": { "key": "SCORE" } })",
         "a LocalizedLabel has the key \"SCORE\", which the string table 'Game_English_Base' lacks"},
        // A component showing a text of a fixed key needs it too.
        {R"({ "script": "CharacterTokenLabel" })",
         "a CharacterTokenLabel has the key \"CHARACTER_TOKENS\", which the string table 'Game_EnglishUS_Base' lacks",
         "Caption/CharacterTokenLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string label = R"({ "gameObject": "Caption", "components": [)" + std::string(c.component) + "] }";
        ExpectBuild(MainData(tables + ",\n" + label), "label keys", c.object, label, c.fault);
    }
}

// A key in a content field the game looks its text up by (a tip's, a store
// item's, a mission's ...) that a base table lacks stops the build at the
// line of the component holding it, with the field's path.
TEST(TextContentChecks, AKeyOfAContentFieldNoBaseTableHoldsIsRefusedAtItsComponent) {
    const std::string tables = Table("English", R"("RINGS", "BEST")", R"("RINGS", "BEST")") + ",\n" +
                               Table("EnglishUS", R"("RINGS", "SCORE")", R"("RINGS", "SCORE")");
    struct Case {
        const char* component;
        const char* fault;  // null: built
    } cases[] = {
        {R"({ "script": "RotatingTips", "fields": { "tips": [{ "textKey": "RINGS" }, { "textKey": "" }] } })", nullptr},
        {R"({ "script": "RotatingTips", "fields": { "tips": [{ "textKey": "RINGS" }, { "textKey": "TIP_GONE" }] } })",
         "a RotatingTips's tips[1].textKey has the key \"TIP_GONE\", which the string table 'Game_EnglishUS_Base' lacks"},
        {R"({ "script": "Store", "fields": { "items": [{ "id": "a", "titleKey": "RINGS", "ribbonKey": "SCORE" }] } })",
         "a Store's items[0].ribbonKey has the key \"SCORE\", which the string table 'Game_English_Base' lacks"},
        {R"({ "script": "Store", "fields": { "items": [{ "id": "a", "titleKey": "RINGS", "linkText": "BEST" }] } })",
         "a Store's items[0].linkText has the key \"BEST\", which the string table 'Game_EnglishUS_Base' lacks"},
        {R"({ "script": "MissionManager", "fields": { "fixedMissions": [{ "type": 1, "textKey": "BEST" }] } })",
         "a MissionManager's fixedMissions[0].textKey has the key \"BEST\", which the string table "
         "'Game_EnglishUS_Base' lacks"},
        {R"({ "script": "PromoCardChooser", "fields": { "titleKey": "RINGS", "cards": [{ "textKey": "CARD" }] } })",
         "a PromoCardChooser's cards[0].textKey has the key \"CARD\", which the string table 'Game_EnglishUS_Base' lacks"},
        // A field of the component itself, and an array of keys.
        {R"({ "script": "RewardedOfferPopup", "fields": { "titleKey": "OFFER" } })",
         "a RewardedOfferPopup's titleKey has the key \"OFFER\", which the string table 'Game_EnglishUS_Base' lacks"},
        {R"({ "script": "VideoRecordingController", "fields": { "titleKeys": ["RINGS", "TITLE"] } })",
         "a VideoRecordingController's titleKeys has the key \"TITLE\", which the string table "
         "'Game_EnglishUS_Base' lacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string holder = R"({ "gameObject": "Holder", "components": [)" + std::string(c.component) + "] }";
        const std::string script = std::string(c.component).substr(13, std::string(c.component).find('"', 13) - 13);
        ExpectBuild(MainData(tables + ",\n" + holder), "label keys", "Holder/" + script, holder, c.fault);
    }
}

// Every listed field is a text or an array of texts of a class of the game.
using TextKeyFieldsImage = gametest::GameTest;
TEST_F(TextKeyFieldsImage, EveryListedFieldHoldsTexts) {
    const sr::Image* image = sr::FindImage("Game");
    ASSERT_NE(image, nullptr);
    for (const Game::TextKeyField& listed : Game::TextKeyFields()) {
        SCOPED_TRACE(std::string(listed.className) + "." + std::string(listed.field));
        const sr::Class* klass = image->ClassFromName("", listed.className);
        ASSERT_NE(klass, nullptr);
        const sr::Field* field = klass->FieldFromName(listed.field);
        ASSERT_NE(field, nullptr);
        const sr::Class* type = field->type->GetClass();
        EXPECT_TRUE(type == sr::ClassOf<System::String>() ||
                    (type->IsArray() && type->ElementClass() == sr::ClassOf<System::String>()));
    }
}

// The game's currency is rings, in every text it ships (the string tables'
// keys keep their names: "grant_coins" is a key, not a word shown).
TEST(TextContentChecks, TheShippedTextsSayRingsNeverCoins) {
    const fs::path tables = fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Prefabs" / "StringTables";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(tables)) {
        const std::string text = ReadText(entry.path());
        ++files;
        std::smatch found;
        EXPECT_FALSE(std::regex_search(text, found, std::regex("\\bcoins?\\b", std::regex::icase)))
            << entry.path() << ": " << found.str();
        EXPECT_NE(text.find("rings"), std::string::npos) << entry.path();
    }
    EXPECT_GE(files, 2);
}

// The second currency is gems wherever a text names it: the notices of a
// grant, the special offer's contents, the cloud comparison's row and the
// store (the keys keep their old names; the revive's and an event's tokens
// are other things, and stay tokens).
TEST(TextContentChecks, TheShippedTextsNameTheSecondCurrencyGems) {
    const std::string text =
        ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Prefabs" / "StringTables" / "Game_English_Base.json");
    const std::pair<const char*, const char*> cases[] = {
        {"NoticeOneTokenGranted", "1 gem"},
        {"grant_tokens", "{0} gems"},
        {"grant_coins_tokens", "{0} rings and {1} gems"},
        {"offer_tokens", "{0} gems"},
        {"offer_coins_tokens", "{0} rings + {1} gems"},
        {"CompareTokens", "Gems"},
        {"store_gem", "GEMS"},
        {"grant_marked_items", "{0} {1} tokens"},
        {"ReviveTokensNeeded", "YOU NEED {0} TOKENS"},
    };
    for (const auto& [key, shown] : cases)
        EXPECT_NE(text.find("\"" + std::string(key) + "\": \"" + shown + "\""), std::string::npos) << key;
}

class ConfigurationTextCheck : public gametest::GameTest {};

TEST_F(ConfigurationTextCheck, ATextThatDoesNotReadBackAsWrittenIsRefusedAtItsLine) {
    struct Case {
        const char* text;
        int line;           // 0: passes
        const char* fault;  // the start of the fault
    } cases[] = {
        {"section = Tuning\n{\n  Speed = 5\n  Label = \"a = b\"\n}\n", 0, nullptr},
        {"no configuration here\n", 0, nullptr},
        {"section = Tuning\n{\n  Speed = 5\n  \"Ratio=Max\" = 2\n}\n", 0, nullptr},  // a key holding "=" is quoted
        {"section = Tuning\n{\n  Speed = 5\n}\nsection = Empty\n{\n}\n", 5, "the section \"empty\" is lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Game::DataBuildFault> faults;
        Game::CheckConfigurationText("Raw/tuning.txt", c.text, faults);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front().message;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].line, c.line);
        EXPECT_EQ(faults[0].message.rfind(c.fault, 0), 0u) << faults[0].message;
    }
}

TEST(TextContentChecks, TheBuildStopsAtTheLineOfARawConfigurationThatDoesNotReadBack) {
    TempFolder folder("config-checks");
    WriteSources(folder, {{"mainData.json", MainData("{ \"gameObject\": \"Empty\" }")}});
    folder.Write("Raw/tuning.txt", "section = Tuning\n{\n  Speed = 5\n}\nsection = Empty\n{\n}\n");
    folder.Write("build.json", "{\"files\": [\"mainData.json\"], \"raw\": [\"tuning.txt\"]}\n");
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("Raw/tuning.txt:5: the check \"configuration texts\" refuses Raw/tuning.txt: the section "
                                "\"empty\""),
              std::string::npos)
        << built.output;
}

}  // namespace
