// The script API of shaders and materials: property IDs, global keywords,
// passes, name-keyed properties and material copies.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Scripting/MaterialScriptBindings.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Skybox.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The binary's engine environment is added by GraphicsScriptAPITests.cpp.

using OrvanEngine::Color;

class MaterialScriptAPI : public ::testing::Test {
protected:
    // Shaders check their passes against the device.
    void SetUp() override {
        previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
    }
    void TearDown() override {
        for (auto it = made.rbegin(); it != made.rend(); ++it) DestroySingleObject(*it);
        SetGfxDevice(previous);
    }
    // A material made from script for a shader of one empty pass.
    sr::Ref<OrvanEngine::Material> NewMaterial(const char* name) {
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        made.push_back(shader);
        shader->SetScript(EngineString(
            "Shader \"Test/Painted\" { Properties {"
            "  _Color (\"C\", Color) = (1, 1, 1, 1)"
            "  _Same (\"S\", Color) = (1, 1, 1, 1)"
            "  _Tint (\"V\", Vector) = (1, 2, 3, 4)"
            "  _Count (\"N\", Float) = 0"
            "} SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { } } }"));
        auto material = OrvanEngine::Material::Create(
            sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader))));
        if (Material* native = Native(material)) {
            native->SetName(name);
            made.push_back(native);
        }
        return material;
    }
    Material* Native(const sr::Ref<OrvanEngine::Material>& material) {
        return ScriptingObjectToNative<Material>(static_cast<ScriptingObjectPtr>(material.get()));
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<Object*> made;
    GfxDeviceRecorder device;
    GfxDevice* previous = nullptr;
};

TEST_F(MaterialScriptAPI, EveryCallIsRegistered) {
    EXPECT_EQ(MaterialInternalCallNames().size(), 26u);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(MaterialInternalCallNames()), std::vector<std::string>{});
}

// The application's shaders by name, as a downloaded material's shader is
// bound again: the mapped name, an old name under its current form, and
// none for an unknown or null name.
TEST_F(MaterialScriptAPI, ShadersAreFoundByTheirMappedNames) {
    using OrvanEngine::Shader;
    Object* previousMapper = GetManagerByIndex(kManagerScriptMapper);
    auto* mapper = static_cast<ScriptMapper*>(Object::CreateByClassID(kClassScriptMapper));
    made.push_back(mapper);
    SetManagerByIndex(kManagerScriptMapper, mapper);
    auto* diffuse = static_cast<::Shader*>(Object::CreateByClassID(kClassShader));
    diffuse->Reset();
    made.push_back(diffuse);
    diffuse->SetScript(EngineString("Shader \"Diffuse\" { SubShader { Pass { } } }"));
    mapper->AddShader(diffuse, EngineString("Diffuse"));

    const sr::Ref<Shader> found = Shader::Find(sr::Str("Diffuse"));
    ASSERT_NE(found.get(), nullptr);
    EXPECT_EQ(ScriptingObjectToNative<::Shader>(static_cast<ScriptingObjectPtr>(found.get())), diffuse);
    EXPECT_EQ(found->get_name()->ToUtf8(), "Diffuse");
    EXPECT_EQ(Shader::Find(sr::Str(" Diffuse")).get(), found.get());
    EXPECT_EQ(Shader::Find(sr::Str("diffuse")).get(), nullptr);
    EXPECT_EQ(Shader::Find(nullptr).get(), nullptr);
    // A material takes the found shader.
    const sr::Ref<OrvanEngine::Material> material = NewMaterial("Downloaded");
    material->set_shader(found);
    EXPECT_EQ(material->get_shader().get(), found.get());
    SetManagerByIndex(kManagerScriptMapper, previousMapper);
}

TEST_F(MaterialScriptAPI, PropertyIDsAndGlobalKeywords) {
    using OrvanEngine::Shader;
    const int32_t id = Shader::PropertyToID(sr::Str("_Glow"));
    EXPECT_EQ(Shader::PropertyToID(sr::Str("_Glow")), id);
    EXPECT_NE(Shader::PropertyToID(sr::Str("_Other")), id);
    EXPECT_EQ(Shader::PropertyToID(nullptr), -1);
    EXPECT_EQ(Shader::Find(sr::Str("No Such Shader")).get(), nullptr);

    const ShaderKeywordSet before = g_ShaderKeywords;
    Shader::EnableKeyword(sr::Str("GLOW_ON"));
    const int glow = CreateShaderKeyword("GLOW_ON");
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(glow));
    Shader::DisableKeyword(sr::Str("GLOW_ON"));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(glow));

    // Fill the table; a keyword past it changes no bit.
    for (int i = 0; CreateShaderKeyword(("FILL_" + std::to_string(i)).c_str()) < 64; ++i) {
    }
    g_ShaderKeywords.SetMask(0x5u);
    Shader::EnableKeyword(sr::Str("ONE_TOO_MANY"));
    EXPECT_EQ(g_ShaderKeywords.GetMask(), 0x5u);
    g_ShaderKeywords = before;
    CleanupShaderKeywords();
}

TEST_F(MaterialScriptAPI, PassesOutsideTheShaderAreRefused) {
    auto material = NewMaterial("Plain");
    const int count = Native(material)->GetPassCount();
    ASSERT_EQ(count, 1);
    scriptingtest::LogRecorder log;
    for (int pass : {count, count + 3, -1}) {
        EXPECT_FALSE(material->SetPass(pass)) << pass;
        const std::string message = "Trying to access pass " + std::to_string(pass) +
                                    ", but material 'Plain' subshader (0) has only " + std::to_string(count) +
                                    " valid passes.";
        EXPECT_EQ(log.With(message).size(), 1u) << message;
    }
}

TEST_F(MaterialScriptAPI, NamedPropertiesAndCopies) {
    auto material = NewMaterial("Painted");
    material->SetInt(sr::Str("_Count"), 16777217);
    EXPECT_EQ(material->GetFloat(sr::Str("_Count")), 16777216.0f);
    EXPECT_TRUE(material->HasProperty(sr::Str("_Count")));

    // A vector goes through the colour setter: both read back alike.
    material->SetVector(sr::Str("_Tint"), OrvanEngine::Vector4(0.25f, 0.5f, 0.75f, 1.f));
    material->SetColor(sr::Str("_Same"), Color(0.25f, 0.5f, 0.75f, 1.f));
    const OrvanEngine::Vector4 tint = material->GetVector(sr::Str("_Tint"));
    const Color same = material->GetColor(sr::Str("_Same"));
    EXPECT_EQ(tint.y, same.g);
    EXPECT_EQ(tint.z, same.b);

    // The main colour is "_Color"; a vector set there reads back through it.
    material->set_color(Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(material->GetColor(OrvanEngine::Shader::PropertyToID(sr::Str("_Color"))).r, 1.f);

    material->set_renderQueue(2450);
    EXPECT_EQ(material->get_renderQueue(), 2450);

    scriptingtest::LogRecorder log;
    material->CopyPropertiesFromMaterial(nullptr);
    EXPECT_EQ(log.With("Trying to copy properties from null material.").size(), 1u);

    auto copy = OrvanEngine::Material::Create(material);
    Material* native = Native(copy);
    ASSERT_NE(native, nullptr);
    made.push_back(native);
    EXPECT_EQ(copy->GetFloat(sr::Str("_Count")), 16777216.0f);
    EXPECT_EQ(copy->get_shader().get(), material->get_shader().get());
    EXPECT_EQ(copy->GetTag(sr::Str("RenderType"), false)->ToUtf8(), "Opaque");
    EXPECT_EQ(copy->GetTag(sr::Str("Missing"), false)->ToUtf8(), "");
    EXPECT_EQ(copy->GetTag(sr::Str("Missing"), true, sr::Str("Fallback"))->ToUtf8(), "Fallback");

    EXPECT_NE(scriptingtest::Thrown([] { OrvanEngine::Material::Create(sr::Ref<OrvanEngine::Shader>()); })
                  .find("NullReferenceException"),
              std::string::npos);
    EXPECT_NE(scriptingtest::Thrown([] { OrvanEngine::Material::Create(sr::Ref<OrvanEngine::Material>()); })
                  .find("NullReferenceException"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(MaterialScriptAPI, ASkyboxMaterialSetFromScriptIsTheSkyItsCameraDraws) {
    Orvan::GameObject* go = CoreTest::NewGameObject("Sky", {kClassCamera, kClassSkybox});
    Skybox* sky = go->QueryComponent<Skybox>();
    ASSERT_NE(sky, nullptr);
    auto script = sr::Ref<OrvanEngine::Skybox>(static_cast<OrvanEngine::Skybox*>(GetOrCreateScriptingWrapper(sky)));
    EXPECT_EQ(script->get_material().get(), nullptr);
    sr::Ref<OrvanEngine::Material> material = NewMaterial("Night");
    script->set_material(material);
    EXPECT_EQ(script->get_material().get(), material.get());
    EXPECT_EQ(FindSkyboxMaterial(*go->QueryComponent<Camera>()), Native(material));
    // Disabled, or cleared, it leaves the camera to the render settings' sky.
    script->set_enabled(false);
    EXPECT_EQ(FindSkyboxMaterial(*go->QueryComponent<Camera>()), nullptr);
    script->set_material(nullptr);
    EXPECT_EQ(sky->GetMaterialPPtr().GetInstanceID(), 0);
    CoreTest::DestroyHierarchy(go);
}

}  // namespace
