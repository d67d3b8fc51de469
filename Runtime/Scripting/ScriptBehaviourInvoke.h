#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
class ScriptBehaviour;

// The script instance of a script component: the script object the
// component linked as its wrapper; null while it has none.
ScriptingObjectPtr GetScriptBehaviourInstance(const ScriptBehaviour& behaviour);

// The native part of "OrvanEngine.ScriptBehaviour::Invoke": queues a
// delayed call (run mask 3, no repeat) on the behaviour's instance ID that
// calls the named method after the delay. The queued call owns a copy of the
// name; a behaviour destroyed meanwhile, or without script instance when the
// call is due, calls nothing.
void ScriptBehaviourInvokeDelayed(ScriptBehaviour* behaviour, ScriptingStringPtr methodName, float delay);
// The queued callback: (behaviour, the copied name).
void InvokeDelayedByName(Object* object, void* userData);

// How a behaviour's method is called by name. The plain form calls an
// instance method of that name without parameters; the script components
// install the full message call.
using ScriptCallByNameFunction = void (*)(ScriptBehaviour& behaviour, const char* methodName);
// Null restores the plain form.
void SetScriptCallByNameFunction(ScriptCallByNameFunction function);
void CallScriptMethodByName(ScriptBehaviour& behaviour, const char* methodName);
