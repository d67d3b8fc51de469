#pragma once
#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Audio/AudioClassRows.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Camera/Scripting/CameraScriptingModule.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/PlayerServices/GfxDeviceModule.h"
#include "Runtime/Graphics/PlayerServices/GraphicsPlayerModule.h"
#include "Runtime/NavMesh/NavMeshClassRows.h"
#include "Runtime/Network/NetworkModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Particles/Scripting/ParticlesScriptingModule.h"
#include "Runtime/Physics/PhysicsClassRows.h"
#include "Runtime/Physics2D/Physics2DClassRows.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Player/Scripting/PlayerScriptingModule.h"
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"
#include "Runtime/Scripting/PlayerServices/ScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingBridgeModule.h"
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"
#include "Runtime/Text/TextModule.h"
#include "Runtime/Shaders/ShadersModule.h"

// The player's modules, registered by a test binary that links them before
// it starts the engine, in the shell's order. Whether the device's services
// (the process device) and the bridge's player services (a started script
// runtime) answer is the binary's choice; without them the null device and
// the null scripting services do.
struct TestModules {
    bool deviceServices = false;
    bool scriptingServices = false;
};

inline void RegisterTestModules(TestModules choice) {
    ModuleRegistry& registry = GetModuleRegistry();
    registry.Register(&RegisterCoreModule);
    // The audio classes load as placeholders: their module is not linked here.
    registry.Register(&RegisterAudioClassRows);
    if (choice.deviceServices) registry.Register(&RegisterGfxDeviceModule);
    registry.Register(&RegisterSerializeModule);
    registry.Register(choice.scriptingServices ? &RegisterScriptingModule : &RegisterScriptingBridgeModule);
    registry.Register(&RegisterPlayerModule);
    registry.Register(&RegisterGraphicsPlayerModule);
    registry.Register(&RegisterCameraModule);
    registry.Register(&RegisterShadersModule);
    registry.Register(&RegisterTextModule);
    registry.Register(&RegisterParticlesModule);
    registry.Register(&RegisterAssetBundlesPlayerModule);
    registry.Register(&RegisterSceneBindingsModule);
    registry.Register(&RegisterPlayerScriptingModule);
    registry.Register(&RegisterCameraScriptingModule);
    registry.Register(&RegisterParticlesScriptingModule);
    registry.Register(&RegisterAssetBundlesScriptingModule);
    registry.Register(&RegisterResourcesScriptingModule);
    registry.Register(&RegisterNetworkModule);
    // 3D and 2D physics are registered by the binaries that test them; the others know their classes' rows.
    registry.Register(&RegisterPhysicsClassRows);
    registry.Register(&RegisterPhysics2DClassRows);
    // Navigation likewise: its layers and settings are managers every level has.
    registry.Register(&RegisterNavMeshClassRows);
}
