#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/HashTable.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace System::Collections::Generic {

namespace detail {
// The generic definition Dictionary`2 of the core library.
const sr::Class* DictionaryDefinitionClass();

}  // namespace detail

template<class K, class V>
class Dictionary;

// The core library's hash table. Keys are integers, characters,
// enumerations or script references (strings by their characters, other
// objects by their Equals and GetHashCode); a null key is refused with
// ArgumentNullException. The walk (range-for over KeyValuePair, Keys,
// Values) gives the entries in the order they were added, a removed entry's
// slot going to the next addition, and throws InvalidOperationException at
// its next step once a key was added or removed. Replacing the value of a
// key that is there does not disturb a walk. Look-ups never allocate.
template<class K, class V>
class Dictionary final : public Object {
public:
    using Self = Dictionary;
    using Pair = KeyValuePair<K, V>;
    using Table = sr::detail::HashTable<K, V>;

    static const sr::Class* sr_BuildShell() {
        sr::ClassInit init;
        init.nameSpace = "System.Collections.Generic";
        init.name = "Dictionary`2";
        init.parent = Object::StaticClass();
        init.typeEnum = sr::ElementType::kGenericInst;
        init.instanceSize = static_cast<int32_t>(sizeof(Dictionary));
        init.genericDefinitionClass = detail::DictionaryDefinitionClass();
        init.genericArguments = {detail::ArgumentClass<K>(), detail::ArgumentClass<V>()};
        init.newObject = &sr::detail::NewRaw<Dictionary>;
        auto* klass = new sr::Class(std::move(init));
        sr::ClassBuilder(klass).Finish();
        return klass;
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<Dictionary>(); }
    static sr::Ref<Dictionary> New() { return sr::New<Dictionary>(); }

    int32_t Count() const noexcept { return m_Table.Count(); }
    int32_t get_Count() const noexcept { return m_Table.Count(); }

    // ArgumentException when the key is there already.
    void Add(const K& key, V value) {
        bool added = false;
        const int32_t at = m_Table.Insert(key, added);
        if (!added) throw sr::Error<ArgumentException>("An element with the same key already exists in the dictionary.");
        m_Table.At(at).Value = std::move(value);
    }
    // The indexer's write: adds or replaces.
    void Set(const K& key, V value) {
        bool added = false;
        m_Table.At(m_Table.Insert(key, added)).Value = std::move(value);
    }
    void set_Item(const K& key, V value) { Set(key, std::move(value)); }
    // The indexer's read: KeyNotFoundException when the key is absent.
    V& get_Item(const K& key) { return m_Table.At(Existing(key)).Value; }
    const V& get_Item(const K& key) const { return m_Table.At(Existing(key)).Value; }
    V& operator[](const K& key) { return get_Item(key); }
    const V& operator[](const K& key) const { return get_Item(key); }

    bool TryGetValue(const K& key, V& value) const {
        const int32_t at = m_Table.Find(key);
        if (at < 0) return false;
        value = m_Table.At(at).Value;
        return true;
    }
    // The value's slot; null when absent.
    V* Find(const K& key) {
        const int32_t at = m_Table.Find(key);
        return at < 0 ? nullptr : &m_Table.At(at).Value;
    }
    const V* Find(const K& key) const {
        const int32_t at = m_Table.Find(key);
        return at < 0 ? nullptr : &m_Table.At(at).Value;
    }
    bool ContainsKey(const K& key) const { return m_Table.Find(key) >= 0; }
    bool ContainsValue(const V& value) const {
        for (int32_t p = m_Table.FirstPosition(); p < m_Table.EndPosition(); p = m_Table.NextPosition(p))
            if (sr::detail::SameValue(m_Table.At(p).Value, value)) return true;
        return false;
    }
    bool Remove(const K& key) { return m_Table.Remove(key); }
    void Clear() { m_Table.Clear(); }

    template<class F>
    void ForEach(F&& visit) const {
        for (const Pair& pair : *this) visit(pair.Key, pair.Value);
    }

    // The walk.
    using ConstIterator = sr::CheckedIterator<const Dictionary, const Pair>;
    ConstIterator begin() const { return ConstIterator(this, m_Table.FirstPosition()); }
    ConstIterator end() const { return ConstIterator(this, m_Table.EndPosition()); }
    int32_t Version() const noexcept { return m_Table.Version(); }
    const Pair& ItemAt(int32_t position) const noexcept { return m_Table.At(position); }
    int32_t NextPosition(int32_t position) const noexcept { return m_Table.NextPosition(position); }
    int32_t FirstPosition() const noexcept { return m_Table.FirstPosition(); }
    int32_t EndPosition() const noexcept { return m_Table.EndPosition(); }

    struct SelectKey {
        const K& operator()(const Pair& pair) const noexcept { return pair.Key; }
    };
    struct SelectValue {
        const V& operator()(const Pair& pair) const noexcept { return pair.Value; }
    };
    using KeyCollection = sr::CheckedView<Dictionary, const K, SelectKey>;
    using ValueCollection = sr::CheckedView<Dictionary, const V, SelectValue>;
    // Live views in the walk's order.
    KeyCollection Keys() const noexcept { return KeyCollection(this); }
    ValueCollection Values() const noexcept { return ValueCollection(this); }
    KeyCollection get_Keys() const noexcept { return Keys(); }
    ValueCollection get_Values() const noexcept { return Values(); }

    void VisitReferences(sr::RefVisitor& visitor) const override { m_Table.VisitReferences(visitor); }

private:
    int32_t Existing(const K& key) const {
        const int32_t at = m_Table.Find(key);
        if (at < 0) throw sr::Error<KeyNotFoundException>();
        return at;
    }

    Table m_Table;
};

}  // namespace System::Collections::Generic
