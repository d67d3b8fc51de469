#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"

// What the generic collections share: the checked walk, calls of predicates
// and comparisons (C++ callables or script delegates), the sort and the
// reference visit of a held value.
namespace sr {

// InvalidOperationException: the collection changed during a walk.
[[noreturn]] void ThrowCollectionModified();
// InvalidOperationException with the given text ("The queue is empty.").
[[noreturn]] void ThrowCollectionEmpty(const char* text);
[[noreturn]] void ThrowNullArgument(const char* name);

// A walk over a collection that stops with InvalidOperationException when
// the collection's version moved since the walk began. The owner gives
// Version(), ItemAt(position) and, when not every position below the end
// holds an item, NextPosition(position).
template<class Owner, class Item>
class CheckedIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Item>;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;

    CheckedIterator() = default;
    CheckedIterator(Owner* owner, int32_t position) noexcept
        : m_Owner(owner), m_Position(position), m_Version(owner->Version()) {}

    Item& operator*() const {
        if (m_Owner->Version() != m_Version) ThrowCollectionModified();
        return m_Owner->ItemAt(m_Position);
    }
    Item* operator->() const { return &**this; }
    CheckedIterator& operator++() {
        if (m_Owner->Version() != m_Version) ThrowCollectionModified();
        if constexpr (requires { m_Owner->NextPosition(m_Position); }) m_Position = m_Owner->NextPosition(m_Position);
        else ++m_Position;
        return *this;
    }
    CheckedIterator operator++(int) {
        CheckedIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CheckedIterator& a, const CheckedIterator& b) noexcept {
        return a.m_Position == b.m_Position;
    }

private:
    Owner* m_Owner = nullptr;
    int32_t m_Position = 0;
    int32_t m_Version = 0;
};

// A checked walk over one part of each item of a collection (a dictionary's
// keys or values): Select picks the part; the owner gives its ConstIterator,
// FirstPosition(), EndPosition() and Count().
template<class Owner, class Item, class Select>
class CheckedView {
public:
    class Iterator {
    public:
        Iterator(const Owner* owner, int32_t position) noexcept : m_Inner(owner, position) {}
        Item& operator*() const { return Select()(*m_Inner); }
        Iterator& operator++() {
            ++m_Inner;
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.m_Inner == b.m_Inner; }

    private:
        typename Owner::ConstIterator m_Inner;
    };

    explicit CheckedView(const Owner* owner) noexcept : m_Owner(owner) {}
    Iterator begin() const { return Iterator(m_Owner, m_Owner->FirstPosition()); }
    Iterator end() const { return Iterator(m_Owner, m_Owner->EndPosition()); }
    int32_t Count() const noexcept { return m_Owner->Count(); }
    int32_t get_Count() const noexcept { return m_Owner->Count(); }

private:
    const Owner* m_Owner;
};

// A null delegate is refused before the collection is touched.
template<class F>
void CheckCallable(const F& f, const char* name) {
    if constexpr (IsRef<std::remove_cvref_t<F>>::value)
        if (!f.get()) ThrowNullArgument(name);
}

template<class F, class... A>
decltype(auto) CallCallable(F& f, const A&... args) {
    if constexpr (std::is_invocable_v<F&, const A&...>) return f(args...);
    else return (*f)(args...);
}
template<class F, class T>
bool CallPredicate(F& f, const T& item) {
    return static_cast<bool>(CallCallable(f, item));
}

// Sorts n items by comparison. The order is found on positions first, ties
// broken by position, so the comparison never sees a moved-from item, a
// throw leaves the items as they were, and one that is not consistent still
// gives a permutation of them.
template<class T, class Comparison>
void SortInPlace(T* items, int32_t n, Comparison& compare) {
    std::vector<int32_t> order(static_cast<size_t>(n)), scratch(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) order[size_t(i)] = i;
    auto before = [&](int32_t a, int32_t b) {
        const int c = static_cast<int>(CallCallable(compare, items[a], items[b]));
        return c < 0 || (c == 0 && a < b);
    };
    for (int32_t width = 1; width < n; width *= 2) {
        for (int32_t lo = 0; lo < n; lo += 2 * width) {
            const int32_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            int32_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) scratch[size_t(out++)] = before(order[size_t(b)], order[size_t(a)]) ? order[size_t(b++)] : order[size_t(a++)];
            while (a < mid) scratch[size_t(out++)] = order[size_t(a++)];
            while (b < hi) scratch[size_t(out++)] = order[size_t(b++)];
        }
        order.swap(scratch);
    }
    std::vector<T> sorted;
    sorted.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) sorted.push_back(std::move(items[order[size_t(i)]]));
    for (int32_t i = 0; i < n; ++i) items[i] = std::move(sorted[size_t(i)]);
}

// Visits the references one held value carries: a reference, or the
// reference fields of a script struct.
template<class T>
void VisitValue(RefVisitor& visitor, const T& value) {
    if constexpr (IsRef<T>::value) {
        if (value.get()) visitor.Visit(const_cast<System::Object*>(detail::AsObject(value.get())));
    } else if constexpr (std::is_class_v<T> && requires { T::StaticClass(); }) {
        const Class* klass = T::StaticClass();
        if (!klass->IsValueType()) return;
        const char* base = reinterpret_cast<const char*>(&value);
        for (int32_t offset : klass->ReferenceOffsets())
            if (auto* o = *reinterpret_cast<System::Object* const*>(base + offset)) visitor.Visit(o);
    }
}

}  // namespace sr

namespace sr {

// Calls visit with each item of another collection: a reference to a list,
// array or set (null: ArgumentNullException) or any C++ range.
template<class Range, class F>
void ForEachIn(const Range& items, const char* name, F&& visit) {
    if constexpr (IsRef<Range>::value) {
        if (!items.get()) ThrowNullArgument(name);
        for (const auto& item : *items) visit(item);
    } else {
        for (const auto& item : items) visit(item);
    }
}

// The address of the collection a range argument names, to spot a
// collection handed itself.
template<class Range>
const void* AddressOfRange(const Range& items) noexcept {
    if constexpr (IsRef<Range>::value) return static_cast<const void*>(items.get());
    else return static_cast<const void*>(&items);
}

}  // namespace sr
