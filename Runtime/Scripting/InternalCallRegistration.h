#pragma once
#include <type_traits>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The internal calls: native bodies of script methods, registered by name
// ("OrvanEngine.Class::Method") before the runtime starts. A script method
// asks for its name with the parameter list appended; the runtime looks the
// whole name up, then the part before "(", and keeps the body in the
// method's call cell from then on.

// Inserts or replaces the body of a name.
template <class F>
    requires std::is_function_v<F>
void AddInternalCall(const char* name, F* body) {
    sr::AddInternalCall(name, body);
}

// One row of a module's table of internal calls: the call's name and the step
// that registers its body under it (`&AddBody<&Body>`). A table keeps the
// order its calls register in and can list their names.
struct InternalCallEntry {
    const char* name;
    void (*add)(const char*);
};

template <auto Body>
void AddBody(const char* name) {
    AddInternalCall(name, Body);
}

// Every registration of the bridge: the script API's native bodies and the
// bridge's own. StartScriptingRuntime has the engine's internal-call step
// run it.
void RegisterScriptingInternalCalls();

// Adds a registration step that RegisterScriptingInternalCalls runs after its
// own (libraries of bodies over other engine subsystems add theirs at static
// initialisation). Adding the same step twice keeps one.
void AddInternalCallRegistration(void (*registration)());

// A script object that mirrors a plain native structure keeps the native
// address in its first field. Null object or null address raise
// System.NullReferenceException with the message ("GetRef" for most).
void* GetNativePointerOrRaise(ScriptingObjectPtr holder, const char* message = "GetRef");
void SetNativePointer(ScriptingObjectPtr holder, void* native);

// The script object a native record hands out while the record keeps a
// handle on it: the held object while it lives; otherwise a new one of the
// class, held by a new strong handle, with the record's address in its
// first field.
ScriptingObjectPtr GetOrCreateHandleHeldObject(ScriptingGCHandle& handle, ScriptingClassPtr klass, void* record);
