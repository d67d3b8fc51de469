#pragma once
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"

// The engine operation a script operation object (OrvanEngine.AsyncOperation
// and its request classes) holds: one reference, in the field right after
// the object header.

inline AsyncOperation*& ScriptAsyncOperationField(ScriptingObjectPtr wrapper) {
    return *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(wrapper) + sr::kObjectHeaderSize);
}

// The held operation; a missing wrapper or operation raises "GetRef".
inline AsyncOperation& ScriptAsyncOperationOrRaise(ScriptingObjectPtr wrapper) {
    if (!wrapper || !ScriptAsyncOperationField(wrapper)) RaiseNullReferenceException("GetRef");
    return *ScriptAsyncOperationField(wrapper);
}

// A new script object of the class taking over the caller's reference to the
// operation. Without the class (no script runtime) the reference is dropped
// and the result is null, so no operation is ever left without an owner.
inline ScriptingObjectPtr NewScriptAsyncOperation(ScriptingClassPtr klass, AsyncOperation* operation) {
    if (!operation) return nullptr;
    ScriptingObjectPtr wrapper = klass ? ScriptingObjectNew(klass) : nullptr;
    if (!wrapper) {
        operation->Release();
        return nullptr;
    }
    ScriptAsyncOperationField(wrapper) = operation;
    return wrapper;
}
