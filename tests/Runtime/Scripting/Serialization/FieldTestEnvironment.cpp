// Starts the script runtime (with the images "BridgeTest" and "FieldTest")
// and the engine once for the binary, in the player's order.
#include <gtest/gtest.h>

#include <cstdarg>

#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/PlayerServices/GfxDeviceModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"
#include "Runtime/Scripting/PlayerServices/ScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"
#include "Runtime/Text/TextModule.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/Serialization/FieldTestClasses.h"

namespace fieldtest {

sr::Image* RegisterImage_FieldTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("FieldTest");
        i->Add<LayerMask>();
        i->Add<ISerializationCallbackReceiver>();
        i->Add<AnimationCurve>();
        i->Add<Gradient>();
        i->Add<RectOffset>();
        i->Add<GUIStyle>();
        i->Add<ByteEnum>();
        i->Add<IntEnum>();
        i->Add<LongEnum>();
        i->Add<Node>();
        i->Add<FilterCases>();
        i->Add<PrivateVariables>();
        i->Add<SmallBytes>();
        i->Add<Arrays>();
        i->Add<EnumOverLong>();
        i->Add<Empty>();
        i->Add<Tree>();
        i->Add<Inner>();
        i->Add<WithCallbacks>();
        i->Add<StyleHolder>();
        i->Add<Point>();
        i->Add<AllKinds>();
        i->Add<Runner>();
        i->Add<RefHolder>();
        return i;
    }();
    return image;
}

}  // namespace fieldtest

namespace {

int SilenceStartupOutput(int, const char*, va_list) { return 0; }

class FieldTestEnvironment : public ::testing::Environment {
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
        AddScriptImageRegistration(&scriptingtest::RegisterImage_BridgeTest);
        AddScriptImageRegistration(&fieldtest::RegisterImage_FieldTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceStartupOutput);
        const bool engine = InitializeEngine();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new FieldTestEnvironment);

}  // namespace
