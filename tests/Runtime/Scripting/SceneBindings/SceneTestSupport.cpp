#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include <cstdarg>

#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Resources/Scripting/ResourcesScriptingModule.h"
#include "Runtime/Scripting/PlayerServices/ScriptingModule.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/PlayerServices/SerializeModule.h"
#include "Runtime/Text/TextModule.h"

namespace scenetest {

namespace {

int Silence(int, const char*, va_list) { return 0; }

class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterCoreModule);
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
        AddScriptImageRegistration(&RegisterImage_SceneTest);
        const char* arguments[] = {""};
        ASSERT_TRUE(StartScriptingRuntime("Managed", "Managed", 1, arguments));
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&Silence);
        const bool engine = InitializeEngine();
        const bool graphics = InitializeEngineGraphics();
        SetLogOutputCallback(previous);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);
        ASSERT_TRUE(GetCoreServices().PlayerPreloadSettingsManagers("mainData").empty());
        ASSERT_TRUE(GetCoreServices().PlayerLoadGlobalManagers("mainData").empty());
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

}  // namespace

sr::Image* RegisterImage_SceneTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("SceneTest");
        i->Add<Counter>();
        i->Add<FrameScript>();
        i->Add<NativeReceiver>();
        return i;
    }();
    return image;
}

void FrameScript::Update() {
    ++frames;
    if (Step()) Step()(*this);
}

std::function<void(FrameScript&)>& FrameScript::Step() {
    static std::function<void(FrameScript&)> step;
    return step;
}

void SceneFixture::SetUp() {
    ResetTagsAndLayers();
    m_ScopedManager.emplace(std::vector<std::string>{"OrvanEngine.dll", "SceneTest.dll"});
    m_Manager = m_ScopedManager->get();
}

void SceneFixture::TearDown() {
    m_ScopedManager.reset();
    m_Manager = nullptr;
}

}  // namespace scenetest
