#include "Platform/Host/Value.h"

namespace host {
namespace {

const std::string kEmptyString;
const Value::Data kEmptyData;
const Value::Array kEmptyArray;
const Value::Dictionary kEmptyDictionary;

bool IsIntegerType(Value::NumberType t) {
    return t == Value::NumberType::Int32 || t == Value::NumberType::Int64 || t == Value::NumberType::UInt64;
}

}  // namespace

Value Value::Bool(bool b) { return Value(std::in_place_type<bool>, b); }

Value Value::Int32(int32_t v) {
    Number n;
    n.type = NumberType::Int32;
    n.i = v;
    return Value(std::in_place_type<Number>, n);
}

Value Value::Int64(int64_t v) {
    Number n;
    n.type = NumberType::Int64;
    n.i = v;
    return Value(std::in_place_type<Number>, n);
}

Value Value::UInt64(uint64_t v) {
    Number n;
    n.type = NumberType::UInt64;
    n.u = v;
    return Value(std::in_place_type<Number>, n);
}

Value Value::Float(float v) {
    Number n;
    n.type = NumberType::Float;
    n.d = v;
    return Value(std::in_place_type<Number>, n);
}

Value Value::Double(double v) {
    Number n;
    n.type = NumberType::Double;
    n.d = v;
    return Value(std::in_place_type<Number>, n);
}

Value Value::String(std::string s) { return Value(std::in_place_type<std::string>, std::move(s)); }
Value Value::MakeData(Data bytes) { return Value(std::in_place_type<Data>, std::move(bytes)); }
Value Value::MakeDate(double secondsSince1970) { return Value(std::in_place_type<Date>, Date{secondsSince1970}); }
Value Value::MakeArray(Array items) { return Value(std::in_place_type<Array>, std::move(items)); }

Value Value::MakeDictionary(Dictionary items) {
    Value v(std::in_place_type<Dictionary>, Dictionary{});
    for (auto& [key, item] : items) v.set(key, std::move(item));
    return v;
}

Value::Type Value::type() const { return static_cast<Type>(m_Storage.index()); }

char Value::numberTypeCode() const {
    if (isBool()) return 'c';
    if (const Number* n = std::get_if<Number>(&m_Storage)) return static_cast<char>(n->type);
    return 0;
}

bool Value::isIntegerNumber() const {
    if (isBool()) return true;
    const Number* n = std::get_if<Number>(&m_Storage);
    return n && IsIntegerType(n->type);
}

bool Value::isRealNumber() const {
    const Number* n = std::get_if<Number>(&m_Storage);
    return n && !IsIntegerType(n->type);
}

int64_t Value::int64Value() const {
    if (const bool* b = std::get_if<bool>(&m_Storage)) return *b ? 1 : 0;
    const Number* n = std::get_if<Number>(&m_Storage);
    if (!n) return 0;
    switch (n->type) {
        case NumberType::Int32:
        case NumberType::Int64: return n->i;
        case NumberType::UInt64: return static_cast<int64_t>(n->u);
        case NumberType::Float:
        case NumberType::Double: return static_cast<int64_t>(n->d);
    }
    return 0;
}

uint64_t Value::uint64Value() const {
    const Number* n = std::get_if<Number>(&m_Storage);
    if (n && n->type == NumberType::UInt64) return n->u;
    if (n && !IsIntegerType(n->type)) return static_cast<uint64_t>(n->d);
    return static_cast<uint64_t>(int64Value());
}

double Value::doubleValue() const {
    const Number* n = std::get_if<Number>(&m_Storage);
    if (n && !IsIntegerType(n->type)) return n->d;
    if (n && n->type == NumberType::UInt64) return static_cast<double>(n->u);
    return static_cast<double>(int64Value());
}

bool Value::boolValue() const {
    const Number* n = std::get_if<Number>(&m_Storage);
    if (n && !IsIntegerType(n->type)) return n->d != 0;
    return int64Value() != 0;
}

int32_t Value::intValue() const { return static_cast<int32_t>(int64Value()); }
float Value::floatValue() const { return static_cast<float>(doubleValue()); }

const std::string& Value::stringValue() const {
    const std::string* s = std::get_if<std::string>(&m_Storage);
    return s ? *s : kEmptyString;
}

const Value::Data& Value::dataValue() const {
    const Data* d = std::get_if<Data>(&m_Storage);
    return d ? *d : kEmptyData;
}

double Value::dateValue() const {
    const Date* d = std::get_if<Date>(&m_Storage);
    return d ? d->secondsSince1970 : 0;
}

const Value::Array& Value::arrayValue() const {
    const Array* a = std::get_if<Array>(&m_Storage);
    return a ? *a : kEmptyArray;
}

Value::Array& Value::arrayValue() {
    if (!isArray()) m_Storage.emplace<Array>();
    return std::get<Array>(m_Storage);
}

const Value::Dictionary& Value::dictionaryValue() const {
    const Dictionary* d = std::get_if<Dictionary>(&m_Storage);
    return d ? *d : kEmptyDictionary;
}

const Value* Value::find(const std::string& key) const {
    const Dictionary* d = std::get_if<Dictionary>(&m_Storage);
    if (!d) return nullptr;
    for (const auto& entry : *d)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void Value::set(const std::string& key, Value v) {
    if (!isDictionary()) m_Storage.emplace<Dictionary>();
    Dictionary& d = std::get<Dictionary>(m_Storage);
    for (auto& entry : d) {
        if (entry.first == key) {
            entry.second = std::move(v);
            return;
        }
    }
    d.emplace_back(key, std::move(v));
}

bool Value::remove(const std::string& key) {
    Dictionary* d = std::get_if<Dictionary>(&m_Storage);
    if (!d) return false;
    for (auto it = d->begin(); it != d->end(); ++it) {
        if (it->first == key) {
            d->erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : dictionaryValue()) out.push_back(entry.first);
    return out;
}

bool Value::operator==(const Value& other) const {
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Null: return true;
        case Type::Bool: return std::get<bool>(m_Storage) == std::get<bool>(other.m_Storage);
        case Type::Number: {
            const Number& a = std::get<Number>(m_Storage);
            const Number& b = std::get<Number>(other.m_Storage);
            if (a.type != b.type) return false;
            return IsIntegerType(a.type) ? a.i == b.i : a.d == b.d;
        }
        case Type::String: return stringValue() == other.stringValue();
        case Type::Data: return dataValue() == other.dataValue();
        case Type::Date: return dateValue() == other.dateValue();
        case Type::Array: return arrayValue() == other.arrayValue();
        case Type::Dictionary: {
            // Key order does not matter.
            const Dictionary& a = dictionaryValue();
            const Dictionary& b = other.dictionaryValue();
            if (a.size() != b.size()) return false;
            for (const auto& entry : a) {
                const Value* v = other.find(entry.first);
                if (!v || *v != entry.second) return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace host
