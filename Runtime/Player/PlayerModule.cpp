#include "Runtime/Player/PlayerModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerClassRows.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"

void RegisterPlayerModule(ModuleRegistry& registry) {
    registry.Register(&RegisterPlayerClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<BuildSettings>();
    registry.AddClass<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass);
    registry.AddClass<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass);
    registry.AddClass<QualitySettings>();
    registry.AddClass<TimeManager>();
}
