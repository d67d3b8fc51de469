// Starts the engine once for the whole binary, as the player does, with the
// recording device installed before graphics start; shuts it down after the
// last test.
#include <gtest/gtest.h>

#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/PlayerServices/GfxDeviceModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"
#include "Runtime/Scripting/PlayerServices/ScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"
#include "Runtime/Text/TextModule.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

class CameraTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterCoreModule);
        GetModuleRegistry().Register(&RegisterGfxDeviceModule);
        GetModuleRegistry().Register(&RegisterSerializeModule);
        GetModuleRegistry().Register(&RegisterScriptingModule);
        GetModuleRegistry().Register(&RegisterPlayerModule);
        GetModuleRegistry().Register(&RegisterCameraModule);
        GetModuleRegistry().Register(&RegisterTextModule);
        GetModuleRegistry().Register(&RegisterParticlesModule);
        GetModuleRegistry().Register(&RegisterAssetBundlesPlayerModule);
        GetModuleRegistry().Register(&RegisterSceneBindingsModule);
        GetModuleRegistry().Register(&RegisterAssetBundlesScriptingModule);
        GetModuleRegistry().Register(&RegisterResourcesScriptingModule);
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        ASSERT_TRUE(InitializeEngine());
        ASSERT_TRUE(InitializeEngineGraphics());
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new CameraTestEnvironment);

}  // namespace
