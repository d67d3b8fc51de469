#pragma once
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

// A last-in-first-out stack of script references. Popping or peeking an
// empty stack raises InvalidOperationException, as the class library's
// stack does.
class ObjectStack final : public System::Object {
    SR_CLASS_IN("Orvan.Collections", ObjectStack, System::Object);

public:
    void Push(Ref<System::Object> item) { m_Items.push_back(std::move(item)); }
    Ref<System::Object> Pop() {
        CheckNotEmpty();
        Ref<System::Object> top = std::move(m_Items.back());
        m_Items.pop_back();
        return top;
    }
    System::Object* Peek() const {
        CheckNotEmpty();
        return m_Items.back().get();
    }
    void Clear() { m_Items.clear(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(m_Items.size()); }

    void VisitReferences(RefVisitor& visitor) const override {
        for (const Ref<System::Object>& item : m_Items)
            if (item) visitor.Visit(item.get());
    }

private:
    void CheckNotEmpty() const {
        if (m_Items.empty()) throw Error<System::InvalidOperationException>("Stack empty.");
    }
    std::vector<Ref<System::Object>> m_Items;
};

}  // namespace sr
