#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the player core: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kPlayerClassRows[] = {
    ORVAN_CLASS_ROW(TimeManager, GlobalGameManager, kConcrete, 5, kCallbacksNone),
    ORVAN_CLASS_ROW(InputManager, GlobalGameManager, kConcrete, 10, kCallbacksIC),
    ORVAN_CLASS_ROW(QualitySettings, GlobalGameManager, kConcrete, 26, kCallbacksIC),
    ORVAN_CLASS_ROW(BuildSettings, GlobalGameManager, kConcrete, 63, kCallbacksNone),
    ORVAN_CLASS_ROW(PlayerSettings, GlobalGameManager, kConcrete, 69, kCallbacksIPC),
};

// Adds the rows alone. RegisterPlayerModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterPlayerClassRows(ModuleRegistry& registry) { registry.AddClassRows(kPlayerClassRows); }
