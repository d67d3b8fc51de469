#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include <cstdarg>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

namespace scenetest {

namespace {

int Silence(int, const char*, va_list) { return 0; }

class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.scriptingServices = true});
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
