#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the text module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kTextClassRows[] = {
    ORVAN_CLASS_ROW(Font, NamedObject, kConcrete, 60, kCallbacksIC),
    ORVAN_CLASS_ROW(TextMesh, Component, kConcrete, 40, kCallbacksIC,
                    .required = {kClassTransform, kClassMeshRenderer}),
};

// Adds the rows alone. RegisterTextModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterTextClassRows(ModuleRegistry& registry) { registry.AddClassRows(kTextClassRows); }
