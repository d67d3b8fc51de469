#pragma once
#include <cstdint>
#include <unordered_map>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace sr {

// A map from 32-bit keys to script references.
class IntObjectMap final : public System::Object {
    SR_CLASS_IN("Orvan.Collections", IntObjectMap, System::Object);

public:
    // Null when the key has no entry.
    System::Object* Find(int32_t key) const {
        auto it = m_Items.find(key);
        return it == m_Items.end() ? nullptr : it->second.get();
    }
    void Set(int32_t key, Ref<System::Object> value) { m_Items[key] = std::move(value); }
    bool Remove(int32_t key) { return m_Items.erase(key) != 0; }
    int32_t Count() const noexcept { return static_cast<int32_t>(m_Items.size()); }

    void VisitReferences(RefVisitor& visitor) const override {
        for (const auto& [key, value] : m_Items)
            if (value) visitor.Visit(value.get());
    }

private:
    std::unordered_map<int32_t, Ref<System::Object>> m_Items;
};

}  // namespace sr
