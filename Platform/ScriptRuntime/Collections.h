#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"

// The core library's non-generic collections and the string dictionary, as
// far as the engine's web and notification classes cross them (with the
// date-time value of DateTime.h).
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
    // The dictionary interface's name of ContainsKey.
    bool Contains(const Object* key) const { return ContainsKey(key); }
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
