#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/GenericClass.h"

namespace System::Collections::Generic {

// The core library's first-in, first-out queue, in a ring of slots. The
// walk goes from the oldest item and throws InvalidOperationException at
// its next step once the queue changed; Dequeue and Peek of an empty queue
// throw InvalidOperationException.
template<class T>
class Queue final : public Object {
public:
    using Self = Queue;

    static const sr::Class* sr_BuildShell() {
        return detail::GenericShell<Queue>("Queue`1", detail::QueueDefinitionClass(), {detail::ArgumentClass<T>()});
    }
    static const sr::Class* StaticClass() { return sr::detail::ShellOf<Queue>(); }
    static sr::Ref<Queue> New() { return sr::New<Queue>(); }

    int32_t Count() const noexcept { return m_Size; }
    int32_t get_Count() const noexcept { return m_Size; }

    void Enqueue(T item) {
        if (m_Size == static_cast<int32_t>(m_Ring.size())) Grow();
        m_Ring[Slot(m_Size)] = std::move(item);
        ++m_Size;
        ++m_Version;
    }
    T Dequeue() {
        if (m_Size == 0) sr::ThrowCollectionEmpty("The queue is empty.");
        T item = std::exchange(m_Ring[size_t(m_Head)], T());
        m_Head = (m_Head + 1) % static_cast<int32_t>(m_Ring.size());
        --m_Size;
        ++m_Version;
        return item;
    }
    const T& Peek() const {
        if (m_Size == 0) sr::ThrowCollectionEmpty("The queue is empty.");
        return m_Ring[size_t(m_Head)];
    }
    bool Contains(const T& item) const {
        for (int32_t i = 0; i < m_Size; ++i)
            if (sr::detail::SameValue(m_Ring[Slot(i)], item)) return true;
        return false;
    }
    void Clear() {
        for (T& slot : m_Ring) slot = T();
        m_Head = 0;
        m_Size = 0;
        ++m_Version;
    }
    // Oldest first.
    sr::Ref<sr::Array<T>> ToArray() const {
        sr::Ref<sr::Array<T>> array = sr::Array<T>::New(m_Size);
        for (int32_t i = 0; i < m_Size; ++i) (*array)[i] = m_Ring[Slot(i)];
        return array;
    }

    using ConstIterator = sr::CheckedIterator<const Queue, const T>;
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, m_Size); }
    int32_t Version() const noexcept { return m_Version; }
    const T& ItemAt(int32_t position) const noexcept { return m_Ring[Slot(position)]; }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        for (int32_t i = 0; i < m_Size; ++i) sr::VisitValue(visitor, m_Ring[Slot(i)]);
    }

private:
    size_t Slot(int32_t position) const noexcept {
        return static_cast<size_t>((m_Head + position) % static_cast<int32_t>(m_Ring.size()));
    }
    void Grow() {
        std::vector<T> grown(m_Ring.empty() ? 4 : m_Ring.size() * 2);
        for (int32_t i = 0; i < m_Size; ++i) grown[size_t(i)] = std::move(m_Ring[Slot(i)]);
        m_Ring = std::move(grown);
        m_Head = 0;
    }

    std::vector<T> m_Ring;
    int32_t m_Head = 0;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

}  // namespace System::Collections::Generic
