#include "Runtime/Scripting/InternalCallRegistration.h"

#include <cstdio>
#include <cstdlib>

#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/NativeBodies/NativeBodies.h"

namespace {

void LogMathMessage(const char* message) { LogMessage(message, 0, __FILE__, __LINE__, kLogLog, 0, 0); }

bool IsEngineMainThread() { return Thread::IsMainThread(); }

// "OrvanEngine.ScriptBehaviour::Invoke(System.String,System.Single)".
void ScriptBehaviour_InvokeShort(ScriptingObjectPtr self, ScriptingStringPtr methodName, float delay) {
    auto* behaviour = ScriptingObjectToNativeOrRaise<ScriptBehaviour>(self);
    ScriptBehaviourInvokeDelayed(behaviour, methodName, delay);
}

void** FirstFieldOf(ScriptingObjectPtr object) {
    return reinterpret_cast<void**>(reinterpret_cast<char*>(object) + sr::kObjectHeaderSize);
}

}  // namespace

namespace internalcall_detail {

void BooleanBodiesExhausted(size_t capacity) {
    std::fprintf(stderr, "More than %zu internal calls of one signature take booleans.\n", capacity);
    std::abort();
}

}  // namespace internalcall_detail

void RegisterScriptingInternalCalls() {
    OrvanEngine::NativeBodies::Host host;
    host.log = &LogMathMessage;
    host.isMainThread = &IsEngineMainThread;
    OrvanEngine::NativeBodies::Register(host);
    AddInternalCall("OrvanEngine.ScriptBehaviour::Invoke", &ScriptBehaviour_InvokeShort);
}

void* GetNativePointerOrRaise(ScriptingObjectPtr holder, const char* message) {
    void* native = holder ? *FirstFieldOf(holder) : nullptr;
    if (!native) RaiseNullReferenceException("%s", message ? message : "");
    return native;
}

void SetNativePointer(ScriptingObjectPtr holder, void* native) {
    if (holder) *FirstFieldOf(holder) = native;
}

ScriptingObjectPtr GetOrCreateHandleHeldObject(ScriptingGCHandle& handle, ScriptingClassPtr klass, void* record) {
    if (ScriptingObjectPtr held = ScriptingGCHandleGetTarget(handle)) return held;
    if (handle) ScriptingGCHandleFree(handle);
    handle = 0;
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    if (!object) return nullptr;
    handle = ScriptingGCHandleNew(object);
    SetNativePointer(object, record);
    return object;
}
