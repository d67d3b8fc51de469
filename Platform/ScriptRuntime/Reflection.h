#pragma once
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Invoke.h"

// Methods found by name and called with an argument array, as script code's
// reflection does it (Type.GetMethod, MethodInfo.Invoke).

namespace sr {

namespace BindingFlags {
constexpr uint32_t kDeclaredOnly = 2;
// Instance methods of any access: how handlers are looked up by name.
constexpr uint32_t kInstanceAnyAccess = kInstance | kPublic | kNonPublic;  // 52
}  // namespace BindingFlags

// Whether the binding flags admit a method by its kind (kInstance,
// kStatic) and its access (kPublic, kNonPublic).
bool BindingFlagsAdmit(const Method* method, uint32_t bindingFlags);

// The method called name (exact letter case) that the binding flags admit:
// with kInstance the instance methods of klass and then of its bases (the
// most derived first, so a method hides a base's of the same name), with
// kStatic the static ones klass declares itself; of access kPublic and/or
// kNonPublic; kDeclaredOnly keeps to klass. Of one class's methods of that
// name the first declared. Null when none (or klass is null).
const Method* GetMethod(const Class* klass, std::string_view name, uint32_t bindingFlags);

// MethodInfo.Invoke: calls the method on target with the elements of args
// (null: none), each bound to its parameter as a boxed argument is: a
// reference whose class fits, a boxed value of the parameter's class, a
// boxed number the parameter's numeric class widens it to, or null for a
// value parameter (its default value). Nothing is called when they do not
// bind: TargetParameterCountException when the count differs,
// ArgumentException when an element does not fit. An exception the method
// throws reaches the caller as it was thrown (its class and message), not
// wrapped. Returns the result as Invoke does (boxed, null for void).
System::Object* InvokeMethod(const Method* method, System::Object* target, const Array<Ref<System::Object>>* args);

}  // namespace sr
