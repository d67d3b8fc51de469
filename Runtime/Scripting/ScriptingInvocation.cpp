#include "Runtime/Scripting/ScriptingInvocation.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

void ReportToDomain(ScriptingExceptionPtr exception, bool isTerminating) {
    if (sr::Domain* domain = sr::GetDomain()) domain->RaiseUnhandledException(exception, isTerminating);
}

// What the invokers read for a call without arguments: read only, as the
// argument-less path's own block.
void* const kNoArgumentPointers[ScriptingArguments::kMaxArguments] = {};

// Caught at the boundary: logged, and the handlers hear of it; the game goes on.
[[gnu::noinline]] void HandleCaught(ScriptingExceptionPtr exception, int objectInstanceID, bool logException) {
    if (logException) LogScriptingException(exception, objectInstanceID, nullptr);
    ReportToDomain(exception, false);
}

}  // namespace

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWith(ScriptingArguments* arguments,
                                                         ScriptingExceptionPtr* out) {
    ScriptingExceptionPtr local = nullptr;
    ScriptingExceptionPtr* slot = out ? out : &local;
    *slot = nullptr;
    exception = nullptr;
    ScriptingObjectPtr result = InvokeScriptingMethodRaw(method, target, arguments, slot);
    if (!*slot) return result;
    exception = *slot;
    HandleCaught(exception, objectInstanceID, logException);
    return nullptr;
}

ScriptingObjectPtr InvokeScriptingMethodNoArgs(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                               int objectInstanceID, bool logException,
                                               ScriptingExceptionPtr* out) {
    ScriptingExceptionPtr local = nullptr;
    ScriptingExceptionPtr* slot = out ? out : &local;
    *slot = nullptr;
    // The argument-less path's call made here at once (one call layer
    // fewer for every behaviour and coroutine step); only a method with
    // more parameters than an invocation carries takes it for its error.
    ScriptingObjectPtr result = !method || method->ParamCount() <= ScriptingArguments::kMaxArguments
                                    ? sr::Invoke(method, target, const_cast<void**>(kNoArgumentPointers), slot)
                                    : ScriptingMethodInvokeWithoutArguments(method, target, slot);
    if (!*slot) [[likely]] return result;
    HandleCaught(*slot, objectInstanceID, logException);
    return nullptr;
}

bool InvokeScriptingCoroutineStep(ScriptingMethodPtr moveNext, ScriptingObjectPtr enumerator, int objectInstanceID,
                                  ScriptingExceptionPtr* out) {
    ScriptingExceptionPtr local = nullptr;
    ScriptingExceptionPtr* slot = out ? out : &local;
    const bool yielded = sr::InvokeCoroEnumeratorStep(moveNext, enumerator, slot);
    if (!*slot) [[likely]] return yielded;
    HandleCaught(*slot, objectInstanceID, true);
    return false;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke(ScriptingExceptionPtr* out) { return InvokeWith(nullptr, out); }

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke() {
    ScriptingExceptionPtr local = nullptr;
    return Invoke(&local);
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeChecked() { return Check() ? Invoke() : nullptr; }

bool ScriptingInvocationNoArgs::InvokeSucceeded() {
    ScriptingExceptionPtr local = nullptr;
    ScriptingObjectPtr result = Invoke(&local);
    if (local || !result || result->GetClass() != ScriptingClassPtr(sr::ClassOf<bool>())) return false;
    return *static_cast<const bool*>(ScriptingObjectUnbox(result));
}

ScriptingInvocation::ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className,
                                         const char* methodName) {
    if (ScriptingManager* manager = GetScriptingManager())
        method = manager->FindMethodByClassName(assembly, nameSpace, className, methodName);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(ScriptingClassFindMethodByName(klass, methodName, -1)) {}

ScriptingObjectPtr ScriptingInvocation::Invoke(ScriptingExceptionPtr* out) { return InvokeWith(&arguments, out); }

bool ScriptingInvocation::Check() const {
    return ScriptingInvocationNoArgs::Check() && arguments.ArgumentCountMatchesMethod(method);
}

void ReportTerminatingScriptingException(ScriptingExceptionPtr exception) {
    if (exception) ReportToDomain(exception, true);
}
