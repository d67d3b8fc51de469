#pragma once
#include <cstdint>
#include <utility>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/List.h"

namespace OrvanEngine::UI {

[[noreturn]] void ThrowIndexedListInsert();
[[noreturn]] void ThrowIndexedListEnumeration();

// A list of unique script references with an index from item to position:
// add-if-absent, membership and removal in constant time. Removal moves the
// last item into the freed slot, so the order changes; callers walk the
// list by index. A null item is refused by the index (ArgumentException).
template <class T>
class IndexedList {
public:
    using Items = System::Collections::Generic::List<T>;
    using Index = System::Collections::Generic::Dictionary<T, int32_t>;

    IndexedList() : m_List(Items::New()), m_Dictionary(Index::New()) {}

    // The list interface's add.
    void Add(const T& item) { AddUnique(item); }
    void AddUnique(const T& item) {
        if (m_Dictionary->ContainsKey(item)) return;
        m_List->Add(item);
        m_Dictionary->Add(item, m_List->Count() - 1);
    }
    bool Remove(const T& item) {
        int32_t index = -1;
        if (!m_Dictionary->TryGetValue(item, index)) return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int32_t index) {
        T item = (*m_List)[index];
        m_Dictionary->Remove(item);
        const int32_t last = m_List->Count() - 1;
        if (index != last) {
            T moved = (*m_List)[last];
            (*m_List)[index] = moved;
            m_Dictionary->Set(moved, index);
        }
        m_List->RemoveAt(last);
    }
    bool Contains(const T& item) const { return m_Dictionary->ContainsKey(item); }
    int32_t IndexOf(const T& item) const {
        int32_t index = -1;
        return m_Dictionary->TryGetValue(item, index) ? index : -1;
    }
    int32_t Count() const { return m_List->Count(); }
    // An index out of range raises ArgumentOutOfRangeException.
    const T& operator[](int32_t index) const { return (*m_List)[index]; }
    // The new item must not be in the list already.
    void Set(int32_t index, const T& item) {
        m_Dictionary->Remove((*m_List)[index]);
        (*m_List)[index] = item;
        m_Dictionary->Set(item, index);
    }
    void Clear() {
        m_List->Clear();
        m_Dictionary->Clear();
    }
    void CopyTo(sr::Array<T>& array, int32_t start) const {
        for (int32_t i = 0; i < Count(); ++i) array[start + i] = (*m_List)[i];
    }
    bool IsReadOnly() const { return false; }
    // Not supported: the index keeps no room for an item put in between.
    [[noreturn]] void Insert(int32_t, const T&) { ThrowIndexedListInsert(); }
    // Not implemented: walk the list by index.
    [[noreturn]] void GetEnumerator() const { ThrowIndexedListEnumeration(); }

    // Removes every item the predicate accepts; the item moved into a freed
    // slot is tested next.
    template <class Predicate>
    void RemoveAll(Predicate&& accepts) {
        int32_t i = 0;
        while (i < Count()) {
            if (accepts((*m_List)[i])) Remove(T((*m_List)[i]));
            else ++i;
        }
    }
    // Sorts by comparison (negative: a first) and renumbers the index.
    // Equal items keep no promised order; an insertion sort keeps them as
    // they were, which also keeps headless runs repeatable, and needs no
    // scratch memory.
    template <class Comparison>
    void Sort(Comparison&& compare) {
        T* data = m_List->Data();
        for (int32_t i = 1; i < Count(); ++i) {
            T item = std::move(data[i]);
            int32_t j = i;
            for (; j > 0 && compare(item, data[j - 1]) < 0; --j) data[j] = std::move(data[j - 1]);
            data[j] = std::move(item);
        }
        for (int32_t i = 0; i < Count(); ++i) m_Dictionary->Set(data[i], i);
    }

private:
    sr::Ref<Items> m_List;
    sr::Ref<Index> m_Dictionary;
};

}  // namespace OrvanEngine::UI
