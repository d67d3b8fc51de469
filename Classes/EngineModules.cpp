// The composition root's list of the engine's modules. A new module adds its
// registration function here, in the place its dependencies allow: a module
// is registered after the modules it uses.
#include "Classes/EngineModules.h"

#include "Classes/EngineClassRows.h"
#include "Classes/ScriptImages.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Runtime/AssetBundles/AssetBundlesModule.h"
#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Audio/Scripting/AudioScriptingModule.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/PlayerServices/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/PlayerServices/GraphicsPlayerModule.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Resources/ResourcesModule.h"
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"
#include "Runtime/Scripting/PlayerServices/ScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingBridgeModule.h"
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "Runtime/Text/TextModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/UI/UIModule.h"
#include "Runtime/Network/NetworkModule.h"
#include "Runtime/Network/Scripting/NetworkScriptingModule.h"
#include "Runtime/Scripting/GameCenter/GameCenterBridge.h"
#include "Runtime/NavMesh/NavMeshModule.h"
#include "Runtime/Substance/SubstanceModule.h"

void RegisterEngineModules(ModuleRegistry& registry) {
    RegisterEngineClassRows(registry);
    registry.Register(&RegisterCoreModule);
    registry.Register(&RegisterGfxDeviceModule);
    registry.Register(&RegisterSerializeModule);
    registry.Register(&RegisterScriptingBridgeModule);
    registry.Register(&RegisterScriptingModule);
    registry.Register(&RegisterGraphicsModule);
    registry.Register(&RegisterCameraModule);
    registry.Register(&RegisterShadersModule);
    registry.Register(&RegisterTextModule);
    registry.Register(&RegisterParticlesModule);
    registry.Register(&RegisterResourcesModule);
    registry.Register(&RegisterAssetBundlesModule);
    registry.Register(&RegisterPlayerModule);
    registry.Register(&RegisterAudioScriptingModule);
    registry.Register(&RegisterGraphicsPlayerModule);
    registry.Register(&RegisterAssetBundlesPlayerModule);
    registry.Register(&RegisterSceneBindingsModule);
    registry.Register(&RegisterAssetBundlesScriptingModule);
    registry.Register(&RegisterResourcesScriptingModule);
    registry.Register(&RegisterGraphicsScriptingModule);
    registry.Register(&RegisterNavMeshModule);
    registry.Register(&RegisterPhysicsModule);
    registry.Register(&RegisterTerrainModule);
    registry.Register(&RegisterNetworkModule);
    registry.Register(&RegisterNetworkScriptingModule);
    registry.Register(&RegisterPhysics2DModule);
    registry.Register(&RegisterTextScriptingModule);
    registry.Register(&RegisterIMGUIModule);
    registry.Register(&RegisterGUIElementsScripting);
    registry.Register(&RegisterGUICoreScripting);
    registry.Register(&RegisterAnimationModule);
    registry.Register(&RegisterAnimationScripting);
    registry.Register(&RegisterUIModule);
    registry.Register(&RegisterGameCenterModule);
    registry.Register(&RegisterSubstanceModule);
    registry.Register(&RegisterScriptImages);
}
