#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

// A property-list style value: what notifications carry as user info, what
// the user defaults store and what Info.plist holds. Numbers remember the
// width they were made with (the type codes are the conventional ones:
// 'c' bool, 'i' int32, 'q' int64, 'Q' uint64, 'f' float, 'd' double).
class Value {
public:
    enum class Type { Null, Bool, Number, String, Data, Date, Array, Dictionary };
    enum class NumberType : char {
        Int32 = 'i',
        Int64 = 'q',
        UInt64 = 'Q',
        Float = 'f',
        Double = 'd',
    };

    struct Number {
        NumberType type = NumberType::Int64;
        union {
            int64_t i;
            uint64_t u;
            double d;
        };
        Number() : i(0) {}
    };
    // Seconds since 1970-01-01 00:00:00 UTC.
    struct Date {
        double secondsSince1970 = 0;
    };
    using Data = std::vector<uint8_t>;
    using Array = std::vector<Value>;
    // Insertion-ordered, keys unique.
    using Dictionary = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    static Value Null() { return Value(); }
    static Value Bool(bool b);
    static Value Int32(int32_t v);
    static Value Int64(int64_t v);
    static Value UInt64(uint64_t v);
    static Value Float(float v);
    static Value Double(double v);
    static Value String(std::string s);
    static Value MakeData(Data bytes);
    static Value MakeDate(double secondsSince1970);
    static Value MakeArray(Array items = {});
    static Value MakeDictionary(Dictionary items = {});

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Type code of a bool or number ('c' for bool), 0 for anything else.
    char numberTypeCode() const;
    bool isIntegerNumber() const;  // bool or an integer width
    bool isRealNumber() const;     // 'f' or 'd'

    // Numeric conversions of a bool or number (C conversions); 0 otherwise.
    bool boolValue() const;
    int32_t intValue() const;
    int64_t int64Value() const;
    uint64_t uint64Value() const;
    float floatValue() const;
    double doubleValue() const;

    // Empty for a non-string.
    const std::string& stringValue() const;
    const Data& dataValue() const;
    double dateValue() const;
    const Array& arrayValue() const;
    Array& arrayValue();
    const Dictionary& dictionaryValue() const;

    // Dictionary access; find() is null when absent or not a dictionary.
    const Value* find(const std::string& key) const;
    // Makes this value a dictionary when it is not one.
    void set(const std::string& key, Value v);
    bool remove(const std::string& key);
    std::vector<std::string> keys() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    using Storage = std::variant<std::monostate, bool, Number, std::string, Data, Date, Array, Dictionary>;
    template <class T>
    Value(std::in_place_type_t<T> tag, T v) : m_Storage(tag, std::move(v)) {}
    Storage m_Storage;
};

}  // namespace host
