#include "Tools/DataBuilder/TextValue.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "Tools/DataBuilder/BuildError.h"

TextValue::TextValue(const TextValue&) = default;
TextValue::TextValue(TextValue&&) noexcept = default;
TextValue& TextValue::operator=(const TextValue&) = default;
TextValue& TextValue::operator=(TextValue&&) noexcept = default;
TextValue::~TextValue() = default;

TextValue TextValue::OfKind(Kind kind, int line) {
    TextValue value;
    value.kind = kind;
    value.line = line;
    return value;
}

TextValue TextValue::String(const std::string& text, int line) {
    TextValue value = OfKind(Kind::String, line);
    value.text = text;
    return value;
}

TextValue TextValue::Int(int64_t integer, int line) {
    TextValue value = OfKind(Kind::Integer, line);
    value.integer = integer;
    return value;
}

TextValue TextValue::Boolean(bool boolean, int line) {
    TextValue value = OfKind(Kind::Bool, line);
    value.boolean = boolean;
    return value;
}

const TextValue* TextValue::Find(const std::string& name) const {
    for (const auto& member : members)
        if (member.first == name) return &member.second;
    return nullptr;
}

const char* TextValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Integer:
        case Kind::Unsigned: return "an integer";
        case Kind::Real: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "a list";
        case Kind::Object: return "an object";
    }
    return "a value";
}

namespace {

// The parser reads through this iterator, which keeps the line of the last
// character that is not white space: when a value is reported, that is the
// line its last token is on (the parser reads at most one character ahead,
// and only across white space or punctuation).
class LineCountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    LineCountingIterator() = default;
    LineCountingIterator(const char* position, int* lineOut) : m_Position(position), m_LineOut(lineOut) {}

    reference operator*() const { return *m_Position; }
    LineCountingIterator& operator++() {
        const char c = *m_Position;
        if (c == '\n') ++m_Line;
        else if (c != ' ' && c != '\t' && c != '\r' && m_LineOut) *m_LineOut = m_Line;
        ++m_Position;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return m_Position == other.m_Position; }
    bool operator!=(const LineCountingIterator& other) const { return m_Position != other.m_Position; }

private:
    const char* m_Position = nullptr;
    int* m_LineOut = nullptr;
    int m_Line = 1;
};

class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(const std::string& fileName, const int& line) : m_FileName(fileName), m_Line(line) {}

    bool null() override { return Add(TextValue{}); }
    bool boolean(bool value) override {
        TextValue v;
        v.kind = TextValue::Kind::Bool;
        v.boolean = value;
        return Add(std::move(v));
    }
    bool number_integer(number_integer_t value) override {
        TextValue v;
        v.kind = TextValue::Kind::Integer;
        v.integer = value;
        v.real = double(value);
        return Add(std::move(v));
    }
    bool number_unsigned(number_unsigned_t value) override {
        TextValue v;
        v.kind = TextValue::Kind::Unsigned;
        v.unsignedInteger = value;
        v.integer = value <= uint64_t(INT64_MAX) ? int64_t(value) : INT64_MAX;
        v.real = double(value);
        return Add(std::move(v));
    }
    bool number_float(number_float_t value, const string_t&) override {
        TextValue v;
        v.kind = TextValue::Kind::Real;
        v.real = value;
        return Add(std::move(v));
    }
    bool string(string_t& value) override {
        TextValue v;
        v.kind = TextValue::Kind::String;
        v.text = std::move(value);
        return Add(std::move(v));
    }
    bool binary(binary_t&) override { return Add(TextValue{}); }
    bool start_object(std::size_t) override { return Open(TextValue::Kind::Object); }
    bool key(string_t& value) override {
        TextValue& object = m_Stack.back();
        if (object.Find(value))
            throw BuildError(m_FileName, m_Line, "the member \"" + value + "\" is given twice");
        object.members.emplace_back(std::move(value), TextValue{});
        m_KeyLine = m_Line;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(TextValue::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        std::string message = error.what();
        // The library's own text starts with its exception name and place.
        const size_t colon = message.find(": ", message.find("syntax error"));
        if (colon != std::string::npos) message = message.substr(colon + 2);
        throw BuildError(m_FileName, m_Line, "syntax error: " + message);
    }

    TextValue TakeRoot() { return std::move(m_Root); }

private:
    // A value's line: its member's line in an object (where the name is),
    // else the line its last token ended on.
    int ValueLine() const {
        if (!m_Stack.empty() && m_Stack.back().kind == TextValue::Kind::Object) return m_KeyLine;
        return m_Line;
    }
    bool Place(TextValue&& value) {
        if (m_Stack.empty()) {
            m_Root = std::move(value);
        } else if (m_Stack.back().kind == TextValue::Kind::Array) {
            m_Stack.back().elements.push_back(std::move(value));
        } else {
            m_Stack.back().members.back().second = std::move(value);
        }
        return true;
    }
    bool Add(TextValue&& value) {
        value.line = ValueLine();
        return Place(std::move(value));
    }
    bool Open(TextValue::Kind kind) {
        TextValue value;
        value.kind = kind;
        value.line = ValueLine();
        m_Stack.push_back(std::move(value));
        return true;
    }
    bool Close() {
        TextValue value = std::move(m_Stack.back());
        m_Stack.pop_back();
        return Place(std::move(value));
    }

    const std::string& m_FileName;
    const int& m_Line;
    int m_KeyLine = 1;
    std::vector<TextValue> m_Stack;
    TextValue m_Root;
};

}  // namespace

TextValue ParseTextDocument(const std::string& text, const std::string& fileName) {
    int line = 1;
    Builder builder(fileName, line);
    LineCountingIterator first(text.data(), &line);
    LineCountingIterator last(text.data() + text.size(), nullptr);
    try {
        nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, true);
    } catch (const nlohmann::json::exception& error) {
        throw BuildError(fileName, line, std::string("cannot read the text: ") + error.what());
    }
    return builder.TakeRoot();
}
