#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

namespace scenetest {

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.modules = {.scriptingServices = true},
     .bridgeTestImage = false,
     .beforeScriptRuntime = [] { AddScriptImageRegistration(&RegisterImage_SceneTest); },
     .dataManagers = true});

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
