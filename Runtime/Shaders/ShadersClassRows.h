#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the shaders module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kShadersClassRows[] = {
    ORVAN_CLASS_ROW(Shader, TextAsset, kConcrete, 27, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptMapper, GlobalGameManager, kConcrete, 37, kCallbacksNone),
    ORVAN_CLASS_ROW(CGProgram, TextAsset, kConcrete, 42, kCallbacksNone),
    ORVAN_CLASS_ROW(Material, NamedObject, kConcrete, 15, kCallbacksNone),
    ORVAN_CLASS_ROW(ComputeShader, NamedObject, kConcrete, 29, kCallbacksNone),
};

// Adds the rows alone. RegisterShadersModule registers it; so does a binary
// that loads shaders without the module's implementations.
inline void RegisterShadersClassRows(ModuleRegistry& registry) { registry.AddClassRows(kShadersClassRows); }
