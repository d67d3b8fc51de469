#include "Runtime/Scripting/ScriptBehaviourInvoke.h"

#include <atomic>
#include <cstring>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Web/DelayedCallService.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

namespace {

std::atomic<ScriptCallByNameFunction> s_CallByName{nullptr};

void CallPlainMethodByName(ScriptBehaviour& behaviour, const char* methodName) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!instance) return;
    ScriptingMethodPtr method =
        ScriptingClassFindMethod(ScriptingObjectGetClass(instance), methodName, 0, 1 /* instance methods */);
    if (!method) return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.target = instance;
    invocation.objectInstanceID = behaviour.GetInstanceID();
    invocation.Invoke();
}

void FreeMethodName(void* userData) { FreeWithLabel(userData, kMemScriptingNativeRuntime); }

}  // namespace

ScriptingObjectPtr GetScriptBehaviourInstance(const ScriptBehaviour& behaviour) {
    return static_cast<ScriptingObjectPtr>(behaviour.GetCachedScriptWrapper());
}

void ScriptBehaviourInvokeDelayed(ScriptBehaviour* behaviour, ScriptingStringPtr methodName, float delay) {
    const EngineString name = ScriptingStringToUtf8(methodName);
    char* copy = static_cast<char*>(
        MallocWithLabel(name.size() + 1, 16, kMemScriptingNativeRuntime, 0, __FILE__, __LINE__));
    std::memcpy(copy, name.c_str(), name.size() + 1);
    GetDelayedCallService().CallDelayed(&InvokeDelayedByName, behaviour ? behaviour->GetInstanceID() : 0, copy,
                                        &FreeMethodName, kDelayedCallFixedStep | kDelayedCallFrame, delay, 0.0f);
}

void InvokeDelayedByName(Object* object, void* userData) {
    if (!Object::IsDerivedFrom(object, kClassScriptBehaviour)) return;
    auto& behaviour = static_cast<ScriptBehaviour&>(*object);
    if (!GetScriptBehaviourInstance(behaviour)) return;
    CallScriptMethodByName(behaviour, static_cast<const char*>(userData));
}

void SetScriptCallByNameFunction(ScriptCallByNameFunction function) { s_CallByName.store(function); }

void CallScriptMethodByName(ScriptBehaviour& behaviour, const char* methodName) {
    if (!methodName) return;
    if (ScriptCallByNameFunction function = s_CallByName.load()) function(behaviour, methodName);
    else CallPlainMethodByName(behaviour, methodName);
}
