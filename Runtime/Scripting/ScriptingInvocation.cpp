#include "Runtime/Scripting/ScriptingInvocation.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

void ReportToDomain(ScriptingExceptionPtr exception, bool isTerminating) {
    if (sr::Domain* domain = sr::GetDomain()) domain->RaiseUnhandledException(exception, isTerminating);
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
    if (logException) LogScriptingException(exception, objectInstanceID, nullptr);
    // Caught at the boundary and already logged: the handlers hear of it,
    // the game goes on.
    ReportToDomain(exception, false);
    return nullptr;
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
