#pragma once
#include <initializer_list>
#include <type_traits>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System::Collections::Generic::detail {

// The generic definitions of the core library's collections, one each.
const sr::Class* QueueDefinitionClass();
const sr::Class* StackDefinitionClass();
const sr::Class* HashSetDefinitionClass();
const sr::Class* SortedListDefinitionClass();

// The class a type argument stands for; a C++ value without a script class
// (held by C++ code only) counts as an object.
template<class T>
const sr::Class* ArgumentClass() {
    if constexpr (std::is_arithmetic_v<T> || sr::IsRef<T>::value || requires { T::StaticClass(); })
        return sr::ClassOf<T>();
    else if constexpr (std::is_enum_v<T> && requires { sr_EnumClass(static_cast<T*>(nullptr)); })
        return sr::ClassOf<T>();
    else
        return Object::StaticClass();
}

// The class of one instance C of a generic collection: no fields of its own
// for the serializer, made with its parameterless constructor.
template<class C>
const sr::Class* GenericShell(const char* name, const sr::Class* definition,
                              std::initializer_list<const sr::Class*> arguments) {
    sr::ClassInit init;
    init.nameSpace = "System.Collections.Generic";
    init.name = name;
    init.parent = Object::StaticClass();
    init.typeEnum = sr::ElementType::kGenericInst;
    init.instanceSize = static_cast<int32_t>(sizeof(C));
    init.genericDefinitionClass = definition;
    init.genericArguments = arguments;
    init.newObject = &sr::detail::NewRaw<C>;
    auto* klass = new sr::Class(std::move(init));
    sr::ClassBuilder(klass).Finish();
    return klass;
}

}  // namespace System::Collections::Generic::detail
