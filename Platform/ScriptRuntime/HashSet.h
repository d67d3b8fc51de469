#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/HashTable.h"

namespace System::Collections::Generic {

// The core library's set. Items hash and compare as dictionary keys do,
// except that null is an item like any other. The walk gives the items in
// the order they were added, a removed item's slot going to the next
// addition, and throws InvalidOperationException at its next step once an
// item was added or removed.
template<class T>
class HashSet final : public Object {
public:
    using Self = HashSet;
    using Table = sr::detail::HashTable<T, sr::detail::NoValue, true>;

    static const sr::Class* sr_BuildShell() {
        return detail::GenericShell<HashSet>("HashSet`1", detail::HashSetDefinitionClass(), {detail::ArgumentClass<T>()});
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<HashSet>(); }
    static sr::Ref<HashSet> New() { return sr::New<HashSet>(); }

    int32_t Count() const noexcept { return m_Table.Count(); }
    int32_t get_Count() const noexcept { return m_Table.Count(); }

    // False when the item is there already.
    bool Add(const T& item) {
        bool added = false;
        m_Table.Insert(item, added);
        return added;
    }
    bool Remove(const T& item) { return m_Table.Remove(item); }
    bool Contains(const T& item) const { return m_Table.Find(item) >= 0; }
    void Clear() { m_Table.Clear(); }

    // The set operations take another set, a list, an array or any C++
    // range; a null reference throws ArgumentNullException.
    template<class Range>
    void UnionWith(const Range& other) {
        if (sr::AddressOfRange(other) == this) return;
        sr::ForEachIn(other, "other", [&](const T& item) { Add(item); });
    }
    template<class Range>
    void IntersectWith(const Range& other) {
        if (sr::AddressOfRange(other) == this) return;
        std::vector<char> kept(static_cast<size_t>(m_Table.EndPosition()));
        sr::ForEachIn(other, "other", [&](const T& item) {
            const int32_t at = m_Table.Find(item);
            if (at >= 0) kept[size_t(at)] = 1;
        });
        for (int32_t p = 0; p < static_cast<int32_t>(kept.size()); ++p)
            if (!kept[size_t(p)] && m_Table.Used(p)) m_Table.Remove(T(m_Table.At(p).Key));
    }
    template<class Range>
    void ExceptWith(const Range& other) {
        if (sr::AddressOfRange(other) == this) {
            Clear();
            return;
        }
        sr::ForEachIn(other, "other", [&](const T& item) { Remove(item); });
    }

    using ConstIterator = sr::CheckedIterator<const HashSet, const T>;
    ConstIterator begin() const { return ConstIterator(this, m_Table.FirstPosition()); }
    ConstIterator end() const { return ConstIterator(this, m_Table.EndPosition()); }
    int32_t Version() const noexcept { return m_Table.Version(); }
    const T& ItemAt(int32_t position) const noexcept { return m_Table.At(position).Key; }
    int32_t NextPosition(int32_t position) const noexcept { return m_Table.NextPosition(position); }

    void VisitReferences(sr::RefVisitor& visitor) const override { m_Table.VisitReferences(visitor); }

private:
    Table m_Table;
};

}  // namespace System::Collections::Generic
