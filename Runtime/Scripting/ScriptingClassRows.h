#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the scripting bridge: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kScriptingClassRows[] = {
    ORVAN_CLASS_ROW(ScriptAsset, TextAsset, kConcrete, 76, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptRuntimeManager, GlobalGameManager, kConcrete, 77, kCallbacksNone),
};

// Adds the rows alone. RegisterScriptingBridgeModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterScriptingClassRows(ModuleRegistry& registry) { registry.AddClassRows(kScriptingClassRows); }
