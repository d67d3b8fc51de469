#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace sr {

namespace detail {
[[noreturn]] void ThrowInvalidCast(const Class* from, const Class* to);

// Text forms and hashes of boxed values (Format.cpp).
Ref<System::String> TextOfReal(double value, bool single);
Ref<System::String> TextOfInteger(int64_t value);
// An enumeration value's name, or its number without one (Enum.cpp).
Ref<System::String> TextOfEnum(const Class* enumClass, int64_t value);
Ref<System::String> TextOfUnsigned(uint64_t value);
Ref<System::String> TextOfBool(bool value);
Ref<System::String> TextOfChar(char16_t value);
Ref<System::String> TextOfClass(const Class* klass);
int32_t HashOfBytes(const void* data, size_t size);
}  // namespace detail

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

    // A value type's own ToString, Equals(object) and GetHashCode when it has
    // them; numbers give their general text, compare by value (NaN equal to
    // NaN) and hash by their bits.
    Ref<System::String> ToString() const override {
        if constexpr (std::is_same_v<V, bool>) return detail::TextOfBool(value);
        else if constexpr (std::is_same_v<V, char16_t>) return detail::TextOfChar(value);
        else if constexpr (std::is_floating_point_v<V>) return detail::TextOfReal(value, sizeof(V) == 4);
        else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) return detail::TextOfInteger(value);
        else if constexpr (std::is_integral_v<V>) return detail::TextOfUnsigned(value);
        else if constexpr (std::is_enum_v<V>) return detail::TextOfEnum(GetClass(), static_cast<int64_t>(value));
        else if constexpr (requires(const V& v) { v.ToString(); }) return value.ToString();
        else return detail::TextOfClass(GetClass());
    }
    bool Equals(const System::Object* other) const override {
        if (!other || other->GetClass() != GetClass()) return false;
        const V& o = static_cast<const Boxed*>(other)->value;
        if constexpr (requires(const V& v, const Ref<System::Object>& r) { v.Equals(r); })
            return value.Equals(Ref<System::Object>(const_cast<System::Object*>(other)));
        else if constexpr (std::is_floating_point_v<V>) return value == o || (value != value && o != o);
        else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_pointer_v<V>) return value == o;
        else return std::memcmp(&value, &o, sizeof(V)) == 0;
    }
    int32_t GetHashCode() const override {
        if constexpr (requires(const V& v) { v.GetHashCode(); }) {
            return value.GetHashCode();
        } else if constexpr ((std::is_arithmetic_v<V> || std::is_enum_v<V>) && sizeof(V) <= 4) {
            if constexpr (std::is_floating_point_v<V>) {
                int32_t bits;
                std::memcpy(&bits, &value, 4);
                return bits;
            } else {
                return static_cast<int32_t>(value);
            }
        } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_pointer_v<V>) {
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof(V));
            return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
        } else {
            return detail::HashOfBytes(&value, sizeof(V));
        }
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
