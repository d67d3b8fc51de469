#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the procedural-material module, each with its place in the callback order.
inline constexpr ClassRow kSubstanceClassRows[] = {
    ORVAN_CLASS_ROW(SubstanceArchive, NamedObject, kConcrete, 70, kCallbacksIPC),
    ORVAN_CLASS_ROW(ProceduralMaterial, Material, kConcrete, 71, kCallbacksNone),
    ORVAN_CLASS_ROW(ProceduralTexture, Texture, kConcrete, 72, kCallbacksNone),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterSubstanceClassRows(ModuleRegistry& registry) { registry.AddClassRows(kSubstanceClassRows); }
