#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the procedural-material module, in the core list's order.
inline constexpr ClassRow kSubstanceClassRows[] = {
    ORVAN_CLASS_ROW(SubstanceArchive, NamedObject, kConcrete, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(ProceduralMaterial, Material, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ProceduralTexture, Texture, kConcrete, kClassListCore, kCallbacksNone),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterSubstanceClassRows(ModuleRegistry& registry) { registry.AddClassRows(kSubstanceClassRows); }
