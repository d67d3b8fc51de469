#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// A script object standing for a native object by its address; handles
// compare by that address, and one whose address is 0 equals null.
class TrackedHandle : public System::Object {
    SR_CLASS_IN("OrvanEngine", TrackedHandle, System::Object);

public:
    TrackedHandle() = default;
    explicit TrackedHandle(intptr_t pointer) : nativePointer(pointer) {}

    intptr_t GetNativePointer() const { return nativePointer; }

    // Null handles and handles with address 0 are equal.
    static bool Same(const TrackedHandle* a, const TrackedHandle* b) {
        if (!b) return !a || a->nativePointer == 0;
        if (!a) return b->nativePointer == 0;
        return a->nativePointer == b->nativePointer;
    }
    friend bool operator==(const sr::Ref<TrackedHandle>& a, const sr::Ref<TrackedHandle>& b) {
        return Same(a.get(), b.get());
    }
    friend bool operator!=(const sr::Ref<TrackedHandle>& a, const sr::Ref<TrackedHandle>& b) {
        return !Same(a.get(), b.get());
    }
    // An object of another class counts as null. The script object's own
    // equality too, so that it agrees with the hash below.
    bool Equals(const System::Object* other) const override {
        const bool isHandle = other && other->GetClass()->IsSubclassOf(StaticClass());
        return Same(this, isHandle ? static_cast<const TrackedHandle*>(other) : nullptr);
    }
    bool Equals(const sr::Ref<System::Object>& other) const { return Equals(other.get()); }
    int32_t GetHashCode() const override { return int32_t(uint32_t(uint64_t(nativePointer))); }
    // False for a handle with address 0.
    explicit operator bool() const { return !Same(this, nullptr); }

protected:
    SR_FIELD(intptr_t, nativePointer) = 0;
};

}  // namespace OrvanEngine
