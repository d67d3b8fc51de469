#pragma once
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace OrvanEngine {

// A plain last-in first-out stack of script objects (room for 16 at first),
// made by the immediate-mode GUI for its state objects.
class ScriptObjectStack final : public System::Object {
    SR_CLASS_IN("OrvanEngine", ScriptObjectStack, System::Object);

public:
    ScriptObjectStack() { m_Items.reserve(16); }

    int32_t get_Count() const { return static_cast<int32_t>(m_Items.size()); }
    void Push(sr::Ref<System::Object> item) { m_Items.push_back(std::move(item)); }
    // Pop and Peek of an empty stack throw InvalidOperationException.
    sr::Ref<System::Object> Pop();
    sr::Ref<System::Object> Peek() const;
    void Clear() { m_Items.clear(); }

    void VisitReferences(sr::RefVisitor& visitor) const override {
        for (const sr::Ref<System::Object>& item : m_Items)
            if (item.get()) visitor.Visit(item.get());
    }

private:
    std::vector<sr::Ref<System::Object>> m_Items;
};

}  // namespace OrvanEngine
