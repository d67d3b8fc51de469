#pragma once
// The class rows of every built module, header-only: the shell's module list
// adds them first, and a tool or test binary that starts the engine without
// all the modules adds them alone, so that objects of their classes load as
// placeholders. A module that registers as well adds its rows once,
// whichever comes first. A new module's rows function joins this list.
#include "Runtime/Animation/AnimationClassRows.h"
#include "Runtime/AssetBundles/AssetBundlesClassRows.h"
#include "Runtime/Audio/AudioClassRows.h"
#include "Runtime/Camera/CameraClassRows.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsClassRows.h"
#include "Runtime/IMGUI/IMGUIClassRows.h"
#include "Runtime/Particles/ParticlesClassRows.h"
#include "Runtime/Physics/PhysicsClassRows.h"
#include "Runtime/Physics2D/Physics2DClassRows.h"
#include "Runtime/Player/PlayerClassRows.h"
#include "Runtime/Resources/ResourcesClassRows.h"
#include "Runtime/Scripting/ScriptingClassRows.h"
#include "Runtime/Shaders/ShadersClassRows.h"
#include "Runtime/Substance/SubstanceClassRows.h"
#include "Runtime/Network/NetworkClassRows.h"
#include "Runtime/NavMesh/NavMeshClassRows.h"
#include "Runtime/Terrain/TerrainClassRows.h"
#include "Runtime/Text/TextClassRows.h"
#include "Runtime/UI/UIClassRows.h"

inline void RegisterEngineClassRows(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsClassRows);
    registry.Register(&RegisterCameraClassRows);
    registry.Register(&RegisterPlayerClassRows);
    registry.Register(&RegisterParticlesClassRows);
    registry.Register(&RegisterTextClassRows);
    registry.Register(&RegisterResourcesClassRows);
    registry.Register(&RegisterAssetBundlesClassRows);
    registry.Register(&RegisterScriptingClassRows);
    registry.Register(&RegisterShadersClassRows);
    registry.Register(&RegisterPhysicsClassRows);
    registry.Register(&RegisterPhysics2DClassRows);
    registry.Register(&RegisterAudioClassRows);
    registry.Register(&RegisterIMGUIClassRows);
    registry.Register(&RegisterAnimationClassRows);
    registry.Register(&RegisterTerrainClassRows);
    registry.Register(&RegisterUIClassRows);
    registry.Register(&RegisterNetworkClassRows);
    registry.Register(&RegisterNavMeshClassRows);
    registry.Register(&RegisterSubstanceClassRows);
}
