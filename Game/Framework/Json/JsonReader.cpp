#include "Game/Framework/Json/JsonReader.h"

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Regex.h"
#include "ScriptAPI/OrvanException.h"

namespace Game {

namespace {

// Leaves the depth it entered however the parse of that level ends.
struct DepthGuard {
    int32_t& depth;
    ~DepthGuard() { --depth; }
};

}  // namespace

JsonReader::JsonReader(const sr::Ref<System::String>& source) {
    Text = System::Text::RegularExpressions::Regex::Replace(source.get() != nullptr ? source.get() : sr::Str("").get(),
                                                            sr::Str(kStripPattern).get(), sr::Str("").get());
    text = Text->ToUtf8();
}

void JsonReader::Fail(const std::string& message) { throw sr::Error<OrvanEngine::OrvanException>(message); }

sr::Ref<JsonReader::Map> JsonReader::Parse() { return ParseObject(); }

JsonToken JsonReader::NextToken() const {
    const size_t at = static_cast<size_t>(Position);
    if (at >= text.size()) return JsonToken::End;
    if (text.find_first_of(kDelimiters, at) == std::string::npos) return JsonToken::Value;
    switch (text[at]) {
        case ',': return JsonToken::Comma;
        case '[': return JsonToken::ArrayOpen;
        case ']': return JsonToken::ArrayClose;
        case '{': return JsonToken::ObjectOpen;
        case '}': return JsonToken::ObjectClose;
        case ':': return JsonToken::Colon;
        default: return JsonToken::Value;
    }
}

void JsonReader::Expect(JsonToken kind) {
    if (NextToken() != kind) Fail(sr::EnumToString(kind)->ToUtf8() + std::string(kExpectedSuffix));
    ++Position;
}

void JsonReader::ExpectChar(char ch) {
    const size_t at = static_cast<size_t>(Position);
    const char found = at < text.size() ? text[at] : '\0';
    ++Position;
    if (found != ch) Fail(std::string(1, ch) + std::string(kExpectedSuffix));
}

void JsonReader::Enter() {
    if (++depth > kMaxDepth) Fail("nesting deeper than " + std::to_string(kMaxDepth));
}

sr::Ref<JsonReader::Map> JsonReader::ParseObject() {
    Expect(JsonToken::ObjectOpen);
    Enter();
    DepthGuard guard{depth};
    auto map = Map::New();
    for (;;) {
        const JsonToken token = NextToken();
        if (token == JsonToken::ObjectClose) {
            ++Position;
            return map;
        }
        if (token == JsonToken::Comma) {
            ++Position;
            continue;
        }
        if (token == JsonToken::End) Fail(sr::EnumToString(JsonToken::ObjectClose)->ToUtf8() + std::string(kExpectedSuffix));
        const auto key = ParseString();
        Expect(JsonToken::Colon);
        map->Set(key, ParseValue());
    }
}

sr::Ref<JsonReader::List> JsonReader::ParseArray() {
    Expect(JsonToken::ArrayOpen);
    Enter();
    DepthGuard guard{depth};
    auto list = List::New();
    for (;;) {
        const JsonToken token = NextToken();
        if (token == JsonToken::Comma) {
            ++Position;
            continue;
        }
        if (token == JsonToken::ArrayClose) break;
        if (token == JsonToken::End) Fail(sr::EnumToString(JsonToken::ArrayClose)->ToUtf8() + std::string(kExpectedSuffix));
        list->Add(ParseValue());
    }
    ++Position;
    return list;
}

sr::Ref<System::Object> JsonReader::ParseValue() {
    const JsonToken token = NextToken();
    if (token == JsonToken::ObjectOpen) return ParseObject();
    if (token == JsonToken::ArrayOpen) return ParseArray();
    if (token != JsonToken::Value) Fail(std::string(kUnexpectedToken));
    const std::string_view rest = std::string_view(text).substr(static_cast<size_t>(Position));
    if (rest.front() == '"') return ParseString();
    if (rest.starts_with("false")) {
        Position += 5;
        return sr::Box(false);
    }
    if (rest.starts_with("null")) {
        Position += 4;
        return nullptr;
    }
    if (rest.starts_with("true")) {
        Position += 4;
        return sr::Box(true);
    }
    return ParseNumber();
}

sr::Ref<System::String> JsonReader::ParseString() {
    ExpectChar('"');
    std::string collected;
    size_t at = static_cast<size_t>(Position);
    while (at < text.size() && !(text[at] == '"' && (collected.empty() || collected.back() != '\\')))
        collected += text[at++];
    Position = static_cast<int32_t>(at);
    ExpectChar('"');
    return sr::Str(collected);
}

sr::Ref<System::Object> JsonReader::ParseNumber() {
    const size_t at = static_cast<size_t>(Position);
    const size_t end = text.find_first_of(",]}", at);
    if (end == std::string::npos) Fail("number without an end");
    const auto number = sr::Str(text.substr(at, end - at));
    const double value = System::Double::Parse(number.get(), System::Globalization::CultureInfo::get_InvariantCulture().get());
    Position = static_cast<int32_t>(end);
    return sr::Box(value);
}

}  // namespace Game
