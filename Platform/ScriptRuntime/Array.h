#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace sr::detail {
[[noreturn]] void ThrowIndexOutOfRange(int64_t index, int64_t length);
[[noreturn]] void ThrowNegativeArrayLength(int64_t length);
}  // namespace sr::detail

namespace System {

// A one-dimensional array: the header, the 32-bit length padded to 8 bytes,
// then the elements packed at their element size.
class Array : public Object {
public:
    using Self = Array;
    static constexpr int kDataOffset = 32;

    static const sr::Class* StaticClass();
    int32_t Length() const noexcept { return m_Length; }
    const sr::Class* ElementClass() const noexcept { return GetClass()->ElementClass(); }
    void* Data() noexcept { return reinterpret_cast<char*>(this) + kDataOffset; }
    const void* Data() const noexcept { return reinterpret_cast<const char*>(this) + kDataOffset; }

protected:
    explicit Array(int32_t length) noexcept : m_Length(length) {}

private:
    int32_t m_Length;
    int32_t m_Reserved = 0;
};

}  // namespace System

static_assert(sizeof(System::Array) == System::Array::kDataOffset, "elements follow the padded length");

namespace sr {

// The array of T: Array<float>, Array<Ref<Transform>>, Array<Vector3>.
// Indexing is bounds-checked and throws IndexOutOfRangeException.
template<class T>
class Array final : public System::Array {
public:
    using Self = Array;
    using Element = T;

    static const Class* StaticClass() { return ArrayClassGet(ClassOf<T>(), &CreateRaw); }

    static Ref<Array> New(int32_t length) { return Ref<Array>(static_cast<Array*>(CreateRaw(length))); }

    // Made with no counted reference (see ObjectNew).
    static System::Array* CreateRaw(int32_t length) {
        static_assert(sizeof(Array) == kDataOffset && alignof(T) <= 16);
        if (length < 0) detail::ThrowNegativeArrayLength(length);
        size_t bytes = kDataOffset + sizeof(T) * static_cast<size_t>(length);
        void* memory = ::operator new(bytes);
        // Every slot starts as zero bytes, padding included, as the engine
        // expects of a new array.
        std::memset(static_cast<char*>(memory) + kDataOffset, 0, bytes - kDataOffset);
        Array* array = new (memory) Array(length);
        detail::HeapAccess::Adopt(array, StaticClass());
        detail::QueueIfUnreferenced(array);
        return array;
    }

    T* Data() noexcept { return static_cast<T*>(System::Array::Data()); }
    const T* Data() const noexcept { return static_cast<const T*>(System::Array::Data()); }
    T* begin() noexcept { return Data(); }
    T* end() noexcept { return Data() + Length(); }
    const T* begin() const noexcept { return Data(); }
    const T* end() const noexcept { return Data() + Length(); }

    T& operator[](int32_t index) {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Length())) detail::ThrowIndexOutOfRange(index, Length());
        return Data()[index];
    }
    const T& operator[](int32_t index) const {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Length())) detail::ThrowIndexOutOfRange(index, Length());
        return Data()[index];
    }

    void VisitReferences(RefVisitor& visitor) const override {
        if constexpr (IsRef<T>::value) {
            for (const T& element : *this)
                if (element.get()) visitor.Visit(const_cast<System::Object*>(detail::AsObject(element.get())));
        } else if constexpr (std::is_class_v<T>) {
            const std::vector<int32_t>& offsets = ElementClass()->ReferenceOffsets();
            if (offsets.empty()) return;
            for (const T& element : *this) {
                const char* base = reinterpret_cast<const char*>(&element);
                for (int32_t offset : offsets)
                    if (auto* o = *reinterpret_cast<System::Object* const*>(base + offset)) visitor.Visit(o);
            }
        }
    }

    ~Array() override {
        T* data = Data();
        for (int32_t i = Length(); i-- > 0;) data[i].~T();
    }

private:
    explicit Array(int32_t length) : System::Array(length) {
        T* data = Data();
        for (int32_t i = 0; i < length; ++i) new (data + i) T();
    }
};

template<class T>
Ref<Array<T>> NewArray(int32_t length) {
    return Array<T>::New(length);
}

// Arrays as the engine sees them: by element class.
// A new array of that element class; throws OverflowException for a
// negative length. No counted reference (see ObjectNew).
System::Array* ArrayNew(const Class* elementClass, int32_t length);
inline int32_t ArrayLength(const System::Array* array) { return array ? array->Length() : 0; }
// No bounds check: the engine stays below the length.
inline void* ArrayElementPtr(System::Array* array, int32_t index, int32_t elementSize) {
    return static_cast<char*>(array->Data()) + static_cast<ptrdiff_t>(index) * elementSize;
}
System::Object* ArrayGetReference(System::Array* array, int32_t index);
// Stores a reference element, counting it; checks the element class.
void ArraySetReference(System::Array* array, int32_t index, System::Object* value);

// Reference slots in native memory (fields, reference elements) hold counted
// references: store into them through this, never by copying bytes.
void StoreReference(void* slot, System::Object* value);
inline System::Object* LoadReference(const void* slot) { return *static_cast<System::Object* const*>(slot); }

}  // namespace sr

#include "Platform/ScriptRuntime/ClassBuilder.h"
