// The engine as the player starts it, once for the whole binary: the runtime,
// the script registration, the engine without graphics and with it, then the
// global managers of the stand-in manager table. Every test runs on the fake
// platform.
#include <gtest/gtest.h>

#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingBridgeModule.h"
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"
#include "Runtime/Text/TextModule.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace playertest {

FakePlatform& Platform() {
    static FakePlatform platform;
    return platform;
}

FakeScripting& Scripting() {
    static FakeScripting scripting;
    return scripting;
}

}  // namespace playertest

namespace {

class PlayerTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SetPlayerPlatform(&playertest::Platform());
        ResetPlatformQueriesForTesting();
        SetScriptingServices(&playertest::Scripting());
        GetModuleRegistry().Register(&RegisterCoreModule);
        GetModuleRegistry().Register(&RegisterSerializeModule);
        GetModuleRegistry().Register(&RegisterScriptingBridgeModule);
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
        ASSERT_TRUE(GetCoreServices().PlayerPreloadSettingsManagers("mainData").empty());
        ASSERT_TRUE(GetCoreServices().PlayerLoadGlobalManagers("mainData").empty());
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment);

}  // namespace
