#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(JsonToken, int32_t, "", End = 0, ObjectOpen = 1, ObjectClose = 2, ArrayOpen = 3, ArrayClose = 4,
              Comma = 5, Colon = 6, Value = 7);

// A small reader of one JSON object text: objects become dictionaries of
// text to value, arrays lists, numbers doubles, true and false booleans,
// null an empty value. Blanks are removed from the whole text first, inside
// strings too; escapes stay as written; a repeated key keeps its last value
// and a ',' before '}' or ']' is accepted. A syntax error, or nesting deeper
// than kMaxDepth, raises an OrvanException naming what was expected.
class JsonReader : public System::Object {
    SR_CLASS(JsonReader, System::Object);

public:
    using Map = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<System::Object>>;
    using List = System::Collections::Generic::List<sr::Ref<System::Object>>;

    static constexpr int32_t kMaxDepth = 64;
    static constexpr std::string_view kStripPattern = "\\s";
    static constexpr std::string_view kDelimiters = ",[]{}:";
    static constexpr std::string_view kExpectedSuffix = " expected";
    static constexpr std::string_view kUnexpectedToken = "unexpected token";

    JsonReader() = default;
    explicit JsonReader(const sr::Ref<System::String>& text);
    static sr::Ref<JsonReader> New(const sr::Ref<System::String>& text) { return sr::New<JsonReader>(text); }

    sr::Ref<Map> Parse();

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, Text);
    SR_NONSERIALIZED_FIELD(int32_t, Position) = 0;

private:
    JsonToken NextToken() const;
    void Expect(JsonToken kind);
    void ExpectChar(char ch);
    sr::Ref<Map> ParseObject();
    sr::Ref<List> ParseArray();
    sr::Ref<System::Object> ParseValue();
    sr::Ref<System::String> ParseString();
    sr::Ref<System::Object> ParseNumber();
    void Enter();
    [[noreturn]] static void Fail(const std::string& message);

    std::string text;
    int32_t depth = 0;
};

}  // namespace Game
