#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"

// Invokers built from function and member pointers. An invoker takes the
// argument-pointer array of an invocation: pointer i is the address of the
// value for value arguments (booleans as a 32-bit cell, ints, floats, structures),
// the reference itself for strings, objects and arrays, and, for reference
// arguments passed by reference (out/ref), the address of a counted
// sr::Ref<System::Object> slot. The result is boxed for value types.
namespace sr::detail {

[[noreturn]] void ThrowInvalidCast(const Class* from, const Class* to);

// A script reference seen as a C++ class, checked against the class.
template<class E>
E* ObjectAs(System::Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<System::Object, E>) {
        if constexpr (!std::is_same_v<E, System::Object>) {
            if (!object->GetClass()->IsSubclassOf(ClassOf<E>())) ThrowInvalidCast(object->GetClass(), ClassOf<E>());
        }
        return static_cast<E*>(object);
    } else {
        E* cast = dynamic_cast<E*>(object);
        if (!cast) ThrowInvalidCast(object->GetClass(), ClassOf<E>());
        return cast;
    }
}

template<class C>
C* TargetAs(System::Object* target) {
    if (!target) ThrowNullReference();
    return ObjectAs<C>(target);
}

template<class A>
constexpr bool kIsOutParameter = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template<class A>
const Type* ParameterTypeOf() {
    if constexpr (kIsOutParameter<A>) return ClassOf<std::remove_cvref_t<A>>()->GetByRefType();
    else return TypeOf<std::remove_cvref_t<A>>();
}

template<class A>
decltype(auto) ArgumentFrom(void* p) {
    using U = std::remove_cvref_t<A>;
    if constexpr (IsRef<U>::value) {
        if constexpr (kIsOutParameter<A>) {
            if (!p) ThrowNullReference();
            return *static_cast<U*>(p);
        } else {
            return U(ObjectAs<typename U::element_type>(static_cast<System::Object*>(p)));
        }
    } else {
        if (!p) ThrowNullReference();
        // The whole cell the caller stored: any non-zero value is true.
        if constexpr (std::is_same_v<U, bool> && !kIsOutParameter<A>) return *static_cast<const uint32_t*>(p) != 0;
        else return *static_cast<U*>(p);
    }
}

template<class R>
System::Object* ResultObject(R&& value) {
    using U = std::remove_cvref_t<R>;
    if constexpr (IsRef<U>::value) {
        return const_cast<System::Object*>(AsObject(value.get()));
    } else if constexpr (std::is_convertible_v<const U&, Ref<System::Object>>) {
        Ref<System::Object> object = value;
        return object.get();  // uncounted now: alive until the next safe point
    } else {
        return ClassOf<U>()->BoxFunction()(&value);
    }
}

template<class R, class Call>
System::Object* CallAndWrap(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return nullptr;
    } else {
        return ResultObject<R>(call());
    }
}

template<class F>
struct FunctionTraits;

template<class R, class... A>
struct StaticTraits {
    static constexpr bool kStatic = true;
    static std::vector<const Type*> ParameterTypes() { return {ParameterTypeOf<A>()...}; }
    static const Type* ReturnType() { return TypeOf<R>(); }
    template<auto F, size_t... I>
    static System::Object* Call(System::Object*, void** args, std::index_sequence<I...>) {
        (void)args;
        return CallAndWrap<R>([&]() -> decltype(auto) { return F(ArgumentFrom<A>(args[I])...); });
    }
};

template<class C, class R, class... A>
struct MemberTraits {
    using Target = C;
    static constexpr bool kStatic = false;
    static std::vector<const Type*> ParameterTypes() { return {ParameterTypeOf<A>()...}; }
    static const Type* ReturnType() { return TypeOf<R>(); }
    template<auto F, size_t... I>
    static System::Object* Call(System::Object* target, void** args, std::index_sequence<I...>) {
        (void)args;
        C* self = TargetAs<C>(target);
        return CallAndWrap<R>([&]() -> decltype(auto) { return (self->*F)(ArgumentFrom<A>(args[I])...); });
    }
    // For a target known to be a C (not null, of a class derived from C's).
    template<auto F, size_t... I>
    static System::Object* CallOwn(System::Object* target, void** args, std::index_sequence<I...>) {
        (void)args;
        C* self = static_cast<C*>(target);
        return CallAndWrap<R>([&]() -> decltype(auto) { return (self->*F)(ArgumentFrom<A>(args[I])...); });
    }
};

template<class R, class... A>
struct FunctionTraits<R (*)(A...)> : StaticTraits<R, A...> {
    static constexpr size_t kArity = sizeof...(A);
};
template<class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : StaticTraits<R, A...> {
    static constexpr size_t kArity = sizeof...(A);
};
template<class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...)> : MemberTraits<C, R, A...> {
    static constexpr size_t kArity = sizeof...(A);
};
template<class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const> : MemberTraits<C, R, A...> {
    static constexpr size_t kArity = sizeof...(A);
};
template<class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : MemberTraits<C, R, A...> {
    static constexpr size_t kArity = sizeof...(A);
};
template<class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : MemberTraits<C, R, A...> {
    static constexpr size_t kArity = sizeof...(A);
};

template<auto F>
System::Object* Thunk(System::Object* target, void** args) {
    using Traits = FunctionTraits<decltype(F)>;
    return Traits::template Call<F>(target, args, std::make_index_sequence<Traits::kArity>{});
}

template<auto F>
System::Object* OwnClassThunk(System::Object* target, void** args) {
    using Traits = FunctionTraits<decltype(F)>;
    return Traits::template CallOwn<F>(target, args, std::make_index_sequence<Traits::kArity>{});
}

}  // namespace sr::detail
