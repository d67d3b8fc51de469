#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the network module, each with its place in the callback order.
inline constexpr ClassRow kNetworkClassRows[] = {
    ORVAN_CLASS_ROW(NetworkView, Behaviour, kConcrete, 79, kCallbacksIC, .allowsMultiple = true),
    ORVAN_CLASS_ROW(NetworkManager, GlobalGameManager, kConcrete, 80, kCallbacksIC),
    ORVAN_CLASS_ROW(MasterServerInterface, GlobalGameManager, kConcrete, 81, kCallbacksNone),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterNetworkClassRows(ModuleRegistry& registry) { registry.AddClassRows(kNetworkClassRows); }
