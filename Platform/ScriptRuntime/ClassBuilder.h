#pragma once
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ReflectionMacros.h"

namespace System {
class Exception;
}

namespace sr {

// Customisation point: a C++ type that stands for a script class without
// being one (sr::Coro stands for System.Collections.IEnumerator).
template<class T>
struct TypeTraits {};

namespace detail {

// The core library's primitive classes by element-type code (kVoid, kBoolean
// to kR8, kI for IntPtr), System.ValueType and System.Enum.
const Class* CorlibClass(uint8_t elementType);
const Class* ValueTypeClass();
const Class* EnumBaseClass();

template<class T>
[[noreturn]] void RaiseAs(System::Object* exception);  // Exception.h

template<class T>
constexpr uint8_t IntegralCode() {
    if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1) return ElementType::kI1;
        else if constexpr (sizeof(T) == 2) return ElementType::kI2;
        else if constexpr (sizeof(T) == 4) return ElementType::kI4;
        else return ElementType::kI8;
    } else {
        if constexpr (sizeof(T) == 1) return ElementType::kU1;
        else if constexpr (sizeof(T) == 2) return ElementType::kU2;
        else if constexpr (sizeof(T) == 4) return ElementType::kU4;
        else return ElementType::kU8;
    }
}

template<class T>
System::Object* NewRaw() {
    T* object = new T();
    CheckObjectFirst(object);
    HeapAccess::Adopt(object, T::StaticClass());
    return object;
}

template<class T>
Class* BuildShell();
template<class E>
const Class* BuildEnumClass(const char* nameSpace, const char* name, std::vector<EnumName> names = {});

// The class of a script class, made on first use. Its members come when the
// class is described (Image::Add).
template<class T>
const Class* ShellOf() {
    static const Class* shell = [] {
        if constexpr (requires { T::sr_BuildShell(); }) return T::sr_BuildShell();
        else return BuildShell<T>();
    }();
    return shell;
}

template<class C, class Sig>
struct MemberPointerOf;
template<class C, class R, class... A>
struct MemberPointerOf<C, R(A...)> {
    using type = R (C::*)(A...);
};
template<class C, class R, class... A>
struct MemberPointerOf<C, R(A...) const> {
    using type = R (C::*)(A...) const;
};
template<class C, class Sig>
using MemberPointer = typename MemberPointerOf<C, Sig>::type;

// Invoker.h.
template<class F>
struct FunctionTraits;
template<auto F>
System::Object* Thunk(System::Object* target, void** args);
template<auto F>
System::Object* OwnClassThunk(System::Object* target, void** args);

}  // namespace detail

template<class T>
const Class* ClassOf() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_void_v<U>) {
        return detail::CorlibClass(ElementType::kVoid);
    } else if constexpr (std::is_same_v<U, bool>) {
        return detail::CorlibClass(ElementType::kBoolean);
    } else if constexpr (std::is_same_v<U, char16_t>) {
        return detail::CorlibClass(ElementType::kChar);
    } else if constexpr (std::is_integral_v<U>) {
        static_assert(!std::is_same_v<U, char>, "plain char has no script type: use int8_t, uint8_t or char16_t");
        return detail::CorlibClass(detail::IntegralCode<U>());
    } else if constexpr (std::is_same_v<U, float>) {
        return detail::CorlibClass(ElementType::kR4);
    } else if constexpr (std::is_same_v<U, double>) {
        return detail::CorlibClass(ElementType::kR8);
    } else if constexpr (std::is_pointer_v<U>) {
        return detail::CorlibClass(ElementType::kI);
    } else if constexpr (std::is_enum_v<U>) {
        return sr_EnumClass(static_cast<U*>(nullptr));
    } else if constexpr (IsRef<U>::value) {
        return ClassOf<typename U::element_type>();
    } else if constexpr (requires { TypeTraits<U>::GetClass(); }) {
        return TypeTraits<U>::GetClass();
    } else {
        return U::StaticClass();
    }
}

template<class T>
const Type* TypeOf() {
    return ClassOf<T>()->GetType();
}

// An attribute object for the member macros: sr::Attr<SerializeField>().
template<class T, class... A>
Ref<System::Object> Attr(A&&... args) {
    return New<T>(std::forward<A>(args)...);
}

}  // namespace sr

#include "Platform/ScriptRuntime/Invoker.h"

namespace sr {

// Adds the members of one class; used by the reflection macros.
class ClassBuilder {
public:
    explicit ClassBuilder(Class* klass) : m_Class(klass) {}

    template<class C, class F>
    void FieldOf(const char* name, size_t offset, uint32_t flags, Attributes attributes) {
        int32_t at = static_cast<int32_t>(offset) + (m_Class->IsValueType() ? kObjectHeaderSize : 0);
        AddField(name, TypeOf<F>(), at, nullptr, flags, std::move(attributes));
    }
    template<class F>
    void StaticFieldOf(const char* name, F* address, uint32_t flags, Attributes attributes) {
        AddField(name, TypeOf<F>(), 0, static_cast<void*>(address), flags, std::move(attributes));
    }
    // Owner: the C++ class whose description adds the method (the class
    // being described), when the caller knows it.
    template<auto Function, class Owner = void>
    void MethodOf(const char* name, Attributes attributes) {
        using Traits = detail::FunctionTraits<decltype(Function)>;
        uint32_t flags = MethodAttr::kPublic | (Traits::kStatic ? MethodAttr::kStatic : 0);
        AddMethod(name, Traits::ParameterTypes(), Traits::ReturnType(), flags, &detail::Thunk<Function>,
                  std::move(attributes), OwnClassThunkOf<Function, Owner>());
    }
    template<class I>
    void Implements() {
        AddInterface(ClassOf<I>());
    }

    void AddField(std::string name, const Type* type, int32_t offset, void* staticAddress, uint32_t flags,
                  Attributes attributes);
    void AddMethod(std::string name, std::vector<const Type*> parameters, const Type* returnType, uint32_t flags,
                   Invoker invoker, Attributes attributes, Invoker ownClassInvoker = nullptr);
    void AddInterface(const Class* interfaceClass);
    void AddAttributes(Attributes attributes);
    void AddFlags(uint32_t bits);
    void Finish();

private:
    // A member function of the described class itself: every object of the
    // described class passes its invoker's test of the target's class, and
    // may be called without it. (Asked of the types, not of their classes:
    // a class may describe itself while its class is being made.)
    template<auto Function, class Owner>
    static constexpr Invoker OwnClassThunkOf() {
        using Traits = detail::FunctionTraits<decltype(Function)>;
        if constexpr (Traits::kStatic || std::is_void_v<Owner>) {
            return nullptr;
        } else {
            using C = typename Traits::Target;
            if constexpr (std::is_same_v<C, Owner> && std::is_base_of_v<System::Object, C> &&
                          !std::is_same_v<C, System::Object>)
                return &detail::OwnClassThunk<Function>;
            else return nullptr;
        }
    }

    Class* m_Class;
};

namespace detail {

struct Access {
    template<class T, int I = 0>
    static void Describe(ClassBuilder& builder) {
        if constexpr (requires { T::sr_Member(Index<I>{}, builder); }) {
            T::sr_Member(Index<I>{}, builder);
            Describe<T, I + 1>(builder);
        }
    }
};

template<class T>
void EnsureDescribed() {
    static const bool described = [] {
        ClassBuilder builder(const_cast<Class*>(ClassOf<T>()));
        Access::Describe<T>(builder);
        builder.Finish();
        return true;
    }();
    (void)described;
}

template<class T>
Class* BuildShell() {
    static_assert(std::is_same_v<typename T::Self, T>, "the class lacks its own SR_CLASS");
    ClassInit init;
    init.nameSpace = T::sr_Info.nameSpace;
    init.name = T::sr_Info.name;
    init.typeEnum = T::sr_Info.typeEnum;
    if constexpr (T::sr_Info.kind == ClassKind::kStruct) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "a script struct is default-constructible and copyable");
        init.valueType = true;
        init.parent = ValueTypeClass();
        init.flags |= TypeAttr::kSealed;
        init.valueSize = static_cast<int32_t>(sizeof(T));
        init.instanceSize = kObjectHeaderSize + static_cast<int32_t>(sizeof(T));
        init.box = &Boxed<T>::CreateRaw;
        init.newArray = &Array<T>::CreateRaw;
    } else if constexpr (T::sr_Info.kind == ClassKind::kInterface) {
        init.flags |= TypeAttr::kInterface | TypeAttr::kAbstract;
    } else {
        init.parent = T::Super::StaticClass();
        init.instanceSize = static_cast<int32_t>(sizeof(T));
        if constexpr (std::is_abstract_v<T>) init.flags |= TypeAttr::kAbstract;
        else if constexpr (std::is_default_constructible_v<T>) init.newObject = &NewRaw<T>;
        init.newArray = &Array<Ref<T>>::CreateRaw;
        if constexpr (std::is_base_of_v<System::Exception, T>) init.raise = &RaiseAs<T>;
    }
    return new Class(std::move(init));
}

template<class E>
const Class* BuildEnumClass(const char* nameSpace, const char* name, std::vector<EnumName> names) {
    ClassInit init;
    init.enumNames = std::move(names);
    init.nameSpace = nameSpace;
    init.name = name;
    init.typeEnum = ElementType::kValueType;
    init.valueType = true;
    init.isEnum = true;
    init.parent = EnumBaseClass();
    init.flags |= TypeAttr::kSealed | TypeAttr::kSerializable;
    init.valueSize = static_cast<int32_t>(sizeof(E));
    init.instanceSize = kObjectHeaderSize + static_cast<int32_t>(sizeof(E));
    init.enumBase = ClassOf<std::underlying_type_t<E>>();
    init.box = &Boxed<E>::CreateRaw;
    init.newArray = &Array<E>::CreateRaw;
    Class* klass = new Class(std::move(init));
    ClassBuilder(klass).Finish();
    return klass;
}

}  // namespace detail

template<class T>
const Class* Image::Add() {
    if constexpr (!std::is_enum_v<T>) detail::EnsureDescribed<T>();
    const Class* klass = ClassOf<T>();
    AddClass(klass);
    return klass;
}

}  // namespace sr
