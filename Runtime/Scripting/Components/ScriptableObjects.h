#pragma once
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Script objects of script classes that are no components (scriptable
// objects), and the search of loaded objects by script type.

// The new script instance, or null (logged).
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType);
ScriptingObjectPtr CreateScriptableObjectByName(const char* className);
// From the script constructor: gives a script-made object its native side.
void CreateScriptableObjectFromWrapper(ScriptingObjectPtr object);

// Search modes of FindAllObjectsOfType.
enum FindObjectsMode : int { kFindSceneObjects = 1, kFindAllLoadedObjects = 2 };
// A new array of the requested class, in ascending instance-ID order; null
// (logged) for an invalid type.
ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode);
ScriptingArrayPtr ObjectArrayFromWrappers(const ScriptingObjectPtr* wrappers, int count, ScriptingClassPtr klass);

// 0 gives null.
ScriptingObjectPtr ScriptingWrapperForInstanceID(int instanceID);
// Transfer option bit 0x800000 marks a read on the loading thread: the
// lookup then runs under the object lock and loads a missing object there.
ScriptingObjectPtr ScriptingWrapperForInstanceIDWhileLoading(int instanceID, int transferOptions);

void RegisterScriptableObjectInternalCalls();
