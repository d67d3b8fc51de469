#pragma once
#include <atomic>

#include "Platform/ScriptRuntime/Ref.h"

namespace sr {

// Script objects a class shares for the whole run (an empty value, scratch
// objects refilled by every call, a master record). The runtime holds them
// rather than C++ statics, so that they are let go of before the runtime
// stops (ClearSharedStatics) and the unload pass sees what they reference.
// Main thread only.
class SharedStaticBase {
public:
    constexpr explicit SharedStaticBase(const char* name) noexcept : m_Name(name) {}
    SharedStaticBase(const SharedStaticBase&) = delete;
    SharedStaticBase& operator=(const SharedStaticBase&) = delete;

    const char* Name() const noexcept { return m_Name; }

protected:
    // The slot, registered on first use; its address never changes.
    Ref<System::Object>& Slot();

private:
    const char* m_Name;
    std::atomic<Ref<System::Object>*> m_Slot{nullptr};
};

template<class T>
class SharedStatic final : public SharedStaticBase {
public:
    using SharedStaticBase::SharedStaticBase;

    // Null until set, and again after ClearSharedStatics.
    T* Get() { return static_cast<T*>(Slot().get()); }
    Ref<T> GetRef() { return Ref<T>(Get()); }
    void Set(const Ref<T>& value) { Slot() = Ref<System::Object>(value.get()); }
    explicit operator bool() { return Get() != nullptr; }
};

// Releases every shared object, the last registered first. The slots stay
// registered: a runtime started again fills them anew.
void ClearSharedStatics();
// The number of registered slots and of those holding an object.
int SharedStaticCount();
int SharedStaticLiveCount();

namespace detail {
// Every slot's object, for the unload pass's walk from the statics.
void VisitSharedStatics(void (*visit)(System::Object*, void*), void* user);
}  // namespace detail

}  // namespace sr
