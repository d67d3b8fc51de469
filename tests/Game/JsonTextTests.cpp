// JSON text read into dictionaries, lists, texts, doubles and bools and
// written back; the record of four integers and a label read from it, and
// the component that keeps the last one it was sent.
#include <cmath>
#include <limits>
#include <string>

#include "Game/Framework/GameStatics.h"
#include "Game/Framework/Json/JsonRecord.h"
#include "Game/Framework/Json/JsonText.h"
#include "Game/Gestures/PointerSource.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Utf.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::JsonArray;
using Game::JsonObject;
using Game::JsonRecord;
using Game::JsonText;
using System::Collections::Generic::List;

// The value's shape with the class of every leaf: d:1 (double), s:x
// (text), b:true (bool), null; {name=value,...} and [value,...].
std::string Shape(const sr::Ref<System::Object>& value) {
    if (!value) return "null";
    if (auto* text = dynamic_cast<System::String*>(value.get())) return "s:" + text->ToUtf8();
    if (value->GetClass() == sr::ClassOf<double>()) {
        std::string number = std::to_string(sr::Unbox<double>(value));
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') number.pop_back();
        return "d:" + number;
    }
    if (value->GetClass() == sr::ClassOf<bool>()) return sr::Unbox<bool>(value) ? "b:true" : "b:false";
    std::string out;
    if (auto* object = dynamic_cast<JsonObject*>(value.get())) {
        for (const auto& pair : *object) out += (out.empty() ? "" : ",") + pair.Key->ToUtf8() + "=" + Shape(pair.Value);
        return "{" + out + "}";
    }
    if (auto* array = dynamic_cast<JsonArray*>(value.get())) {
        for (const sr::Ref<System::Object>& item : *array) out += (out.empty() ? "" : ",") + Shape(item);
        return "[" + out + "]";
    }
    return "?" + value->GetClass()->FullName();
}

std::string Encoded(const sr::Ref<System::Object>& value) {
    sr::Ref<System::String> text = JsonText::Encode(value);
    return text ? text->ToUtf8() : "none";
}

class Json : public GameTest {};

TEST_F(Json, TextDecodesToTheValuesItHolds) {
    struct Case {
        const char* json;
        std::string shape;
        int errorIndex;
    } cases[] = {
        {R"({"a":[1,2.5,"x",true,null]})", "{a=[d:1,d:2.5,s:x,b:true,null]}", -1},
        {"[1 2]", "[d:1,d:2]", -1},  // commas are optional
        {"[,1,,2,]", "[d:1,d:2]", -1},
        {R"({"k":1,"j":0,"k":2})", "{k=d:2,j=d:0}", -1},  // the last value of a repeated key
        {" {\t\"n\" :\r\n -1.5e2 , \"f\":false } ", "{n=d:-150,f=b:false}", -1},
        {R"("a\"\\\/\b\f\n\r\t\u00e9\u00C9\q.")", "s:a\"\\/\b\f\n\r\t\u00e9\u00c9.", -1},  // \q is dropped
        {R"(["\ud83d\ude00"])", "[s:\U0001F600]", -1},
        {"[]", "[]", -1},
        {"#", "null", 0},
        {"", "null", 0},
        {"  tru", "null", 0},
        {R"({"a":#})", "null", 5},  // a failure inside reaches the caller
        {R"([1,{"b":[tru]}])", "null", 9},
        {R"({"a":1)", "null", 6},
        {R"("abc)", "null", 4},
        {R"("\u00e)", "null", 3},
        {R"("\u00g0")", "null", 3},
        {"[-]", "null", 2},
        {"[1-2]", "null", 4},
        {R"({"a" 1})", "null", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shape(JsonText::Decode(sr::Str(c.json))), c.shape) << c.json;
        EXPECT_EQ(JsonText::GetLastErrorIndex(), c.errorIndex) << c.json;
        EXPECT_EQ(JsonText::LastDecodeSucceeded(), c.errorIndex == -1) << c.json;
    }
    // No text: nothing read, the last error kept.
    EXPECT_EQ(JsonText::Decode(nullptr).get(), nullptr);
    EXPECT_EQ(JsonText::GetLastErrorIndex(), 6);
}

TEST_F(Json, NestingDeeperThanTheBoundFailsAtTheBracketPastIt) {
    const auto nested = [](int depth) { return std::string(size_t(depth), '[') + "1" + std::string(size_t(depth), ']'); };
    const sr::Ref<System::Object> deepest = JsonText::Decode(sr::Str(nested(JsonText::kMaxDepth)));
    EXPECT_NE(deepest.get(), nullptr);
    EXPECT_EQ(JsonText::GetLastErrorIndex(), -1);
    EXPECT_EQ(JsonText::Decode(sr::Str(nested(JsonText::kMaxDepth + 1))).get(), nullptr);
    EXPECT_EQ(JsonText::GetLastErrorIndex(), JsonText::kMaxDepth);
    // Depth is nesting, not the number of brackets.
    std::string siblings = "[";
    for (int i = 0; i < 300; ++i) siblings += "[],";
    EXPECT_NE(JsonText::Decode(sr::Str(siblings + "{}]")).get(), nullptr);
}

TEST_F(Json, TheSnippetShowsTheTextAroundTheFailure) {
    JsonText::Decode(sr::Str("[1,#456789"));
    ASSERT_EQ(JsonText::GetLastErrorIndex(), 3);
    EXPECT_EQ(JsonText::GetLastErrorSnippet()->ToUtf8(), "[1,#456789");
    JsonText::Decode(sr::Str("[0,1,2,3,4,5,6,7,8,9,10,11,12,13,#,15,16,17,18,19,20]"));
    ASSERT_EQ(JsonText::GetLastErrorIndex(), 33);
    EXPECT_EQ(JsonText::GetLastErrorSnippet()->ToUtf8(), "2,13,#,15,16,17,18,19");
    JsonText::Decode(sr::Str("[1]"));
    EXPECT_EQ(JsonText::GetLastErrorSnippet()->ToUtf8(), "");
}

TEST_F(Json, ValuesEncodeAsJsonText) {
    sr::Ref<JsonObject> k = JsonObject::New();
    k->Set(sr::Str("k"), sr::Box(0.1));
    sr::Ref<JsonObject> order = JsonObject::New();
    order->Set(sr::Str("b"), sr::Box(int32_t(1)));
    order->Set(sr::Str("a"), nullptr);
    sr::Ref<JsonArray> mixed = JsonArray::New();
    for (sr::Ref<System::Object> item : {sr::Box(int32_t(3)), sr::Box(2.5f), sr::Box(false), sr::Ref<System::Object>(),
                                         sr::Box(uint64_t(1) << 40), sr::Box(int8_t(-7)), sr::Ref<System::Object>(k)})
        mixed->Add(item);
    sr::Ref<System::Collections::Generic::StringDictionary> texts = System::Collections::Generic::StringDictionary::New();
    texts->Add(sr::Str("a"), sr::Str("x\"y"));
    texts->Add(sr::Str("n"), nullptr);
    sr::Ref<List<sr::Ref<System::String>>> names = List<sr::Ref<System::String>>::New();
    names->Add(sr::Str("p"));
    names->Add(sr::Str("q"));
    sr::Ref<sr::Array<int32_t>> numbers = sr::Array<int32_t>::New(2);
    (*numbers)[0] = 4;
    (*numbers)[1] = -5;
    struct Case {
        sr::Ref<System::Object> value;
        std::string json;
    } cases[] = {
        {k, R"({"k":0.1})"},
        {order, R"({"b":1,"a":null})"},
        {mixed, R"([3,2.5,false,null,1099511627776,-7,{"k":0.1}])"},
        {texts, R"({"a":"x\"y","n":null})"},
        {names, R"(["p","q"])"},
        {numbers, "[4,-5]"},
        {System::String::New(u"\u00e9"), R"("\u00e9")"},
        {System::String::New(u"\\/\b\f\n\r\t\x01~\x7f\u20ac"), R"("\\/\b\f\n\r\t\u0001~\u007f\u20ac")"},
        {sr::Box(char16_t(u'x')), R"("x")"},
        {sr::Box(1.0 / 3), "0.333333333333333"},
        {sr::Box(1e20), "1E+20"},
        {sr::Box(true), "true"},
        {nullptr, "null"},
        {JsonArray::New(), "[]"},
        // No JSON form: the whole text is none.
        {sr::New<JsonRecord>(), "none"},
        {sr::Box(std::numeric_limits<double>::quiet_NaN()), "none"},
        {sr::Box(std::numeric_limits<float>::infinity()), "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Encoded(c.value), c.json) << c.json;
    mixed->Add(sr::New<JsonRecord>());
    EXPECT_EQ(Encoded(mixed), "none");
    // Text the writer wrote reads back as the same text.
    const std::string compact = R"({"a":[1,2.5,"x\n",true,null,{}],"b":-0.001})";
    EXPECT_EQ(Encoded(JsonText::Decode(sr::Str(compact))), compact);
    // Numbers whose 15 digits round past the largest double still read back.
    for (const double number : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                                std::nextafter(std::numeric_limits<double>::max(), 0.0), 1.7976931348623e308}) {
        const std::string text = Encoded(sr::Box(number));
        const sr::Ref<System::Object> back = JsonText::Decode(sr::Str(text));
        ASSERT_NE(back.get(), nullptr) << text;
        EXPECT_EQ(sr::Unbox<double>(back), number) << text;
    }
}

TEST_F(Json, TheCommonShapesAreOnlyWhatTheirNamesSay) {
    EXPECT_EQ(Game::ToJson(sr::Box(2.0))->ToUtf8(), "2");
    EXPECT_NE(Game::DictionaryFromJson(sr::Str(R"({"a":1})")).get(), nullptr);
    EXPECT_EQ(Game::DictionaryFromJson(sr::Str("[1]")).get(), nullptr);
    EXPECT_NE(Game::ListFromJson(sr::Str("[1]")).get(), nullptr);
    EXPECT_EQ(Game::ListFromJson(sr::Str(R"({"a":1})")).get(), nullptr);
    EXPECT_EQ(Game::ListFromJson(sr::Str("[")).get(), nullptr);

    sr::Ref<System::Text::StringBuilder> builder = System::Text::StringBuilder::New();
    EXPECT_TRUE(JsonText::WriteCollection(JsonArray::New(), builder));
    EXPECT_TRUE(JsonText::WriteCollection(JsonObject::New(), builder));
    EXPECT_FALSE(JsonText::WriteCollection(sr::Str("x"), builder));
    EXPECT_FALSE(JsonText::WriteCollection(sr::Box(1.0), builder));
    EXPECT_EQ(builder->ToString()->ToUtf8(), "[]{}");
}

TEST_F(Json, ARecordNeedsAllFiveKeys) {
    sr::Ref<JsonRecord> record = JsonRecord::FromJson(
        sr::Str(R"({"value1":1,"value2":2.5,"value3":3.5,"value4":null,"label":"gold","extra":[]})"));
    ASSERT_NE(record.get(), nullptr);
    EXPECT_EQ(record->value1, 1);
    EXPECT_EQ(record->value2, 2);  // halves go to the even neighbour
    EXPECT_EQ(record->value3, 4);
    EXPECT_EQ(record->value4, 0);
    EXPECT_EQ(record->label->ToUtf8(), "gold");
    const std::string keys[] = {"value1", "value2", "value3", "value4", "label"};
    for (const std::string& missing : keys) {
        std::string json = "{";
        for (const std::string& key : keys)
            if (key != missing) json += "\"" + key + "\":" + (key == "label" ? "null" : "-1") + ",";
        EXPECT_EQ(JsonRecord::FromJson(sr::Str(json + "}")).get(), nullptr) << missing;
    }
    const sr::Ref<JsonRecord> noLabel =
        JsonRecord::FromJson(sr::Str(R"({"value1":-1,"value2":0,"value3":0,"value4":7,"label":null})"));
    ASSERT_NE(noLabel.get(), nullptr);
    EXPECT_EQ(noLabel->label.get(), nullptr);
    EXPECT_EQ(noLabel->value1, -1);
    EXPECT_EQ(JsonRecord::FromJson(sr::Str("[1,2,3,4,\"x\"]")).get(), nullptr);
    EXPECT_EQ(JsonRecord::FromJson(nullptr).get(), nullptr);
    EXPECT_THROW(JsonRecord::FromJson(sr::Str(R"({"value1":3e9,"value2":0,"value3":0,"value4":0,"label":""})")),
                 sr::Error<System::OverflowException>);
}

TEST_F(Json, TheHolderKeepsTheLastRecordItWasSent) {
    EXPECT_TRUE(MethodsFoundByName(Game::RecordHolder::StaticClass(), {MessageReceiver("Receive")}));
    sr::Ref<OrvanEngine::GameObject> holder = Make("holder");
    Add<Game::RecordHolder>(holder);
    holder->SendMessage(sr::Str("Receive"),
                        sr::Str(R"({"value1":1,"value2":2,"value3":3,"value4":4,"label":"first"})"));
    ASSERT_NE(Game::RecordHolder::GetPending().get(), nullptr);
    EXPECT_EQ(Game::RecordHolder::GetPending()->value4, 4);
    holder->SendMessage(sr::Str("Receive"), sr::Str("{}"));
    EXPECT_EQ(Game::RecordHolder::GetPending().get(), nullptr);
    holder->SendMessage(sr::Str("Receive"), sr::Str(R"({"value1":5,"value2":0,"value3":0,"value4":0,"label":"x"})"));
    Game::RecordHolder::ClearPending();
    EXPECT_EQ(Game::RecordHolder::GetPending().get(), nullptr);
}

TEST_F(Json, TheSharedStateReturnsToItsStartBetweenRuns) {
    JsonText::Decode(sr::Str("#"));
    Game::RecordHolder::pending = sr::New<JsonRecord>();
    Game::PointerSource::mouseInUse = true;
    Game::ResetGameStatics();
    EXPECT_EQ(JsonText::GetLastErrorIndex(), -1);
    EXPECT_EQ(JsonText::lastDecode.get(), nullptr);
    EXPECT_EQ(Game::RecordHolder::GetPending().get(), nullptr);
    EXPECT_FALSE(Game::PointerSource::mouseInUse);
}

}  // namespace
}  // namespace gametest
