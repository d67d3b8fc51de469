#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/HashTable.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace sr::detail {

// The default order of sorted keys: integers, characters and enumerations
// by value, strings by their UTF-16 units. A null key throws
// ArgumentNullException.
template<class K>
struct KeyOrder {
    static_assert(std::is_integral_v<K> || std::is_enum_v<K> || std::is_same_v<K, Ref<System::String>>,
                  "sorted keys are integers, characters, enumerations or strings");
    static void Check(const K& key) {
        if constexpr (IsRef<K>::value)
            if (!key.get()) ThrowNullArgument("key");
    }
    static bool Less(const K& a, const K& b) {
        if constexpr (IsRef<K>::value) return a->View() < b->View();
        else return a < b;
    }
};

}  // namespace sr::detail

namespace System::Collections::Generic {

// The core library's sorted list: pairs kept in ascending key order, found
// by binary search. Positions are indices in that order. The walk (range-for
// over KeyValuePair, Keys, Values) goes in key order and throws
// InvalidOperationException at its next step once a key was added or
// removed; replacing a value does not disturb it.
template<class K, class V>
class SortedList final : public Object {
    using Order = sr::detail::KeyOrder<K>;

public:
    using Self = SortedList;
    using Pair = KeyValuePair<K, V>;

    static const sr::Class* sr_BuildShell() {
        return detail::GenericShell<SortedList>("SortedList`2", detail::SortedListDefinitionClass(),
                                                {detail::ArgumentClass<K>(), detail::ArgumentClass<V>()});
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<SortedList>(); }
    static sr::Ref<SortedList> New() { return sr::New<SortedList>(); }

    int32_t Count() const noexcept { return static_cast<int32_t>(m_Pairs.size()); }
    int32_t get_Count() const noexcept { return Count(); }

    // The key's index in key order, or -1.
    int32_t IndexOfKey(const K& key) const {
        const int32_t at = LowerBound(key);
        return at < Count() && !Order::Less(key, m_Pairs[size_t(at)].Key) ? at : -1;
    }
    bool ContainsKey(const K& key) const { return IndexOfKey(key) >= 0; }
    bool ContainsValue(const V& value) const {
        for (const Pair& pair : m_Pairs)
            if (sr::detail::SameValue(pair.Value, value)) return true;
        return false;
    }
    // ArgumentException when the key is there already.
    void Add(const K& key, V value) {
        const int32_t at = LowerBound(key);
        if (at < Count() && !Order::Less(key, m_Pairs[size_t(at)].Key))
            throw sr::Error<ArgumentException>("An element with the same key already exists in the list.");
        m_Pairs.insert(m_Pairs.begin() + at, Pair{key, std::move(value)});
        ++m_Version;
    }
    // The indexer's write: adds or replaces.
    void Set(const K& key, V value) {
        const int32_t at = LowerBound(key);
        if (at < Count() && !Order::Less(key, m_Pairs[size_t(at)].Key)) {
            m_Pairs[size_t(at)].Value = std::move(value);
            return;
        }
        m_Pairs.insert(m_Pairs.begin() + at, Pair{key, std::move(value)});
        ++m_Version;
    }
    void set_Item(const K& key, V value) { Set(key, std::move(value)); }
    // The indexer's read: KeyNotFoundException when the key is absent.
    V& get_Item(const K& key) { return m_Pairs[size_t(Existing(key))].Value; }
    const V& get_Item(const K& key) const { return m_Pairs[size_t(Existing(key))].Value; }
    V& operator[](const K& key) { return get_Item(key); }
    const V& operator[](const K& key) const { return get_Item(key); }
    bool TryGetValue(const K& key, V& value) const {
        const int32_t at = IndexOfKey(key);
        if (at < 0) return false;
        value = m_Pairs[size_t(at)].Value;
        return true;
    }
    bool Remove(const K& key) {
        const int32_t at = IndexOfKey(key);
        if (at < 0) return false;
        RemoveAt(at);
        return true;
    }
    // ArgumentOutOfRangeException outside 0 .. Count - 1.
    void RemoveAt(int32_t index) {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Count()))
            throw sr::Error<ArgumentOutOfRangeException>("Index was out of range of the list.");
        m_Pairs.erase(m_Pairs.begin() + index);
        ++m_Version;
    }
    void Clear() {
        m_Pairs.clear();
        ++m_Version;
    }

    using ConstIterator = sr::CheckedIterator<const SortedList, const Pair>;
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, Count()); }
    int32_t Version() const noexcept { return m_Version; }
    const Pair& ItemAt(int32_t position) const noexcept { return m_Pairs[size_t(position)]; }
    int32_t FirstPosition() const noexcept { return 0; }
    int32_t EndPosition() const noexcept { return Count(); }

    struct SelectKey {
        const K& operator()(const Pair& pair) const noexcept { return pair.Key; }
    };
    struct SelectValue {
        const V& operator()(const Pair& pair) const noexcept { return pair.Value; }
    };
    using KeyCollection = sr::CheckedView<SortedList, const K, SelectKey>;
    using ValueCollection = sr::CheckedView<SortedList, const V, SelectValue>;
    // Live views in key order.
    KeyCollection Keys() const noexcept { return KeyCollection(this); }
    ValueCollection Values() const noexcept { return ValueCollection(this); }
    KeyCollection get_Keys() const noexcept { return Keys(); }
    ValueCollection get_Values() const noexcept { return Values(); }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        for (const Pair& pair : m_Pairs) {
            sr::VisitValue(visitor, pair.Key);
            sr::VisitValue(visitor, pair.Value);
        }
    }

private:
    // The first index whose key is not below key.
    int32_t LowerBound(const K& key) const {
        Order::Check(key);
        int32_t lo = 0, hi = Count();
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (Order::Less(m_Pairs[size_t(mid)].Key, key)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    int32_t Existing(const K& key) const {
        const int32_t at = IndexOfKey(key);
        if (at < 0) throw sr::Error<KeyNotFoundException>();
        return at;
    }

    std::vector<Pair> m_Pairs;
    int32_t m_Version = 0;
};

}  // namespace System::Collections::Generic
