#pragma once
// The class rows of every built module, for a test binary that starts the
// engine without all of them: objects of their classes load as placeholders,
// as in a player whose modules registered. A module the binary also
// registers adds its rows once, whichever comes first.
#include "Runtime/AssetBundles/AssetBundlesClassRows.h"
#include "Runtime/Camera/CameraClassRows.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsClassRows.h"
#include "Runtime/Particles/ParticlesClassRows.h"
#include "Runtime/Player/PlayerClassRows.h"
#include "Runtime/Resources/ResourcesClassRows.h"
#include "Runtime/Scripting/ScriptingClassRows.h"
#include "Runtime/Text/TextClassRows.h"

inline void RegisterEveryModuleClassRow(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsClassRows);
    registry.Register(&RegisterCameraClassRows);
    registry.Register(&RegisterPlayerClassRows);
    registry.Register(&RegisterParticlesClassRows);
    registry.Register(&RegisterTextClassRows);
    registry.Register(&RegisterResourcesClassRows);
    registry.Register(&RegisterAssetBundlesClassRows);
    registry.Register(&RegisterScriptingClassRows);
}
