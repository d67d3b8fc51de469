// The script API of Graphics, Screen and GL on a recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/MatrixSaveStack.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/Scripting/DrawingScriptBindings.h"
#include "Runtime/Graphics/Scripting/GLImmediate.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The binary's engine environment is added by GraphicsScriptAPITests.cpp.

using OrvanEngine::GL;

class DrawingScriptAPI : public ::testing::Test {
protected:
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        ResetMatrixSaveStacks();
    }
    void TearDown() override {
        GLImmediate::Forget();
        for (auto it = made.rbegin(); it != made.rend(); ++it) DestroySingleObject(*it);
        ResetMatrixSaveStacks();
        SetGfxDevice(previous);
    }
    // A material of one pass whose constant colour tells its state apart.
    Material* NewMaterial(const char* color) {
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        made.push_back(shader);
        shader->SetScript(EngineString((std::string("Shader \"Test/Flat ") + color + "\" { SubShader { Pass { Color (" + color +
                                        ") } } }")
                                           .c_str()));
        Material* material = Material::CreateMaterial(shader, 0);
        made.push_back(material);
        return material;
    }
    static sr::Ref<OrvanEngine::Material> Script(Material* material) {
        return sr::Ref<OrvanEngine::Material>(
            static_cast<OrvanEngine::Material*>(GetOrCreateScriptingWrapper(material)));
    }
    // The colours the device was given and the immediate draws, in order.
    std::vector<std::string> ColorsAndDraws() {
        std::vector<std::string> calls = device.Filter({"SetColor", "ImmediateEnd"});
        device.ClearCalls();
        return calls;
    }
    static void DrawLine() {
        GL::Begin(GL::LINES);
        GL::Vertex3(0.f, 0.f, 0.f);
        GL::Vertex3(1.f, 1.f, 0.f);
        GL::End();
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<Object*> made;
    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
};

TEST_F(DrawingScriptAPI, EveryCallIsRegistered) {
    EXPECT_EQ(DrawingInternalCallNames().size(), 12u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(DrawingInternalCallNames()), std::vector<std::string>{});
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls({"OrvanEngine.GL::PushMatrix()", "OrvanEngine.GL::PopMatrix()"}),
              std::vector<std::string>{});
}

TEST_F(DrawingScriptAPI, BeginTakesFourModesAndRaisesForOthers) {
    EXPECT_EQ(scriptingtest::Thrown([] { GL::Begin(2); }), "OrvanEngine.OrvanException: Invalid mode for GL.Begin");
    EXPECT_EQ(device.CountCalls("ImmediateBegin"), 0);
    GL::Begin(GL::QUADS);
    GL::Color(OrvanEngine::Color(1.f, 0.f, 0.f, 1.f));
    GL::Vertex3(0.f, 0.f, 0.f);
    GL::End();
    GL::Begin(GL::LINES);
    GL::End();
    const std::vector<std::string> begins = device.Filter({"ImmediateBegin"});
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[0], "ImmediateBegin(" + std::to_string(int(kPrimitiveQuads)) + ")");
    EXPECT_EQ(begins[1], "ImmediateBegin(" + std::to_string(int(kPrimitiveLines)) + ")");
    EXPECT_EQ(device.CountCalls("ImmediateVertex"), 1);
}

// Immediate drawing draws with the pass the script applied last, even when
// other drawing applied its own passes in between.
TEST_F(DrawingScriptAPI, ImmediateDrawingKeepsTheScriptsLastPass) {
    Material* red = NewMaterial("1, 0, 0, 1");
    Material* blue = NewMaterial("0, 0, 1, 1");
    const std::string redColor = (device.ClearCalls(), red->SetPass(0), device.Filter({"SetColor"}).at(0));
    const std::string blueColor = (device.ClearCalls(), blue->SetPass(0), device.Filter({"SetColor"}).at(0));
    ASSERT_NE(redColor, blueColor);
    device.ClearCalls();

    // Nothing in between: the applied state is drawn as it stands.
    ASSERT_TRUE(Script(red)->SetPass(0));
    EXPECT_EQ(GLImmediate::GetAppliedShader(), PPtr<Shader>(red->GetShader()->GetInstanceID()));
    DrawLine();
    EXPECT_EQ(ColorsAndDraws(), (std::vector<std::string>{redColor, "ImmediateEnd()"}));

    // Another pass in between (a clear quad, the GUI): the script's comes back.
    blue->SetPass(0);
    DrawLine();
    DrawLine();
    EXPECT_EQ(ColorsAndDraws(), (std::vector<std::string>{blueColor, redColor, "ImmediateEnd()", "ImmediateEnd()"}));

    // A refused pass keeps the one applied before it.
    scriptingtest::LogRecorder log;
    EXPECT_FALSE(Script(blue)->SetPass(1));
    blue->SetPass(0);
    DrawLine();
    EXPECT_EQ(ColorsAndDraws(), (std::vector<std::string>{blueColor, redColor, "ImmediateEnd()"}));

    // Once its material is gone nothing is applied for it.
    DestroySingleObject(red);
    made.erase(std::find(made.begin(), made.end(), red));
    blue->SetPass(0);
    DrawLine();
    EXPECT_EQ(ColorsAndDraws(), (std::vector<std::string>{blueColor, "ImmediateEnd()"}));
}

TEST_F(DrawingScriptAPI, MatrixStacksMoveEachOnTheirOwn) {
    scriptingtest::LogRecorder log;
    for (int i = 0; i < 16; ++i) GL::PushMatrix();
    EXPECT_EQ(log.With("Matrix stack full depth reached").size(), 3u);
    ResetMatrixSaveStacks();
    GL::PopMatrix();
    EXPECT_EQ(log.With("Matrix stack empty").size(), 3u);
    EXPECT_EQ(GetWorldMatrixSaveStack().GetDepth(), 1);
}

TEST_F(DrawingScriptAPI, ClearFlagsFollowWhatIsCleared) {
    struct Case {
        bool depth, color;
        const char* flags;
    };
    for (const Case c : {Case{false, true, "1"}, Case{true, false, "6"}, Case{true, true, "7"}}) {
        device.ClearCalls();
        GL::Clear(c.depth, c.color, OrvanEngine::Color(0.f, 0.f, 0.f, 1.f));
        const std::vector<std::string> clears = device.Filter({"Clear"});
        ASSERT_EQ(clears.size(), 1u) << c.flags;
        EXPECT_EQ(clears[0].rfind(std::string("Clear(") + c.flags + ",", 0), 0u) << clears[0];
    }
}

TEST_F(DrawingScriptAPI, DrawMeshWithoutCameraGoesToTheSceneList) {
    auto mesh = sr::New<OrvanEngine::Mesh>();
    IntermediateRendererList& list = GetCullingScene().GetGlobalIntermediateRenderers();
    const int before = list.GetCount();
    OrvanEngine::Graphics::DrawMesh(mesh, OrvanEngine::Matrix4x4::get_identity(), nullptr, 0);
    EXPECT_EQ(list.GetCount(), before + 1);
    GetCullingScene().ClearIntermediateRenderers(0);
    DestroySingleObject(ScriptingObjectToNative<Mesh>(static_cast<ScriptingObjectPtr>(mesh.get())));

    EXPECT_GE(OrvanEngine::Screen::get_width(), 0);
}

}  // namespace
