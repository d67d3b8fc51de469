// Script image effects on a camera: a script component with OnRenderImage is
// one of its camera's image filters while enabled, after the opaque queue
// when the method carries ImageEffectOpaque, and its callback runs the
// script's Main and Start first when they have not run. On the real devices
// the shadow scene through an inverting effect is its frame inverted.
#include <gtest/gtest.h>

#include <functional>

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
#include "tests/Runtime/Camera/ShadowSceneFixture.h"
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

// Inverts its source into its destination through the blit the test gives
// it (by instance IDs; 0 for the back buffer).
std::function<void(int, int)>& InvertBlit() {
    static std::function<void(int, int)> blit;
    return blit;
}

class InvertColours : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("CameraEffectTest", InvertColours, OrvanEngine::ScriptBehaviour);

public:
    void OnRenderImage(sr::Ref<OrvanEngine::RenderTexture> source, sr::Ref<OrvanEngine::RenderTexture> destination) {
        if (InvertBlit())
            InvertBlit()(source ? source->GetInstanceID() : 0, destination ? destination->GetInstanceID() : 0);
    }
    SR_METHOD(OnRenderImage);
};

namespace {

sr::Image* RegisterImage_CameraEffectTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("CameraEffectTest");
        i->Add<FinalEffect>();
        i->Add<OpaqueEffect>();
        i->Add<InvertColours>();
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


// The colour inverse of what the blit reads, alpha kept.
const char* const kInvertShader = R"(Shader "Test/InvertColours" {
    Properties { _MainTex ("Texture", 2D) = "white" {} }
    SubShader {
        Pass {
            Cull Off ZTest Always ZWrite Off Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 c = texture2D (_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4 (1.0 - c.rgb, c.a);
}
#endif
"
                }
            }
        }
    }
})";

class InvertedShadowFrame : public shadowscene::ShadowSceneOn<glestest::MesaDeviceTest, kGpuProgramGLES20> {
protected:
    void TearDown() override {
        InvertBlit() = nullptr;
        shadowscene::ShadowSceneOn<glestest::MesaDeviceTest, kGpuProgramGLES20>::TearDown();
    }
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "CameraEffectTest.dll"}};
};

TEST_F(InvertedShadowFrame, TheShadowSceneThroughAnInvertingScriptEffectIsItsFrameInverted) {
    if (!Ready()) GTEST_SKIP();
    CubeShadowOnPlane();
    const golden::Image plain = Capture();

    Shader* shader = Keep(CoreTest::CreateObject<Shader>());
    shader->SetScript(EngineString(kInvertShader));
    ASSERT_TRUE(shader->IsSupported());
    Material* invert = Keep(Material::CreateMaterial(shader, 0));
    int calls = 0;
    InvertBlit() = [invert, &calls](int source, int destination) {
        ++calls;
        auto* from = dynamic_cast<Texture*>(Object::FindLoadedObject(source));
        auto* to = dynamic_cast<RenderTexture*>(Object::FindLoadedObject(destination));
        ImageFilters::Blit(from, to, invert, 0, true);
    };
    EngineString error;
    ASSERT_NE(AddComponent(camera->GetGameObject(), kClassScriptBehaviour,
                           const_cast<sr::Class*>(InvertColours::StaticClass()), &error),
              nullptr)
        << error.c_str();
    ASSERT_EQ(camera->GetRenderLoop().imageFilters.GetFinalFilters().size(), 1u);
    RenderFrame();
    EXPECT_EQ(calls, 1);
    const golden::Image inverted = Capture();
    const std::string failure = golden::Check("ShadowCubeOnPlaneInverted", inverted);
    EXPECT_TRUE(failure.empty()) << failure;

    // Channel by channel the inverse of the plain frame.
    ASSERT_EQ(inverted.rgba.size(), plain.rgba.size());
    int off = 0;
    for (size_t i = 0; i < plain.rgba.size(); ++i)
        if (i % 4 != 3 && std::abs(int(inverted.rgba[i]) - (255 - int(plain.rgba[i]))) > 2) ++off;
    EXPECT_LE(off, int(plain.rgba.size() / 4 / 200)) << "channels off the inverse";
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0);
}

}  // namespace
}  // namespace cameraeffecttest
