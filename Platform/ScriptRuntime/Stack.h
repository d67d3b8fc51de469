#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/GenericClass.h"

namespace System::Collections::Generic {

// The core library's last-in, first-out stack. The walk goes from the top
// and throws InvalidOperationException at its next step once the stack
// changed; Pop and Peek of an empty stack throw InvalidOperationException.
template<class T>
class Stack final : public Object {
public:
    using Self = Stack;

    static const sr::Class* sr_BuildShell() {
        return detail::GenericShell<Stack>("Stack`1", detail::StackDefinitionClass(), {detail::ArgumentClass<T>()});
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<Stack>(); }
    static sr::Ref<Stack> New() { return sr::New<Stack>(); }

    int32_t Count() const noexcept { return static_cast<int32_t>(m_Items.size()); }
    int32_t get_Count() const noexcept { return Count(); }

    void Push(T item) {
        m_Items.push_back(std::move(item));
        ++m_Version;
    }
    T Pop() {
        if (m_Items.empty()) sr::ThrowCollectionEmpty("The stack is empty.");
        T item = std::move(m_Items.back());
        m_Items.pop_back();
        ++m_Version;
        return item;
    }
    const T& Peek() const {
        if (m_Items.empty()) sr::ThrowCollectionEmpty("The stack is empty.");
        return m_Items.back();
    }
    bool Contains(const T& item) const {
        for (const T& held : m_Items)
            if (sr::detail::SameValue(held, item)) return true;
        return false;
    }
    void Clear() {
        m_Items.clear();
        ++m_Version;
    }
    // Top first.
    sr::Ref<sr::Array<T>> ToArray() const {
        sr::Ref<sr::Array<T>> array = sr::Array<T>::New(Count());
        for (int32_t i = 0; i < Count(); ++i) (*array)[i] = ItemAt(i);
        return array;
    }

    using ConstIterator = sr::CheckedIterator<const Stack, const T>;
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, Count()); }
    int32_t Version() const noexcept { return m_Version; }
    const T& ItemAt(int32_t position) const noexcept { return m_Items[m_Items.size() - 1 - size_t(position)]; }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        for (const T& item : m_Items) sr::VisitValue(visitor, item);
    }

private:
    std::vector<T> m_Items;
    int32_t m_Version = 0;
};

}  // namespace System::Collections::Generic
