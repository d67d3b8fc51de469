#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/String.h"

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

    // Identity and lifetime (engine calls). Null and destroyed objects
    // compare equal to null and to each other; live ones by instance ID.
    static bool CompareBaseObjects(const Object* a, const Object* b);
    // A copy of the object (with its whole game object for a game object or
    // a component), named "<name>(Clone)". ArgumentException for null.
    static sr::Ref<Object> Instantiate(const sr::Ref<Object>& original);
    template <class T>
    static sr::Ref<T> Instantiate(const sr::Ref<T>& original) {
        return sr::Ref<T>(sr::detail::ObjectAs<T>(Instantiate(sr::Ref<Object>(original.get())).get()));
    }
    // Behaviours are disabled at once when t <= 0; the destruction runs t
    // seconds later.
    static void Destroy(const sr::Ref<Object>& object, float t = 0.0f);
    static void DestroyImmediate(const sr::Ref<Object>& object, bool allowDestroyingAssets = false);
    sr::Ref<System::String> get_name();
    void set_name(const sr::Ref<System::String>& name);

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
