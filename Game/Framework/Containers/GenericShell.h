#pragma once
#include <initializer_list>
#include <type_traits>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/GenericClass.h"

namespace Game::detail {

// A generic definition of the game's image ("Name`1", "Name`2", a nested
// one "Outer`1/Name"): one per generic class, made by that class's own
// function and entered in the image by the image function.
const sr::Class* MakeGenericDefinition(const char* name, const sr::Class* parent, bool valueType);

// The class argument T stands for in an instance's name.
template<class T>
const sr::Class* ArgumentOf() {
    return System::Collections::Generic::detail::ArgumentClass<T>();
}

// The class of one instance C of a generic class or struct of the game: an
// instance of its definition. C's sr_BuildShell returns it. The members its
// macros list are described here, unless C refers to itself (a node with
// links to nodes): C's constructor then describes them at its first run
// with sr::detail::EnsureDescribed<C>(). Either way the unload pass sees
// its reference fields.
template<class C, bool DescribeNow = true>
const sr::Class* GenericInstanceShell(const char* name, const sr::Class* definition,
                                      std::initializer_list<const sr::Class*> arguments) {
    sr::ClassInit init;
    init.name = name;
    init.typeEnum = sr::ElementType::kGenericInst;
    init.genericDefinitionClass = definition;
    init.genericArguments = arguments;
    if constexpr (C::sr_Info.kind == sr::detail::ClassKind::kStruct) {
        init.valueType = true;
        init.parent = sr::detail::ValueTypeClass();
        init.flags |= sr::TypeAttr::kSealed;
        init.valueSize = static_cast<int32_t>(sizeof(C));
        init.instanceSize = sr::kObjectHeaderSize + static_cast<int32_t>(sizeof(C));
        init.box = &sr::Boxed<C>::CreateRaw;
        init.newArray = &sr::Array<C>::CreateRaw;
    } else {
        init.parent = C::Super::StaticClass();
        init.instanceSize = static_cast<int32_t>(sizeof(C));
        if constexpr (std::is_abstract_v<C>) init.flags |= sr::TypeAttr::kAbstract;
        else if constexpr (std::is_default_constructible_v<C>) init.newObject = &sr::detail::NewRaw<C>;
        init.newArray = &sr::Array<sr::Ref<C>>::CreateRaw;
    }
    auto* klass = new sr::Class(std::move(init));
    if constexpr (DescribeNow) {
        sr::ClassBuilder builder(klass);
        sr::detail::Access::Describe<C>(builder);
        builder.Finish();
    }
    return klass;
}

}  // namespace Game::detail
