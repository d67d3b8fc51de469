// Script image effects on a camera: a script component with OnRenderImage is
// one of its camera's image filters while enabled, after the opaque queue
// when the method carries ImageEffectOpaque, and its callback runs the
// script's Main and Start first when they have not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/ImageEffectAttributes.h"
#include "ScriptAPI/OrvanEngineImage.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace cameraeffecttest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class FinalEffect : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("CameraEffectTest", FinalEffect, OrvanEngine::ScriptBehaviour);

public:
    void Main() { Calls().push_back("Main"); }
    void Start() { Calls().push_back("Start"); }
    void OnRenderImage(sr::Ref<OrvanEngine::RenderTexture>, sr::Ref<OrvanEngine::RenderTexture>) {
        Calls().push_back("OnRenderImage");
    }
    SR_METHOD(Main);
    SR_METHOD(Start);
    SR_METHOD(OnRenderImage);
};

class OpaqueEffect : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("CameraEffectTest", OpaqueEffect, OrvanEngine::ScriptBehaviour);

public:
    void OnRenderImage(sr::Ref<OrvanEngine::RenderTexture>, sr::Ref<OrvanEngine::RenderTexture>) {
        Calls().push_back("opaque");
    }
    SR_METHOD(OnRenderImage, sr::Attr<OrvanEngine::ImageEffectOpaque>());
};

namespace {

sr::Image* RegisterImage_CameraEffectTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("CameraEffectTest");
        i->Add<FinalEffect>();
        i->Add<OpaqueEffect>();
        return i;
    }();
    return image;
}

void AddTestImage() {
    AddScriptImageRegistration(&RegisterImage_CameraEffectTest);
}

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.beforeScriptRuntime = &AddTestImage});

class ScriptImageEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        gameObject = CreateGameObjectWithComponentsAndHideFlags("Effect camera", true, 0, {"Transform", "Camera"});
        ASSERT_NE(gameObject, nullptr);
        camera = static_cast<Camera*>(gameObject->FindComponentOfExactClass(kClassCamera));
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        if (gameObject) DestroyObjectWithChecks(gameObject, true);
        sr::GCCollect();
    }
    ScriptBehaviour* Add(const sr::Class* klass, Orvan::GameObject* on = nullptr) {
        EngineString error;
        return static_cast<ScriptBehaviour*>(
            AddComponent(on ? *on : *gameObject, kClassScriptBehaviour, const_cast<sr::Class*>(klass), &error));
    }
    const ImageFilters& Filters() { return camera->GetRenderLoop().imageFilters; }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "CameraEffectTest.dll"}};
    Orvan::GameObject* gameObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ScriptImageEffectTest, AnEnabledEffectIsAFilterOfItsCameraInTheListItsMethodAsks) {
    ScriptBehaviour* final = Add(FinalEffect::StaticClass());
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(Filters().GetFinalFilters().size(), 1u);
    EXPECT_EQ(Filters().GetFinalFilters()[0].object, final);
    EXPECT_FALSE(Filters().GetFinalFilters()[0].afterOpaque);
    EXPECT_TRUE(Filters().GetAfterOpaqueFilters().empty());

    ScriptBehaviour* opaque = Add(OpaqueEffect::StaticClass());
    ASSERT_NE(opaque, nullptr);
    ASSERT_EQ(Filters().GetAfterOpaqueFilters().size(), 1u);
    EXPECT_EQ(Filters().GetAfterOpaqueFilters()[0].object, opaque);
    EXPECT_EQ(Filters().GetFinalFilters().size(), 1u);

    // Disabling removes the filter from its list; enabling brings it back.
    final->SetEnabled(false);
    EXPECT_TRUE(Filters().GetFinalFilters().empty());
    EXPECT_EQ(Filters().GetAfterOpaqueFilters().size(), 1u);
    opaque->SetEnabled(false);
    EXPECT_FALSE(Filters().HasImageFilters());
    final->SetEnabled(true);
    EXPECT_EQ(Filters().GetFinalFilters().size(), 1u);
}

TEST_F(ScriptImageEffectTest, AnEffectOffACameraIsNoFilter) {
    Orvan::GameObject* plain = CreateGameObjectWithComponentsAndHideFlags("No camera", true, 0, {"Transform"});
    ASSERT_NE(Add(FinalEffect::StaticClass(), plain), nullptr);
    EXPECT_FALSE(Filters().HasImageFilters());
    DestroyObjectWithChecks(plain, true);
}

TEST_F(ScriptImageEffectTest, TheCallbackRunsMainAndStartOnceBeforeTheEffect) {
    ScriptBehaviour* final = Add(FinalEffect::StaticClass());
    ASSERT_NE(final, nullptr);
    ASSERT_FALSE(final->IsStarted());
    const ImageFilter filter = Filters().GetFinalFilters().at(0);
    filter.callback(filter.object, nullptr, nullptr);
    filter.callback(filter.object, nullptr, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Main", "Start", "OnRenderImage", "OnRenderImage"}));
    EXPECT_TRUE(final->IsStarted());
}

}  // namespace
}  // namespace cameraeffecttest
