#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the network module, in the core list's order.
inline constexpr ClassRow kNetworkClassRows[] = {
    ORVAN_CLASS_ROW(NetworkView, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(NetworkManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(MasterServerInterface, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterNetworkClassRows(ModuleRegistry& registry) { registry.AddClassRows(kNetworkClassRows); }
