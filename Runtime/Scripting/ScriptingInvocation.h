#pragma once
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// One call from native code into script code, on behalf of an engine
// object. A script exception never escapes into native code: the call gives
// a null result, the exception stays in the invocation (and in the
// out-parameter), is logged once as an exception entry unless logging is
// turned off, and is reported to the domain's UnhandledException event as
// not terminating; the game goes on. Short-lived: built, filled, invoked.
// Runs on the main thread or on a thread attached to the runtime.
class ScriptingInvocationNoArgs {
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethodPtr m) : method(m) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // The result (boxed for value types, null for void), or null after an
    // exception.
    virtual ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception);
    virtual bool Check() const { return true; }

    ScriptingObjectPtr Invoke();
    // Null when Check fails.
    ScriptingObjectPtr InvokeChecked();
    // For methods returning bool: no exception and the result holds true.
    bool InvokeSucceeded();

    ScriptingMethodPtr method = nullptr;
    ScriptingObjectPtr target = nullptr;  // null for static methods
    int objectInstanceID = 0;             // reported with a logged exception
    bool logException = true;
    ScriptingExceptionPtr exception = nullptr;

protected:
    ScriptingObjectPtr InvokeWith(ScriptingArguments* arguments, ScriptingExceptionPtr* exception);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs {
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethodPtr m) : ScriptingInvocationNoArgs(m) {}
    // The method of that name with any parameter count, found through the
    // script manager (the assembly name is informational).
    ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className, const char* methodName);
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);

    using ScriptingInvocationNoArgs::Invoke;
    ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception) override;
    // The base check, and as many arguments as the method has parameters.
    bool Check() const override;
    // Lowers the argument count to the method's parameter count.
    void AdjustArgumentCount() { arguments.AdjustArgumentCountToMethod(method); }

    ScriptingArguments arguments;
};

// The call an invocation of method on target without arguments makes, with
// the same result and the same handling of an exception (logged with the
// object's instance ID when logException, reported to the domain as not
// terminating, left in *exception when given), without building the
// invocation: for the calls the engine makes for every behaviour and
// coroutine in every frame.
ScriptingObjectPtr InvokeScriptingMethodNoArgs(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                               int objectInstanceID, bool logException = true,
                                               ScriptingExceptionPtr* exception = nullptr);

// A coroutine's step, for an enumerator and MoveNext that
// sr::IsCoroEnumeratorStep accepts: the call and the handling of an
// exception of InvokeScriptingMethodNoArgs(moveNext, enumerator,
// objectInstanceID, true, exception), the answer read without boxing it.
// True when the coroutine yielded; false when it ended or threw.
bool InvokeScriptingCoroutineStep(ScriptingMethodPtr moveNext, ScriptingObjectPtr enumerator, int objectInstanceID,
                                  ScriptingExceptionPtr* exception = nullptr);

// An exception that escaped everything (the top of a thread or of the
// player loop): reported to the domain as terminating; the script catcher
// logs it and, on the main thread, stops the process.
void ReportTerminatingScriptingException(ScriptingExceptionPtr exception);
