// Colour tweens on an object whose renderer draws several materials, and on
// GUI elements.
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::TweenEngine;
using OrvanEngine::Color;
namespace A = Game::TweenArg;

class TweenColors : public GameFrameTest {
protected:
    // Shaders check their passes against the device.
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        GameFrameTest::SetUp();
    }
    void TearDown() override {
        GameFrameTest::TearDown();
        for (auto it = natives.rbegin(); it != natives.rend(); ++it) DestroySingleObject(*it);
        SetGfxDevice(previous);
    }
    // An object whose renderer draws one material per colour, each its own.
    sr::Ref<OrvanEngine::GameObject> Painted(const std::vector<Color>& colors) {
        Orvan::GameObject* native = CreateGameObjectWithComponents("Painted", {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        auto object =
            sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        natives.push_back(shader);
        shader->SetScript(EngineString("Shader \"Test/Tint\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }"
                                       " SubShader { Pass { } } }"));
        const sr::Ref<OrvanEngine::Shader> scripted(
            static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader)));
        auto materials = OrvanEngine::Renderer::MaterialArray::New(static_cast<int32_t>(colors.size()));
        for (size_t i = 0; i < colors.size(); ++i) {
            sr::Ref<OrvanEngine::Material> material = OrvanEngine::Material::Create(scripted);
            material->SetColor(sr::Str("_Color"), colors[i]);
            (*materials)[static_cast<int32_t>(i)] = material;
        }
        object->get_renderer()->set_sharedMaterials(materials);
        return object;
    }
    static std::vector<Color> ColorsOf(const sr::Ref<OrvanEngine::GameObject>& object) {
        std::vector<Color> colors;
        auto materials = object->get_renderer()->get_materials();
        for (int32_t i = 0; i < materials->Length(); ++i) colors.push_back((*materials)[i]->GetColor(sr::Str("_Color")));
        return colors;
    }

    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
    // The renderer's own copies of its materials ask for the built-in error
    // shader, which the test's engine does not carry: kept off the console.
    scriptingtest::LogRecorder quiet;
    std::vector<Object*> natives;
};

TEST_F(TweenColors, ThreeMaterialsRunFromTheirOwnColoursToOneEndColour) {
    const std::vector<Color> starts = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 0.5f)};
    sr::Ref<OrvanEngine::GameObject> object = Painted(starts);
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set(A::Kind, sr::Str("color"));
    table->Set(A::Method, sr::Str("to"));
    table->Set(A::Color, sr::Box(Color(0.5f, 0.5f, 0.5f, 1.0f)));
    table->Set(A::Amount, sr::Box(0.25f));  // the end alpha; over "alpha"
    table->Set(A::FadeAlpha, sr::Box(0.75f));
    table->Set(A::Time, sr::Box(1.0f));
    TweenEngine::LaunchTween(object, TweenEngine::NormalizeArgs(table));
    Frame();
    sr::Ref<TweenEngine> tween = object->GetComponent<TweenEngine>();
    ASSERT_EQ(tween->colorWork->Length(), 3);
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ((*(*tween->colorWork)[row])[0], starts[row]);
        EXPECT_EQ((*(*tween->colorWork)[row])[1], Color(0.5f, 0.5f, 0.5f, 0.25f));
    }
    EXPECT_EQ(ColorsOf(object), starts);  // progress 0
    ASSERT_TRUE(FramesUntil([&] { return TweenEngine::CountTweens(object) == 0; }, 20));
    EXPECT_EQ(ColorsOf(object), std::vector<Color>(3, Color(0.5f, 0.5f, 0.5f, 0.25f)));
}

TEST_F(TweenColors, AGuiTextureTakesTheColourBeforeARendererAndSoDoesItsFollower) {
    sr::Ref<OrvanEngine::GameObject> object = Painted({Color(1, 0, 0, 1)});
    sr::Ref<OrvanEngine::GUITexture> texture = object->AddComponent<OrvanEngine::GUITexture>();
    ASSERT_NE(texture, nullptr);
    texture->set_color(Color(0, 0, 1, 1));
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set(A::Kind, sr::Str("color"));
    table->Set(A::Method, sr::Str("to"));
    table->Set(A::Color, sr::Box(Color(1, 1, 1, 1)));
    table->Set(A::Time, sr::Box(0.5f));
    TweenEngine::LaunchTween(object, TweenEngine::NormalizeArgs(table));
    Frame();
    ASSERT_EQ(object->GetComponent<TweenEngine>()->colorWork->Length(), 1);
    ASSERT_TRUE(FramesUntil([&] { return TweenEngine::CountTweens(object) == 0; }, 20));
    EXPECT_EQ(texture->get_color(), Color(1, 1, 1, 1));
    EXPECT_EQ(ColorsOf(object), std::vector<Color>{Color(1, 0, 0, 1)});  // the renderer untouched

    // One damped step of the GUI texture's colour, the renderer left alone.
    TweenEngine::FollowColor(object, Color(0, 0, 0, 1), 1.0f);
    const Color followed = texture->get_color();
    EXPECT_LT(followed.r, 1.0f);
    EXPECT_GT(followed.r, 0.0f);
    EXPECT_EQ(ColorsOf(object), std::vector<Color>{Color(1, 0, 0, 1)});
}

}  // namespace
}  // namespace gametest
