#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace System::Collections::Generic {

namespace detail {
// The generic definition List`1 of the core library.
const sr::Class* ListDefinitionClass();
}  // namespace detail

// The core library's growable list. Its fields are the serializer's: a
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
    int32_t Capacity() const noexcept { return m_Items ? m_Items->Length() : 0; }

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

    T* begin() noexcept { return m_Items ? m_Items->Data() : nullptr; }
    T* end() noexcept { return begin() + m_Size; }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        if (m_Items) visitor.Visit(m_Items.get());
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
        sr::Ref<ItemArray> grown = ItemArray::New(capacity);
        for (int32_t i = 0; i < m_Size; ++i) (*grown)[i] = std::move(m_Items->Data()[i]);
        m_Items = std::move(grown);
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
