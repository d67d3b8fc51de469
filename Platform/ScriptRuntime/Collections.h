#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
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

namespace detail {
// The generic definition Dictionary`2 of the core library.
const sr::Class* DictionaryDefinitionClass();
}  // namespace detail

template<class K, class V>
class Dictionary;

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
    // KeyNotFoundException's road: an ArgumentException naming the key.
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

// The core library's hash table over script references: keys compare with
// their own Equals and hash with their GetHashCode. A null key is refused
// with ArgumentNullException (an ArgumentException), as is adding a key
// that is there already (ArgumentException).
template<class K, class V>
class Dictionary final : public Object {
    static_assert(sr::IsRef<K>::value, "dictionary keys are script references");

public:
    using Self = Dictionary;

    static const sr::Class* sr_BuildShell() {
        sr::ClassInit init;
        init.nameSpace = "System.Collections.Generic";
        init.name = "Dictionary`2";
        init.parent = Object::StaticClass();
        init.typeEnum = sr::ElementType::kGenericInst;
        init.instanceSize = static_cast<int32_t>(sizeof(Dictionary));
        init.genericDefinitionClass = detail::DictionaryDefinitionClass();
        init.genericArguments = {sr::ClassOf<K>(), ValueClass()};
        init.newObject = &sr::detail::NewRaw<Dictionary>;
        auto* klass = new sr::Class(std::move(init));
        sr::ClassBuilder(klass).Finish();
        return klass;
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<Dictionary>(); }
    static sr::Ref<Dictionary> New() { return sr::New<Dictionary>(); }

    int32_t Count() const noexcept { return static_cast<int32_t>(m_Map.size()); }
    void Add(const K& key, V value) {
        if (!m_Map.emplace(Checked(key), std::move(value)).second)
            throw sr::Error<ArgumentException>("An element with the same key already exists in the dictionary.");
    }
    // Adds or replaces.
    void Set(const K& key, V value) { m_Map.insert_or_assign(Checked(key), std::move(value)); }
    bool Remove(const K& key) { return m_Map.erase(Checked(key)) != 0; }
    bool ContainsKey(const K& key) const { return m_Map.find(Checked(key)) != m_Map.end(); }
    bool TryGetValue(const K& key, V& value) const {
        auto it = m_Map.find(Checked(key));
        if (it == m_Map.end()) return false;
        value = it->second;
        return true;
    }
    // The value's slot; null when absent.
    V* Find(const K& key) {
        auto it = m_Map.find(Checked(key));
        return it == m_Map.end() ? nullptr : &it->second;
    }
    void Clear() { m_Map.clear(); }

    template<class F>
    void ForEach(F&& visit) const {
        for (const auto& [key, value] : m_Map) visit(key, value);
    }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        for (const auto& [key, value] : m_Map) {
            visitor.Visit(key.get());
            if constexpr (sr::IsRef<V>::value)
                if (value) visitor.Visit(value.get());
        }
    }

private:
    // C++ values without a script class (held by C++ code only) count as objects.
    static const sr::Class* ValueClass() {
        if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || sr::IsRef<V>::value ||
                      requires { V::StaticClass(); })
            return sr::ClassOf<V>();
        else
            return Object::StaticClass();
    }
    struct Hash {
        size_t operator()(const K& key) const { return static_cast<size_t>(static_cast<uint32_t>(key->GetHashCode())); }
    };
    struct Same {
        bool operator()(const K& a, const K& b) const { return a.get() == b.get() || a->Equals(b.get()); }
    };
    static const K& Checked(const K& key) {
        if (!key.get()) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: key");
        return key;
    }
    std::unordered_map<K, V, Hash, Same> m_Map;
};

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
