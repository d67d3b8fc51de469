#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"

// The engine's growable array: storage from a memory label, capacity doubling
// on growth, and the ability to borrow external storage (top bit of the
// capacity) that is never freed or reallocated in place.
template <class T>
class DynamicArray {
public:
    using value_type = T;
    using size_type = uint64_t;
    using iterator = T*;
    using const_iterator = const T*;

    explicit DynamicArray(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}
    ~DynamicArray() { Clear(); }

    DynamicArray(const DynamicArray& other) : m_Label(other.m_Label) { AssignRange(other.begin(), other.end()); }
    DynamicArray& operator=(const DynamicArray& other) {
        if (this != &other) {
            Clear();
            AssignRange(other.begin(), other.end());
        }
        return *this;
    }
    DynamicArray(DynamicArray&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity) {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }
    DynamicArray& operator=(DynamicArray&& other) noexcept {
        if (this != &other) {
            Clear();
            m_Data = other.m_Data;
            m_Label = other.m_Label;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.m_Data = nullptr;
            other.m_Size = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    size_type size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_type capacity() const { return m_Capacity & ~kExternalBit; }
    bool owns_data() const { return (m_Capacity & kExternalBit) == 0; }
    MemoryLabel label() const { return m_Label; }

    T& operator[](size_type i) {
        ORVAN_DEBUG_ASSERT(i < m_Size);
        return m_Data[i];
    }
    const T& operator[](size_type i) const {
        ORVAN_DEBUG_ASSERT(i < m_Size);
        return m_Data[i];
    }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }

    // Grows to hold n elements (exactly n, no rounding).
    void Reserve(size_type n) {
        if (n <= capacity()) return;
        if (!owns_data() || m_Data == nullptr || !std::is_trivially_copyable_v<T>) {
            T* fresh = static_cast<T*>(MallocWithLabel(size_t(n * sizeof(T)), Alignment(), m_Label, 0, __FILE__, __LINE__));
            if (!fresh) return;
            if (owns_data()) {
                for (size_type i = 0; i < m_Size; ++i) {
                    ::new (fresh + i) T(std::move(m_Data[i]));
                    m_Data[i].~T();
                }
            } else {
                // Borrowed elements stay as they are for their owner.
                for (size_type i = 0; i < m_Size; ++i) ::new (fresh + i) T(m_Data[i]);
            }
            if (owns_data() && m_Data) FreeWithLabel(m_Data, m_Label);
            m_Data = fresh;
        } else {
            T* grown = static_cast<T*>(
                ReallocWithLabel(m_Data, size_t(n * sizeof(T)), Alignment(), m_Label, 0, __FILE__, __LINE__));
            if (!grown) return;
            m_Data = grown;
        }
        m_Capacity = n;
    }

    template <class... Args>
    T& EmplaceBack(Args&&... args) {
        Grow(m_Size + 1);
        T* slot = ::new (m_Data + m_Size) T(std::forward<Args>(args)...);
        ++m_Size;
        return *slot;
    }
    void push_back(const T& value) { EmplaceBack(value); }
    void push_back(T&& value) { EmplaceBack(std::move(value)); }
    void pop_back() {
        --m_Size;
        m_Data[m_Size].~T();
    }

    // New elements are value-initialised.
    void Resize(size_type n) {
        if (n < m_Size) {
            for (size_type i = n; i < m_Size; ++i) m_Data[i].~T();
        } else {
            Grow(n);
            for (size_type i = m_Size; i < n; ++i) ::new (m_Data + i) T();
        }
        m_Size = n;
    }
    // New elements are left uninitialised (trivial types only).
    void ResizeUninitialized(size_type n) {
        static_assert(std::is_trivially_copyable_v<T>, "ResizeUninitialized needs a trivial type");
        if (n > capacity()) {
            Reserve(n);
            if (n > capacity()) std::abort();
        }
        m_Size = n;
    }

    void Erase(iterator it) {
        for (iterator p = it; p + 1 < end(); ++p) *p = std::move(*(p + 1));
        pop_back();
    }

    // Destroys the elements; owned storage is freed under the label.
    void Clear() {
        for (size_type i = 0; i < m_Size; ++i) m_Data[i].~T();
        if (owns_data() && m_Data) FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // Borrows storage holding `size` constructed elements; it is copied out
    // only when the array must grow.
    void AssignExternal(T* data, size_type size) {
        Clear();
        m_Data = data;
        m_Size = size;
        m_Capacity = size | kExternalBit;
    }

private:
    static constexpr size_type kExternalBit = size_type(1) << 63;
    static constexpr int Alignment() { return int(alignof(T)); }

    void Grow(size_type needed) {
        if (needed > capacity()) {
            size_type doubled = capacity() == 0 ? 1 : capacity() * 2;
            Reserve(doubled >= needed ? doubled : needed);
            // The manager has reported the failure; writing on would corrupt memory.
            if (needed > capacity()) std::abort();
        }
    }

    template <class It>
    void AssignRange(It first, It last) {
        Grow(size_type(last - first));
        for (; first != last; ++first) EmplaceBack(*first);
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    size_type m_Size = 0;
    size_type m_Capacity = 0;
};
