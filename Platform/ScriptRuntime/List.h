#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace System::Collections::Generic {

namespace detail {
// The generic definition List`1 of the core library.
const sr::Class* ListDefinitionClass();
}  // namespace detail

// The core library's growable list. Indexing is bounds-checked and never
// allocates. A walk (range-for) throws InvalidOperationException at its next
// step once the list has been added to, removed from, cleared, sorted or
// reversed; writing an item through the indexer does not count. Its fields are the serializer's: a
// static empty array first, then the item array, the count and the version,
// so the items are the second declared field and the 32-bit count follows
// the item reference.
template<class T>
class List final : public Object {
public:
    using Self = List;
    using ItemArray = sr::Array<T>;

    static const sr::Class* sr_BuildShell() {
        sr::ClassInit init;
        init.nameSpace = "System.Collections.Generic";
        init.name = "List`1";
        init.parent = Object::StaticClass();
        init.typeEnum = sr::ElementType::kGenericInst;
        init.flags |= sr::TypeAttr::kSerializable;
        init.instanceSize = static_cast<int32_t>(sizeof(List));
        init.genericDefinitionClass = detail::ListDefinitionClass();
        init.genericArguments = {sr::ClassOf<T>()};
        init.newObject = &sr::detail::NewRaw<List>;
        init.newArray = &sr::Array<sr::Ref<List>>::CreateRaw;
        auto* klass = new sr::Class(std::move(init));
        sr::ClassBuilder builder(klass);
        Describe(builder);
        builder.Finish();
        return klass;
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<List>(); }
    static sr::Ref<List> New() { return sr::New<List>(); }

    int32_t Count() const noexcept { return m_Size; }
    int32_t Capacity() const noexcept { return m_Items.get() ? m_Items->Length() : 0; }
    // Reallocates to exactly capacity; below Count: ArgumentOutOfRangeException.
    void SetCapacity(int32_t capacity) {
        if (capacity < m_Size)
            throw sr::Error<ArgumentOutOfRangeException>("The capacity is smaller than the number of items.");
        if (capacity == Capacity()) return;
        Reallocate(capacity);
    }
    int32_t get_Count() const noexcept { return m_Size; }
    int32_t get_Capacity() const noexcept { return Capacity(); }
    void set_Capacity(int32_t capacity) { SetCapacity(capacity); }

    T& operator[](int32_t index) {
        CheckIndex(index);
        return (*m_Items)[index];
    }
    const T& operator[](int32_t index) const {
        CheckIndex(index);
        return (*m_Items)[index];
    }

    void Add(T item) {
        Reserve(m_Size + 1);
        (*m_Items)[m_Size++] = std::move(item);
        ++m_Version;
    }
    void Insert(int32_t index, T item) {
        if (index < 0 || index > m_Size) ThrowOutOfRange();
        Reserve(m_Size + 1);
        T* data = m_Items->Data();
        for (int32_t i = m_Size; i > index; --i) data[i] = std::move(data[i - 1]);
        data[index] = std::move(item);
        ++m_Size;
        ++m_Version;
    }
    void RemoveAt(int32_t index) {
        CheckIndex(index);
        T* data = m_Items->Data();
        for (int32_t i = index; i + 1 < m_Size; ++i) data[i] = std::move(data[i + 1]);
        data[--m_Size] = T();
        ++m_Version;
    }
    bool Remove(const T& item) {
        int32_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    int32_t IndexOf(const T& item) const {
        for (int32_t i = 0; i < m_Size; ++i)
            if (m_Items->Data()[i] == item) return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void Clear() {
        for (int32_t i = 0; i < m_Size; ++i) m_Items->Data()[i] = T();
        m_Size = 0;
        ++m_Version;
    }

    // Raises the capacity to at least capacity; never lowers it.
    void EnsureCapacity(int32_t capacity) { Reserve(capacity); }

    // The items in place, for C++ code that sorts or copies them; no walk check.
    T* Data() noexcept { return m_Items.get() ? m_Items->Data() : nullptr; }
    const T* Data() const noexcept { return m_Items.get() ? m_Items->Data() : nullptr; }

    using Iterator = sr::CheckedIterator<List, T>;
    using ConstIterator = sr::CheckedIterator<const List, const T>;
    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, m_Size); }
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, m_Size); }
    // For the walk: the version, and the item at a position below Count.
    int32_t Version() const noexcept { return m_Version; }
    T& ItemAt(int32_t index) noexcept { return m_Items->Data()[index]; }
    const T& ItemAt(int32_t index) const noexcept { return m_Items->Data()[index]; }

    // The first item the predicate accepts, or T() when none does.
    template<class Predicate>
    T Find(Predicate&& match) const {
        const int32_t i = FindIndex(match);
        return i < 0 ? T() : m_Items->Data()[i];
    }
    template<class Predicate>
    int32_t FindIndex(Predicate&& match) const {
        sr::CheckCallable(match, "match");
        for (int32_t i = 0; i < m_Size; ++i)
            if (sr::CallPredicate(match, m_Items->Data()[i])) return i;
        return -1;
    }
    template<class Predicate>
    bool Exists(Predicate&& match) const { return FindIndex(match) >= 0; }
    template<class Predicate>
    bool TrueForAll(Predicate&& match) const {
        sr::CheckCallable(match, "match");
        for (int32_t i = 0; i < m_Size; ++i)
            if (!sr::CallPredicate(match, m_Items->Data()[i])) return false;
        return true;
    }
    template<class Predicate>
    sr::Ref<List> FindAll(Predicate&& match) const {
        sr::CheckCallable(match, "match");
        sr::Ref<List> found = New();
        for (int32_t i = 0; i < m_Size; ++i)
            if (sr::CallPredicate(match, m_Items->Data()[i])) found->Add(m_Items->Data()[i]);
        return found;
    }
    // Removes every item the predicate accepts, keeping the others in order;
    // returns how many went. Items are swapped, never dropped, so a predicate
    // that throws leaves every item in the list.
    template<class Predicate>
    int32_t RemoveAll(Predicate&& match) {
        sr::CheckCallable(match, "match");
        int32_t kept = 0;
        for (int32_t i = 0; i < m_Size; ++i) {
            T* data = m_Items->Data();
            if (sr::CallPredicate(match, data[i])) continue;
            if (kept != i) std::swap(data[kept], data[i]);
            ++kept;
        }
        const int32_t removed = m_Size - kept;
        for (int32_t i = kept; i < m_Size; ++i) m_Items->Data()[i] = T();
        m_Size = kept;
        ++m_Version;
        return removed;
    }

    // Sorts by comparison (negative: a before b). Equal items keep no
    // promised order, but the same items always come out in the same order.
    // A comparison that throws leaves the list as it was; one that is not
    // consistent gives some order of the same items.
    template<class Comparison>
    void Sort(Comparison&& compare) {
        sr::CheckCallable(compare, "comparison");
        if (m_Size > 1) sr::SortInPlace(m_Items->Data(), m_Size, compare);
        ++m_Version;
    }
    void Reverse() {
        if (m_Size > 1) std::reverse(m_Items->Data(), m_Items->Data() + m_Size);
        ++m_Version;
    }

    // The items of another list, an array or any C++ range; the list may add
    // itself.
    template<class Range>
    void AddRange(const Range& items) { InsertRange(m_Size, items); }
    template<class Range>
    void InsertRange(int32_t index, const Range& items) {
        if (index < 0 || index > m_Size) ThrowOutOfRange();
        if constexpr (sr::IsRef<Range>::value) {
            if (!items.get()) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: collection");
            if (static_cast<const void*>(items.get()) == static_cast<const void*>(this)) InsertSelf(index);
            else InsertFrom(index, *items);
        } else {
            if (static_cast<const void*>(&items) == static_cast<const void*>(this)) InsertSelf(index);
            else InsertFrom(index, items);
        }
    }
    // A new list of count items from index.
    sr::Ref<List> GetRange(int32_t index, int32_t count) const {
        if (index < 0 || count < 0)
            throw sr::Error<ArgumentOutOfRangeException>("Non-negative number required.");
        if (m_Size - index < count)
            throw sr::Error<ArgumentException>("The index and count do not denote a range of items in the list.");
        sr::Ref<List> range = New();
        range->Reserve(count);
        for (int32_t i = 0; i < count; ++i) (*range->m_Items)[i] = m_Items->Data()[index + i];
        range->m_Size = count;
        return range;
    }
    sr::Ref<ItemArray> ToArray() const {
        sr::Ref<ItemArray> array = ItemArray::New(m_Size);
        for (int32_t i = 0; i < m_Size; ++i) (*array)[i] = m_Items->Data()[i];
        return array;
    }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        if (m_Items.get()) visitor.Visit(m_Items.get());
    }

private:
    void CheckIndex(int32_t index) const {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Size)) ThrowOutOfRange();
    }
    [[noreturn]] static void ThrowOutOfRange() {
        throw sr::Error<ArgumentOutOfRangeException>("Index was out of range of the list.");
    }
    void Reserve(int32_t needed) {
        if (needed <= Capacity()) return;
        int32_t capacity = std::max<int32_t>(4, Capacity() * 2);
        if (capacity < needed) capacity = needed;
        Reallocate(capacity);
    }
    void Reallocate(int32_t capacity) {
        sr::Ref<ItemArray> grown = ItemArray::New(capacity);
        for (int32_t i = 0; i < m_Size; ++i) (*grown)[i] = std::move(m_Items->Data()[i]);
        m_Items = std::move(grown);
    }
    // Opens count slots at index.
    void Open(int32_t index, int32_t count) {
        Reserve(m_Size + count);
        T* data = m_Items->Data();
        for (int32_t i = m_Size; i-- > index;) data[i + count] = std::move(data[i]);
        m_Size += count;
        ++m_Version;
    }
    template<class Range>
    void InsertFrom(int32_t index, const Range& items) {
        int32_t count = 0;
        for (const auto& item : items) (void)item, ++count;
        if (count == 0) return;
        Open(index, count);
        T* data = m_Items->Data();
        int32_t at = index;
        for (const auto& item : items) data[at++] = item;
    }
    void InsertSelf(int32_t index) {
        const int32_t count = m_Size;
        if (count == 0) return;
        Open(index, count);
        T* data = m_Items->Data();
        // The original items now sit at [0, index) and [index + count, end).
        for (int32_t i = 0; i < index; ++i) data[index + i] = data[i];
        for (int32_t i = index; i < count; ++i) data[2 * index + (i - index)] = data[i + count];
    }
    static void Describe(sr::ClassBuilder& b) {
        static_assert(offsetof(List, m_Items) == sr::kObjectHeaderSize && offsetof(List, m_Size) == sr::kObjectHeaderSize + 8);
        b.StaticFieldOf<sr::Ref<ItemArray>>("emptyArray", &s_EmptyArray,
                                            sr::FieldAttr::kPrivate | sr::FieldAttr::kStatic, {});
        b.FieldOf<List, sr::Ref<ItemArray>>("items", offsetof(List, m_Items), sr::FieldAttr::kPrivate, {});
        b.FieldOf<List, int32_t>("size", offsetof(List, m_Size), sr::FieldAttr::kPrivate, {});
        b.FieldOf<List, int32_t>("version", offsetof(List, m_Version), sr::FieldAttr::kPrivate, {});
    }

    static inline sr::Ref<ItemArray> s_EmptyArray;
    sr::Ref<ItemArray> m_Items;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

}  // namespace System::Collections::Generic
