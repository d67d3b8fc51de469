#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the shaders module: ID, base, name, kind, list and callbacks.
inline constexpr ClassRow kShadersClassRows[] = {
    ORVAN_CLASS_ROW(Shader, TextAsset, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptMapper, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(CGProgram, TextAsset, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Material, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ComputeShader, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
};

// Adds the rows alone. RegisterShadersModule registers it; so does a binary
// that loads shaders without the module's implementations.
inline void RegisterShadersClassRows(ModuleRegistry& registry) { registry.AddClassRows(kShadersClassRows); }
