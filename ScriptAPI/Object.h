#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// The script side of an engine object: right after the header the instance
// ID of the engine object, then the pointer to it (null once it is gone or
// before it is linked). The bridge fills both. A reference to an object whose
// engine object is gone compares equal to null.
class Object : public System::Object {
    SR_CLASS_IN("OrvanEngine", Object, System::Object);

public:
    int32_t GetInstanceID() const noexcept { return m_InstanceID; }
    SR_METHOD(GetInstanceID);

    void SetInstanceID(int32_t id) noexcept { m_InstanceID = id; }
    void* GetCachedPtr() const noexcept { return m_CachedPtr; }
    void SetCachedPtr(void* native) noexcept { m_CachedPtr = native; }

private:
    SR_PRIVATE_FIELD(int32_t, m_InstanceID) = 0;
    SR_PRIVATE_FIELD(void*, m_CachedPtr) = nullptr;

    static constexpr void CheckLayout() {
        static_assert(offsetof(Object, m_InstanceID) == sr::kObjectHeaderSize, "the instance ID follows the header");
        static_assert(offsetof(Object, m_CachedPtr) == sr::kObjectHeaderSize + 8, "the native pointer follows it");
    }
};

}  // namespace OrvanEngine
