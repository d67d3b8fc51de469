#pragma once
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Class.h"

namespace System {
class Exception;
}

namespace sr {

// Calls a method with the argument-pointer array (see Invoker.h). Returns
// the result (boxed for value types, null for void); a script exception (or
// a C++ exception escaping script code, turned into one) never escapes: the
// result is null and *exception is set. *exception is cleared first. The
// result and the exception are uncounted: alive until the next safe point.
System::Object* Invoke(const Method* method, System::Object* target, void** args, System::Exception** exception);
// The same, letting exceptions through.
System::Object* InvokeOrThrow(const Method* method, System::Object* target, void** args);

// Whether Invoke(method, target) steps the runtime's own coroutine
// enumerator: method is CoroEnumerator's MoveNext and target one of them.
bool IsCoroEnumeratorStep(const Method* method, const System::Object* target);
// That call, for a pair IsCoroEnumeratorStep accepts, with the same stack
// frame and the same handling of exceptions as Invoke, and the answer
// read without boxing it: true when the coroutine yielded, false when it
// ended or threw (*exception set, cleared first).
bool InvokeCoroEnumeratorStep(const Method* method, System::Object* target, System::Exception** exception);

// Runs the script's parameterless constructor (Construct). False, with the
// exception, when it threw.
bool RunDefaultConstructor(System::Object* object, System::Exception** exception);

// The method the object's class runs for method: the most derived method of
// the same name and parameters from the object's class up; the method
// itself when no class overrides it.
const Method* GetVirtualMethod(const System::Object* object, const Method* method);

// The first method of that name in the class's order whose parameter count
// is paramCount (-1: any) and which passes the MethodFilter bits; then the
// base classes unless kThisClassOnly. Null when none.
const Method* FindMethod(const Class* klass, std::string_view name, int paramCount, uint32_t filter);
// Every method passing the filter, the class's first, then its bases' unless
// kThisClassOnly.
void CollectMethods(const Class* klass, std::vector<const Method*>& out, uint32_t filter);

// The method called name whose parameters are exactly of parameterClasses,
// as reflection's lookup with these binding flags finds it: with kInstance
// the instance methods, with kStatic the static ones, of access kPublic
// and/or kNonPublic, on klass and then its bases. Null when none.
const Method* FindMethodByParameters(const Class* klass, std::string_view name,
                                     const std::vector<const Class*>& parameterClasses, uint32_t bindingFlags);

// Calls an instance method by name with zero or one argument, converting a
// boxed number to the parameter's numeric type, passing a reference whose
// class fits. Throws MissingMethodException when no method fits.
System::Object* InvokeByName(System::Object* target, std::string_view name, System::Object* argument);

// The binding flags of member invocation, numbered as reflection numbers them.
namespace BindingFlags {
constexpr uint32_t kInstance = 4;
constexpr uint32_t kStatic = 8;
constexpr uint32_t kPublic = 16;
constexpr uint32_t kNonPublic = 32;
constexpr uint32_t kInvokeMethod = 256;
}  // namespace BindingFlags

// Member invocation by name: calls the method called name that takes as many
// parameters as args has elements (null args: none) and that the arguments
// fit, as InvokeByName binds them (an exact fit first, then converted
// numbers). kInstance looks at the instance methods of klass and its bases
// and needs a target (NullReferenceException when null); kStatic at the
// static methods klass declares itself. kPublic and kNonPublic admit methods
// of that access; kInvokeMethod must be set. A null klass throws
// NullReferenceException; no fitting method, MissingMethodException.
System::Object* InvokeMember(const Class* klass, std::string_view name, uint32_t bindingFlags,
                             System::Object* target, const Array<Ref<System::Object>>* args);

}  // namespace sr
