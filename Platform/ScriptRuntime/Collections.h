#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"

// The core library's non-generic collections, the string dictionary and the
// date-time value, as far as the engine's web and notification classes
// cross them.
namespace System::Collections {

using Entry = std::pair<sr::Ref<Object>, sr::Ref<Object>>;

// A table of keys and values, walked in its own order.
class IDictionary {
    SR_INTERFACE_IN("System.Collections", IDictionary);

public:
    virtual int32_t get_Count() const = 0;
    // The key-value pairs in enumeration order.
    virtual std::vector<Entry> Entries() const = 0;
    // ArgumentException when the key is there already.
    virtual void Add(sr::Ref<Object> key, sr::Ref<Object> value) = 0;

protected:
    ~IDictionary() = default;
};

// An ordered, indexed collection of objects.
class IList {
    SR_INTERFACE_IN("System.Collections", IList);

public:
    virtual int32_t get_Count() const = 0;
    virtual sr::Ref<Object> get_Item(int32_t index) const = 0;
    virtual int32_t Add(sr::Ref<Object> value) = 0;

protected:
    ~IList() = default;
};

// Keys compare with Equals; entries keep their insertion order.
class Hashtable final : public Object, public IDictionary {
    SR_CLASS_IN("System.Collections", Hashtable, Object);
    SR_IMPLEMENTS(IDictionary);

public:
    static sr::Ref<Hashtable> New() { return sr::New<Hashtable>(); }
    int32_t get_Count() const override { return int32_t(m_Entries.size()); }
    std::vector<Entry> Entries() const override { return m_Entries; }
    void Add(sr::Ref<Object> key, sr::Ref<Object> value) override;
    // Null when absent.
    sr::Ref<Object> get_Item(const Object* key) const;
    void set_Item(sr::Ref<Object> key, sr::Ref<Object> value);
    bool ContainsKey(const Object* key) const { return Find(key) >= 0; }
    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    int32_t Find(const Object* key) const;
    std::vector<Entry> m_Entries;
};

class ArrayList final : public Object, public IList {
    SR_CLASS_IN("System.Collections", ArrayList, Object);
    SR_IMPLEMENTS(IList);

public:
    static sr::Ref<ArrayList> New() { return sr::New<ArrayList>(); }
    int32_t get_Count() const override { return int32_t(m_Items.size()); }
    sr::Ref<Object> get_Item(int32_t index) const override;
    int32_t Add(sr::Ref<Object> value) override {
        m_Items.push_back(std::move(value));
        return int32_t(m_Items.size()) - 1;
    }
    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    std::vector<sr::Ref<Object>> m_Items;
};

}  // namespace System::Collections

namespace System::Collections::Generic {

// The string-to-string dictionary: ordinal keys, insertion order kept.
template<>
class Dictionary<sr::Ref<String>, sr::Ref<String>> final : public Object, public IDictionary {
    SR_CLASS_IN("System.Collections.Generic", Dictionary, Object);
    SR_IMPLEMENTS(IDictionary);

public:
    using Pair = std::pair<sr::Ref<String>, sr::Ref<String>>;
    static sr::Ref<Dictionary> New() { return sr::New<Dictionary>(); }

    int32_t get_Count() const override { return int32_t(m_Pairs.size()); }
    std::vector<Entry> Entries() const override;
    void Add(sr::Ref<Object> key, sr::Ref<Object> value) override;
    void Add(sr::Ref<String> key, sr::Ref<String> value);
    // KeyNotFoundException when the key is absent.
    sr::Ref<String> get_Item(const String* key) const;
    // Replaces the value of a key that is there.
    void set_Item(sr::Ref<String> key, sr::Ref<String> value);
    bool TryGetValue(const String* key, sr::Ref<String>& value) const;
    bool ContainsKey(const String* key) const { return Find(key) >= 0; }
    const std::vector<Pair>& Pairs() const { return m_Pairs; }
    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    int32_t Find(const String* key) const;
    std::vector<Pair> m_Pairs;
};

using StringDictionary = Dictionary<sr::Ref<String>, sr::Ref<String>>;

}  // namespace System::Collections::Generic

namespace System::Globalization {
class CultureInfo;
}

namespace System {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

// An instant as 100-nanosecond ticks since 0001-01-01 with its kind.
// Local time is UTC on this runtime (the player runs in UTC).
struct DateTime {
    SR_STRUCT_IN("System", DateTime);

public:
    static constexpr int64_t kMaxTicks = 3155378975999999999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    DateTime() = default;
    // ArgumentOutOfRangeException outside 0 .. kMaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    int64_t get_Ticks() const { return ticks; }
    DateTimeKind get_Kind() const { return kind; }
    DateTime ToUniversalTime() const { return DateTime(ticks, DateTimeKind::Utc); }

    // The calendar parts (proleptic Gregorian).
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    int32_t get_Hour() const { return int32_t(ticks / 36000000000LL % 24); }
    int32_t get_Minute() const { return int32_t(ticks / 600000000LL % 60); }
    int32_t get_Second() const { return int32_t(ticks / 10000000LL % 60); }
    int32_t get_Millisecond() const { return int32_t(ticks / 10000LL % 1000); }

    // The text under a standard format ("d", "D", "t", "T", "g", "G", "s",
    // "u") or a custom one ("MM/dd/yyyy HH:mm:ss") with the culture's
    // patterns (null: the current culture); no format is "G".
    // FormatException for a format it cannot read.
    sr::Ref<String> ToString() const;
    sr::Ref<String> ToString(const String* format, const Globalization::CultureInfo* culture = nullptr) const;
    // The date and time that the text writes under the format exactly;
    // FormatException for any other text, ArgumentNullException for null.
    static DateTime ParseExact(const String* text, const String* format, const Globalization::CultureInfo* culture);
};

}  // namespace System
