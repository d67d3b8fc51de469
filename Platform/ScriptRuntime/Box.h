#pragma once
#include <cstddef>
#include <type_traits>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace sr {

namespace detail {
[[noreturn]] void ThrowInvalidCast(const Class* from, const Class* to);
}

// A boxed value type: the value right after the header. Its class is the
// value's class.
template<class V>
class Boxed final : public System::Object {
public:
    using Self = Boxed;
    V value;

    static System::Object* CreateRaw(const void* source) {
        static_assert(alignof(V) <= 8 && offsetof(Boxed, value) == kObjectHeaderSize);
        auto* box = new Boxed(*static_cast<const V*>(source));
        detail::HeapAccess::Adopt(box, ClassOf<V>());
        detail::QueueIfUnreferenced(box);
        return box;
    }

    void VisitReferences(RefVisitor& visitor) const override {
        if constexpr (std::is_class_v<V>) {
            const char* base = reinterpret_cast<const char*>(&value);
            for (int32_t offset : GetClass()->ReferenceOffsets())
                if (auto* o = *reinterpret_cast<System::Object* const*>(base + offset)) visitor.Visit(o);
        }
    }

private:
    explicit Boxed(const V& v) : value(v) {}
};

template<class V>
Ref<System::Object> Box(const V& value) {
    if constexpr (IsRef<V>::value) return value;
    else return Ref<System::Object>(ClassOf<V>()->BoxFunction()(&value));
}

// The boxed value; throws NullReferenceException for null and
// InvalidCastException for a box of another class.
template<class V>
V& Unbox(const Ref<System::Object>& boxed) {
    System::Object* o = boxed.get();
    if (!o) detail::ThrowNullReference();
    if (o->GetClass() != ClassOf<V>()) detail::ThrowInvalidCast(o->GetClass(), ClassOf<V>());
    return static_cast<Boxed<V>*>(o)->value;
}

// The engine's forms: a boxed copy of the value at data for value classes,
// the reference stored at data for reference classes.
System::Object* Box(const Class* klass, const void* data);
// The address of the value right after the header.
inline void* Unbox(System::Object* boxed) { return reinterpret_cast<char*>(boxed) + kObjectHeaderSize; }

}  // namespace sr

#include "Platform/ScriptRuntime/ClassBuilder.h"
