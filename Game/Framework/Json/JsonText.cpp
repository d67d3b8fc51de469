#include "Game/Framework/Json/JsonText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

using System::Text::StringBuilder;

enum class Token { None, ObjectOpen, ObjectClose, ArrayOpen, ArrayClose, Colon, Comma, String, Number, True, False, Null };

bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsNumberChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
}
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// One decode: the text, where reading stands and how deep it is nested. A
// failure anywhere clears `success` and gives null for the whole value.
class Reader {
public:
    explicit Reader(std::u16string_view text) : text(text), size(int32_t(text.size())) {}
    int32_t Index() const { return index; }

    sr::Ref<System::Object> ParseValue(bool& success) {
        switch (LookAhead()) {
            case Token::String: return ParseString(success);
            case Token::Number: return ParseNumber(success);
            case Token::ObjectOpen: return ParseObject(success);
            case Token::ArrayOpen: return ParseArray(success);
            case Token::True: NextToken(); return sr::Box(true);
            case Token::False: NextToken(); return sr::Box(false);
            case Token::Null: NextToken(); return nullptr;
            default: success = false; return nullptr;
        }
    }

private:
    void SkipWhite() {
        while (index < size && IsWhite(text[size_t(index)])) ++index;
    }
    bool WordAt(std::u16string_view word) const { return text.substr(size_t(index), word.size()) == word; }

    Token NextToken() {
        SkipWhite();
        if (index == size) return Token::None;
        switch (text[size_t(index++)]) {
            case u'{': return Token::ObjectOpen;
            case u'}': return Token::ObjectClose;
            case u'[': return Token::ArrayOpen;
            case u']': return Token::ArrayClose;
            case u',': return Token::Comma;
            case u':': return Token::Colon;
            case u'"': return Token::String;
            case u'-': case u'0': case u'1': case u'2': case u'3': case u'4':
            case u'5': case u'6': case u'7': case u'8': case u'9': return Token::Number;
            default: break;
        }
        --index;
        const int32_t left = size - index;
        if (left >= 5 && WordAt(u"false")) {
            index += 5;
            return Token::False;
        }
        if (left >= 4 && WordAt(u"true")) {
            index += 4;
            return Token::True;
        }
        if (left >= 4 && WordAt(u"null")) {
            index += 4;
            return Token::Null;
        }
        return Token::None;
    }
    Token LookAhead() {
        const int32_t saved = index;
        const Token token = NextToken();
        index = saved;
        return token;
    }

    // Stands on the opening bracket; false (the nesting too deep) leaves it
    // there.
    bool Open() {
        SkipWhite();
        if (depth >= JsonText::kMaxDepth) return false;
        ++depth;
        NextToken();
        return true;
    }

    sr::Ref<System::Object> ParseObject(bool& success) {
        if (!Open()) return Fail(success);
        sr::Ref<JsonObject> object = JsonObject::New();
        for (;;) {
            const Token token = LookAhead();
            if (token == Token::None) return Fail(success);
            if (token == Token::Comma) {
                NextToken();
                continue;
            }
            if (token == Token::ObjectClose) {
                NextToken();
                --depth;
                return object;
            }
            sr::Ref<System::Object> name = ParseString(success);
            if (!success) return nullptr;
            if (NextToken() != Token::Colon) return Fail(success);
            sr::Ref<System::Object> value = ParseValue(success);
            if (!success) return nullptr;
            object->Set(sr::Ref<System::String>(static_cast<System::String*>(name.get())), value);
        }
    }

    sr::Ref<System::Object> ParseArray(bool& success) {
        if (!Open()) return Fail(success);
        sr::Ref<JsonArray> array = JsonArray::New();
        for (;;) {
            const Token token = LookAhead();
            if (token == Token::None) return Fail(success);
            if (token == Token::Comma) {
                NextToken();
                continue;
            }
            if (token == Token::ArrayClose) {
                NextToken();
                --depth;
                return array;
            }
            sr::Ref<System::Object> value = ParseValue(success);
            if (!success) return nullptr;
            array->Add(value);
        }
    }

    sr::Ref<System::Object> ParseString(bool& success) {
        SkipWhite();
        ++index;  // the opening quote
        std::u16string out;
        for (;;) {
            if (index >= size) return Fail(success);
            char16_t c = text[size_t(index++)];
            if (c == u'"') break;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (index >= size) return Fail(success);
            c = text[size_t(index++)];
            switch (c) {
                case u'"': case u'\\': case u'/': out += c; break;
                case u'b': out += u'\b'; break;
                case u'f': out += u'\f'; break;
                case u'n': out += u'\n'; break;
                case u'r': out += u'\r'; break;
                case u't': out += u'\t'; break;
                case u'u': {
                    if (size - index < 4) return Fail(success);
                    int code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = HexValue(text[size_t(index + i)]);
                        if (digit < 0) return Fail(success);
                        code = code * 16 + digit;
                    }
                    out += char16_t(code);
                    index += 4;
                    break;
                }
                default: break;  // an unknown escape is dropped
            }
        }
        return System::String::New(out);
    }

    sr::Ref<System::Object> ParseNumber(bool& success) {
        SkipWhite();
        int32_t end = index;
        while (end < size && IsNumberChar(text[size_t(end)])) ++end;
        const sr::Ref<System::String> digits = System::String::New(text.substr(size_t(index), size_t(end - index)));
        index = end;
        double value = 0;
        if (!System::Double::TryParse(digits.get(), System::NumberStyles::Float,
                                      System::CultureInfo::get_InvariantCulture().get(), value))
            return Fail(success);
        return sr::Box(value);
    }

    static sr::Ref<System::Object> Fail(bool& success) {
        success = false;
        return nullptr;
    }

    std::u16string_view text;
    int32_t size;
    int32_t index = 0;
    int32_t depth = 0;
};

void WriteString(std::u16string_view text, StringBuilder& out) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    out.Append(u'"');
    for (const char16_t c : text) {
        switch (c) {
            case u'"': out.Append(sr::Str("\\\"")); break;
            case u'\\': out.Append(sr::Str("\\\\")); break;
            case u'\b': out.Append(sr::Str("\\b")); break;
            case u'\f': out.Append(sr::Str("\\f")); break;
            case u'\n': out.Append(sr::Str("\\n")); break;
            case u'\r': out.Append(sr::Str("\\r")); break;
            case u'\t': out.Append(sr::Str("\\t")); break;
            default:
                if (c >= 32 && c <= 126) {
                    out.Append(c);
                } else {
                    out.Append(sr::Str("\\u"));
                    for (int shift = 12; shift >= 0; shift -= 4) out.Append(kHex[(c >> shift) & 0xF]);
                }
        }
    }
    out.Append(u'"');
}

bool WriteValue(System::Object* value, StringBuilder& out);

// Elements laid out as an array's are: count of them from data, each of
// the element class.
bool WriteElements(const sr::Class* element, const char* data, int32_t count, StringBuilder& out) {
    const int32_t step = element->ArrayElementSize();
    out.Append(u'[');
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) out.Append(u',');
        const sr::Ref<System::Object> item(sr::Box(element, data + ptrdiff_t(i) * step));
        if (!WriteValue(item.get(), out)) return false;
    }
    out.Append(u']');
    return true;
}

const sr::Class* ListDefinition() { return JsonArray::StaticClass()->GenericDefinition(); }

// Any list: its element array and its count, read as the class lays them out.
bool WriteList(System::Object* list, StringBuilder& out) {
    const sr::Class* klass = list->GetClass();
    const sr::Field* items = klass->FieldFromName("items");
    const sr::Field* size = klass->FieldFromName("size");
    if (!items || !size) return false;
    const char* base = reinterpret_cast<const char*>(list);
    auto* array = *reinterpret_cast<System::Array* const*>(base + items->offset);
    const int32_t count = *reinterpret_cast<const int32_t*>(base + size->offset);
    if (!array) return count == 0 && (out.Append(sr::Str("[]")), true);
    return WriteElements(array->ElementClass(), static_cast<const char*>(array->Data()), count, out);
}

// The members of an object: `,` between them, each name then its value.
template<class Pairs, class KeyOf, class WriteMember>
bool WriteObject(const Pairs& pairs, StringBuilder& out, KeyOf keyOf, WriteMember writeMember) {
    out.Append(u'{');
    bool first = true;
    for (const auto& pair : pairs) {
        if (!first) out.Append(u',');
        first = false;
        const sr::Ref<System::String>& key = keyOf(pair);
        WriteString(key ? key->View() : std::u16string_view(), out);
        out.Append(u':');
        if (!writeMember(pair)) return false;
    }
    out.Append(u'}');
    return true;
}

template<class T>
bool IsBoxOf(const sr::Class* klass) {
    return klass == sr::ClassOf<T>();
}

bool WriteNumber(System::Object* value, const sr::Class* klass, StringBuilder& out) {
    double number = 0;
    if (IsBoxOf<double>(klass)) number = sr::Unbox<double>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<float>(klass)) number = sr::Unbox<float>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<int8_t>(klass)) number = sr::Unbox<int8_t>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<uint8_t>(klass)) number = sr::Unbox<uint8_t>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<int16_t>(klass)) number = sr::Unbox<int16_t>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<uint16_t>(klass)) number = sr::Unbox<uint16_t>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<int32_t>(klass)) number = sr::Unbox<int32_t>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<uint32_t>(klass)) number = sr::Unbox<uint32_t>(sr::Ref<System::Object>(value));
    else if (IsBoxOf<int64_t>(klass)) number = double(sr::Unbox<int64_t>(sr::Ref<System::Object>(value)));
    else if (IsBoxOf<uint64_t>(klass)) number = double(sr::Unbox<uint64_t>(sr::Ref<System::Object>(value)));
    else return false;
    // NaN and the infinities have no JSON form.
    if (!std::isfinite(number)) return false;
    // The general form's 15 digits can round past the largest double (and
    // its reader then refuses the text): such a number takes its round-trip
    // form instead.
    const System::CultureInfo* invariant = System::CultureInfo::get_InvariantCulture().get();
    sr::Ref<System::String> text = System::Double::ToString(number, {}, invariant);
    double back = 0;
    if (!System::Double::TryParse(text.get(), System::NumberStyles::Float, invariant, back))
        text = System::Double::ToString(number, "R", invariant);
    out.Append(text);
    return true;
}

bool WriteValue(System::Object* value, StringBuilder& out) {
    if (!value) {
        out.Append(sr::Str("null"));
        return true;
    }
    const sr::Class* klass = value->GetClass();
    if (klass->IsArray()) {
        auto* array = static_cast<System::Array*>(value);
        return WriteElements(array->ElementClass(), static_cast<const char*>(array->Data()), array->Length(), out);
    }
    if (auto* text = dynamic_cast<System::String*>(value)) {
        WriteString(text->View(), out);
        return true;
    }
    if (IsBoxOf<char16_t>(klass)) {
        const char16_t c = sr::Unbox<char16_t>(sr::Ref<System::Object>(value));
        WriteString(std::u16string_view(&c, 1), out);
        return true;
    }
    if (auto* object = dynamic_cast<JsonObject*>(value))
        return WriteObject(
            *object, out, [](const JsonObject::Pair& pair) -> const sr::Ref<System::String>& { return pair.Key; },
            [&](const JsonObject::Pair& pair) { return WriteValue(pair.Value.get(), out); });
    if (auto* table = dynamic_cast<JsonTextTable*>(value))
        return WriteObject(
            table->Pairs(), out, [](const JsonTextTable::Pair& pair) -> const sr::Ref<System::String>& { return pair.first; },
            [&](const JsonTextTable::Pair& pair) {
                if (!pair.second) return WriteValue(nullptr, out);
                WriteString(pair.second->View(), out);
                return true;
            });
    if (klass->IsGenericInstance() && klass->GenericDefinition() == ListDefinition()) return WriteList(value, out);
    if (IsBoxOf<bool>(klass)) {
        out.Append(sr::Str(sr::Unbox<bool>(sr::Ref<System::Object>(value)) ? "true" : "false"));
        return true;
    }
    return WriteNumber(value, klass, out);
}

}  // namespace

sr::Ref<System::Object> JsonText::Decode(const sr::Ref<System::String>& json) {
    lastDecode = json;
    if (!json) return nullptr;
    Reader reader(json->View());
    bool success = true;
    sr::Ref<System::Object> value = reader.ParseValue(success);
    lastErrorIndex = success ? -1 : reader.Index();
    return success ? value : nullptr;
}

sr::Ref<System::String> JsonText::Encode(const sr::Ref<System::Object>& value) {
    const sr::Ref<StringBuilder> builder = StringBuilder::New(2000);
    if (!WriteValue(value.get(), *builder)) return nullptr;
    return builder->ToString();
}

sr::Ref<System::String> JsonText::GetLastErrorSnippet() {
    if (lastErrorIndex == -1) return System::String::New(u"");
    const std::u16string_view text = lastDecode ? lastDecode->View() : std::u16string_view();
    const int32_t start = std::max(0, lastErrorIndex - 5);
    const int32_t end = std::min(lastErrorIndex + 15, int32_t(text.size()) - 1);
    if (end < start) return System::String::New(u"");
    return System::String::New(text.substr(size_t(start), size_t(end - start + 1)));
}

bool JsonText::WriteCollection(const sr::Ref<System::Object>& value, const sr::Ref<StringBuilder>& builder) {
    System::Object* collection = value.get();
    if (!collection || !builder) return false;
    const sr::Class* klass = collection->GetClass();
    const bool isList = klass->IsGenericInstance() && klass->GenericDefinition() == ListDefinition();
    if (!isList && !dynamic_cast<JsonObject*>(collection)) return false;
    return WriteValue(collection, *builder);
}

sr::Ref<System::String> ToJson(const sr::Ref<System::Object>& value) { return JsonText::Encode(value); }

sr::Ref<JsonObject> DictionaryFromJson(const sr::Ref<System::String>& json) {
    sr::Ref<System::Object> value = JsonText::Decode(json);
    return sr::Ref<JsonObject>(dynamic_cast<JsonObject*>(value.get()));
}

sr::Ref<JsonArray> ListFromJson(const sr::Ref<System::String>& json) {
    sr::Ref<System::Object> value = JsonText::Decode(json);
    return sr::Ref<JsonArray>(dynamic_cast<JsonArray*>(value.get()));
}

}  // namespace Game
