#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the asset-bundles module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kAssetBundlesClassRows[] = {
    ORVAN_CLASS_ROW(PreloadData, NamedObject, kConcrete, 54, kCallbacksNone),
    ORVAN_CLASS_ROW(AssetBundle, NamedObject, kConcrete, 64, kCallbacksNone),
};

// Adds the rows alone. RegisterAssetBundlesModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterAssetBundlesClassRows(ModuleRegistry& registry) { registry.AddClassRows(kAssetBundlesClassRows); }
