// The small JSON reader: what a text reads as, what it keeps as written,
// and the texts and nestings it refuses.
#include <string>

#include "Game/Framework/Json/JsonReader.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/OrvanException.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest::jsonreader {
namespace {

using Game::JsonReader;

class JsonReaderTest : public GameTest {
protected:
    static sr::Ref<JsonReader::Map> Read(const std::string& text) { return JsonReader::New(sr::Str(text))->Parse(); }
    static std::string Failure(const std::string& text) {
        try {
            Read(text);
        } catch (const sr::Error<OrvanEngine::OrvanException>& error) {
            return error.Exception()->get_Message()->ToUtf8();
        }
        return "no failure";
    }
    static sr::Ref<System::Object> At(const sr::Ref<JsonReader::Map>& map, const char* key) {
        sr::Ref<System::Object> value;
        EXPECT_TRUE(map->TryGetValue(sr::Str(key), value)) << key;
        return value;
    }
};

TEST_F(JsonReaderTest, ObjectsArraysNumbersAndLiteralsReadAsMapsListsDoublesAndBooleans) {
    const auto map = Read("{ \"a\": [1, 2, {\"b\": true}], \"c\": null, \"d\": -2.5e1, \"e\": \"x y\", \"f\": false }");
    ASSERT_EQ(map->get_Count(), 5);
    auto* list = dynamic_cast<JsonReader::List*>(At(map, "a").get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->get_Count(), 3);
    EXPECT_DOUBLE_EQ(sr::Unbox<double>((*list)[0]), 1.0);
    EXPECT_DOUBLE_EQ(sr::Unbox<double>((*list)[1]), 2.0);
    auto* inner = dynamic_cast<JsonReader::Map*>((*list)[2].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(sr::Unbox<bool>(At(sr::Ref<JsonReader::Map>(inner), "b")));
    EXPECT_EQ(At(map, "c"), nullptr);
    EXPECT_DOUBLE_EQ(sr::Unbox<double>(At(map, "d")), -25.0);
    // Blanks go from the whole text, inside strings too.
    EXPECT_EQ(At(map, "e")->ToString()->ToUtf8(), "xy");
    EXPECT_FALSE(sr::Unbox<bool>(At(map, "f")));
}

TEST_F(JsonReaderTest, AnEmptyObjectATrailingCommaEscapesAndARepeatedKeyAreTakenAsTheyCome) {
    EXPECT_EQ(Read("{}")->get_Count(), 0);
    const auto map = Read("{\"a\": 1, \"a\": 2, \"q\": \"say \\\"hi\\\"\", \"l\": [3,],}");
    EXPECT_EQ(map->get_Count(), 3);
    EXPECT_DOUBLE_EQ(sr::Unbox<double>(At(map, "a")), 2.0);
    EXPECT_EQ(At(map, "q")->ToString()->ToUtf8(), "say\\\"hi\\\"");
    EXPECT_EQ(dynamic_cast<JsonReader::List*>(At(map, "l").get())->get_Count(), 1);
}

TEST_F(JsonReaderTest, BrokenTextsAndNestingPastSixtyFourLevelsFail) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[1]", "ObjectOpen expected"},
        {"{\"a\" 1}", "Colon expected"},
        {"{a: 1}", "\" expected"},
        {"{\"a\": }", "unexpected token"},
        {"{\"a\": 1", "number without an end"},
        {"{\"a\": [1, 2", "number without an end"},
        {"{\"a\": {\"b\": 1}", "ObjectClose expected"},
    };
    for (const auto& c : cases) EXPECT_EQ(Failure(c.text), c.message) << c.text;

    const auto nested = [](int levels) {
        std::string text = "{";
        for (int i = 1; i < levels; ++i) text += "\"k\":{";
        return text + std::string(static_cast<size_t>(levels), '}');
    };
    EXPECT_EQ(Failure(nested(64)), "no failure");
    EXPECT_EQ(Failure(nested(65)), "nesting deeper than 64");
}

}  // namespace
}  // namespace gametest::jsonreader
