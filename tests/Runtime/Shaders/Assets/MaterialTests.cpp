// Materials, their saved properties and compute shaders over the started
// engine of this binary (shaders module, null device), with shaders parsed
// from Tintwork text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Math/GammaConversion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"

namespace {

const char* kLitText =
    "Shader \"Test/Lit\" { Properties {"
    "  _Color (\"C\", Color) = (1, 1, 1, 1)"
    "  _V (\"V\", Vector) = (1, 2, 3, 4)"
    "  _Shininess (\"S\", Range(0, 1)) = 0.7"
    "  _MainTex (\"T\", 2D) = \"white\" {}"
    "} SubShader { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Opaque\" } Pass { } } }";

int ID(const char* name) { return FastPropertyName(name).index; }

class MaterialTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) DestroySingleObject(*it);
        SetRenderingEnvironment(nullptr);
    }
    Shader* NewShader(const char* text) {
        Shader* shader = CoreTest::CreateObject<Shader>();
        objects.push_back(shader);
        shader->SetScript(EngineString(text));
        return shader;
    }
    Material* Keep(Material* material) {
        if (material) objects.push_back(material);
        return material;
    }
    Material* NewMaterial(Shader* shader) { return Keep(Material::CreateMaterial(shader, 0)); }
    void UseLinear() {
        environment.colorSpace = 1;
        SetRenderingEnvironment(&environment);
    }

    StandInRenderingEnvironment environment;
    std::vector<Object*> objects;
};

TEST(GammaConversion, ChannelsFollowTheCurveAndItsEnds) {
    struct Case {
        float in, gammaToLinear, linearToGamma;
    };
    const Case cases[] = {
        {2.f, std::pow(2.f, 2.4f), std::pow(2.f, 0.41666f)},
        {-1.f, -1.f / 12.92f, 0.f},
        {4.f, std::pow(4.f, 2.4f), std::pow(4.f, 0.41666f)},
        {0.5f, 0.21404f, 0.73536f},
        {0.002f, 0.002f / 12.92f, 0.002f * 12.92f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GammaToLinear(c.in), c.gammaToLinear, 1e-4f) << c.in;
        EXPECT_NEAR(LinearToGamma(c.in), c.linearToGamma, 1e-4f) << c.in;
    }
}

TEST_F(MaterialTest, LinearColoursAreConvertedOnlyInTheSheet) {
    UseLinear();
    Material* material = NewMaterial(NewShader(kLitText));
    ASSERT_NE(material->GetPropertiesEnsured(), nullptr);
    material->SetColor(ID("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    const float* sheet = material->GetProperties()->GetVectorOrZero(ID("_Color"));
    EXPECT_NEAR(sheet[0], 0.2140f, 1e-4f);
    EXPECT_NEAR(sheet[2], 0.2140f, 1e-4f);
    EXPECT_EQ(sheet[3], 0.5f);
    EXPECT_EQ(material->GetSavedProperties().m_Colors.at(ID("_Color")).r, 0.5f);
    EXPECT_NEAR(material->GetColor(ID("_Color")).g, 0.5f, 1e-4f);

    // A plain vector is copied without conversion.
    material->GetSavedProperties().m_Colors[ID("_V")] = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.f);
    material->BuildProperties();
    EXPECT_EQ(material->GetProperties()->GetVectorOrZero(ID("_V"))[0], 0.5f);
}

TEST_F(MaterialTest, UndeclaredValuesLiveInTheSheetUntilTheNextBuild) {
    Shader* shader = NewShader(kLitText);
    Material* material = NewMaterial(shader);
    material->SetFloat(ID("_NotDeclared"), 3.f);
    EXPECT_EQ(material->GetFloat(ID("_NotDeclared")), 3.f);
    EXPECT_EQ(material->GetSavedProperties().m_Floats.count(ID("_NotDeclared")), 0u);
    material->SetShader(nullptr);  // none keeps sheet and values
    EXPECT_EQ(material->GetFloat(ID("_NotDeclared")), 3.f);
    material->SetShader(shader);
    EXPECT_EQ(material->GetFloat(ID("_NotDeclared")), 0.f);

    // Absent properties answer their defaults.
    EXPECT_EQ(material->GetTextureScale(ID("_Nothing")).x, 1.f);
    EXPECT_EQ(material->GetColor(ID("_Nothing")).a, 0.f);
    EXPECT_EQ(material->GetTexture(ID("_Nothing")), nullptr);
}

TEST_F(MaterialTest, InstancesAreMadeOncePerRendererAndNamedAfterTheSource) {
    Material* shared = NewMaterial(NewShader(kLitText));
    shared->SetName("Body");
    EXPECT_EQ(Material::GetInstantiatedMaterial(shared, 0), shared);
    Material* copy = Keep(Material::GetInstantiatedMaterial(shared, 1234));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shared);
    EXPECT_STREQ(copy->GetName(), "Body (Instance)");
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, 1234), copy);
    Material* second = Keep(Material::GetInstantiatedMaterial(copy, 99));
    EXPECT_STREQ(second->GetName(), "Body (Instance) (Instance)");
    ASSERT_NE(copy->GetProperties(), nullptr);
    EXPECT_NE(copy->GetProperties(), shared->GetProperties());
    EXPECT_EQ(copy->GetProperties()->GetOwner(), copy);
}

TEST_F(MaterialTest, CustomQueueZeroWinsAndMinusOneTakesTheShaders) {
    Material* material = NewMaterial(NewShader(kLitText));
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    material->SetCustomRenderQueue(0);
    EXPECT_EQ(material->GetRenderQueue(), 0);
    EXPECT_EQ(material->GetTag("RenderType", false, EngineString("none")), "Opaque");
    EXPECT_EQ(material->GetTag("Missing", false, EngineString("none")), "none");
}

TEST_F(MaterialTest, SetPassRestoresTheGlobalKeywordsAndRefusesBadIndices) {
    Material* material = NewMaterial(NewShader(kLitText));
    Material::KeywordList keywords;
    keywords.push_back(EngineString("MATERIAL_KEYWORD"));
    material->SetShaderKeywords(keywords);
    EXPECT_NE(material->GetShaderKeywordSet().GetMask(), 0u);
    const ShaderKeywordSet before = g_ShaderKeywords;
    material->SetPass(0, 0);
    EXPECT_EQ(g_ShaderKeywords, before);
    EXPECT_EQ(material->SetPass(5, 0), nullptr);
    EXPECT_EQ(material->SetPass(0, 3), nullptr);
    EXPECT_EQ(material->SetPass(-1, -1), nullptr);
    EXPECT_EQ(g_ShaderKeywords, before);
    EXPECT_EQ(material->GetPassCount(), 1);
}

// A grab pass whose camera lookup throws: the material's keywords are
// undone on the way out.
class ThrowingGrabServices : public Tintwork::GrabPassServices {
public:
    bool GetCurrentCamera(CameraInfo&) override { throw std::runtime_error("no camera"); }
    RenderTexture* GetTemporary(int, int, int, int, int, int, int) override { return nullptr; }
    void ReleaseTemporary(RenderTexture*) override {}
    void Grab(RenderTexture*, const RectInt&) override {}
    void PublishGlobalTexture(int, RenderTexture*, const Matrix4x4f&, int) override {}
};

TEST_F(MaterialTest, APassThatThrowsLeavesTheGlobalKeywordsAsTheyWere) {
    // Grab passes need render textures the size of the screen.
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    caps.npotRenderTextures = 1;
    caps.hasGrabPass = true;
    caps.supportsRenderTextures = true;
    Material* material = NewMaterial(NewShader("Shader \"Test/Grab\" { SubShader { GrabPass { } Pass { } } }"));
    Material::KeywordList keywords;
    keywords.push_back(EngineString("MATERIAL_KEYWORD"));
    material->SetShaderKeywords(keywords);
    ASSERT_EQ(material->GetPassCount(), 2);
    ASSERT_NE(material->GetPropertiesEnsured(), nullptr);
    ThrowingGrabServices services;
    Tintwork::SetGrabPassServices(&services);
    const ShaderKeywordSet before = g_ShaderKeywords;
    EXPECT_THROW(material->SetPass(0, 0), std::runtime_error);
    Tintwork::SetGrabPassServices(nullptr);
    EXPECT_EQ(g_ShaderKeywords, before);
    caps = saved;
}

TEST_F(MaterialTest, WithoutAnyShaderTheMaterialHasNoSheetAndAnswersDefaults) {
    if (Shader::GetErrorShader()) GTEST_SKIP() << "the built-in error shader is present";
    Material* material = Keep(Material::CreateEmpty());
    EXPECT_EQ(material->GetPropertiesEnsured(), nullptr);
    material->SetColor(ID("_Color"), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(material->GetColor(ID("_Color")).r, 0.f);
    EXPECT_EQ(material->GetFloat(ID("_Shininess")), 0.f);
    EXPECT_FALSE(material->HasProperty(ID("_Color")));
    EXPECT_EQ(material->SetPass(0, 0), nullptr);
}

TEST_F(MaterialTest, StoredFormHoldsEveryDeclaredPropertyByNameInNameOrder) {
    Material* material = NewMaterial(NewShader(kLitText));
    material->GetSavedProperties().Clear();
    material->ReleaseProperties();  // never drawn: no sheet when written
    ID("_Scale");
    ID("_Cutoff");
    material->GetSavedProperties().m_Floats[ID("_Scale")] = 2.f;
    material->GetSavedProperties().m_Floats[ID("_Cutoff")] = 1.f;
    const CoreTest::Bytes bytes = CoreTest::WriteObject(*material);
    const std::string text(bytes.begin(), bytes.end());
    for (const char* name : {"_Color", "_V", "_Shininess", "_MainTex"}) EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_LT(text.find("_Cutoff"), text.find("_Scale"));

    Material* copy = Keep(Material::CreateEmpty());
    CoreTest::ReadObject(*copy, bytes);
    EXPECT_EQ(copy->GetSavedProperties().m_Floats.at(ID("_Scale")), 2.f);
    EXPECT_EQ(copy->GetShaderPPtr(), material->GetShaderPPtr());
}

TEST_F(MaterialTest, DuplicateStoredNamesKeepTheFirstValue) {
    Material* material = NewMaterial(NewShader(kLitText));
    material->GetSavedProperties().m_Floats[ID("_Aa")] = 1.f;
    material->GetSavedProperties().m_Floats[ID("_Ab")] = 2.f;
    CoreTest::Bytes bytes = CoreTest::WriteObject(*material);
    std::string text(bytes.begin(), bytes.end());
    bytes[text.find("_Ab") + 2] = 'a';  // the second entry now says "_Aa" too
    Material* copy = Keep(Material::CreateEmpty());
    CoreTest::ReadObject(*copy, bytes);
    EXPECT_EQ(copy->GetSavedProperties().m_Floats.at(ID("_Aa")), 1.f);
}

TEST_F(MaterialTest, SheetsAreReleasedForShutdownAndRebuiltOnUse) {
    Material* material = NewMaterial(NewShader(kLitText));
    ASSERT_NE(material->GetProperties(), nullptr);
    Material::ReleaseAllProperties();
    EXPECT_EQ(material->GetProperties(), nullptr);
    EXPECT_TRUE(material->AreDisplayListsStale());
    EXPECT_FLOAT_EQ(material->GetFloat(ID("_Shininess")), 0.7f);
}

ComputeShaderResource Resource(const char* name, int bindPoint) {
    ComputeShaderResource r;
    r.name = ID(name);
    r.bindPoint = bindPoint;
    return r;
}

TEST_F(MaterialTest, ComputeShaderRoundTripsAndBuildsOneSetOfRecords) {
    auto* shader = CoreTest::CreateObject<ComputeShader>();
    objects.push_back(shader);
    shader->SetName("Blur");
    ComputeShaderKernel kernel;
    kernel.name = ID("CSMain");
    kernel.cbs = {Resource("Params", 2), Resource("Missing", 4)};
    kernel.textures = {Resource("_Input", 1)};
    kernel.builtinSamplers = {ComputeShaderBuiltinSampler{3, 5}};
    kernel.outBuffers = {Resource("_Out", 0)};
    for (uint8_t b : {1, 2, 3, 4, 5}) kernel.code.push_back(b);
    shader->GetKernels().push_back(kernel);
    ComputeShaderCB a, b;
    a.name = ID("Other");
    a.byteSize = 16;
    b.name = ID("Params");
    b.byteSize = 32;
    ComputeShaderParam param;
    param.name = ID("_Radius");
    param.offset = 4;
    b.params.push_back(param);
    shader->GetConstantBuffers() = {a, b};

    auto* copy = CoreTest::CreateObject<ComputeShader>();
    objects.push_back(copy);
    const CoreTest::Bytes bytes = CoreTest::WriteObject(*shader);
    EXPECT_EQ(CoreTest::ReadObject(*copy, bytes), bytes.size());
    copy->OnAfterLoad(kAfterLoadFromFile);
    copy->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_STREQ(copy->GetName(), "Blur");
    ASSERT_EQ(copy->GetKernelCount(), 1);
    EXPECT_EQ(copy->GetKernels()[0].code.size(), 5u);
    EXPECT_EQ(copy->GetConstantBuffers()[1].params[0].name, ID("_Radius"));
    const ComputeShader::KernelRecord& record = copy->GetKernelRecords()[0];
    EXPECT_EQ(record.cbBindPoints[0], -1);  // "Other" is not used; "Missing" names no buffer
    EXPECT_EQ(record.cbBindPoints[1], 2);
    EXPECT_EQ(record.textureBindPoints[0], 1);
    EXPECT_EQ(record.builtinSamplers[0], 0x30005);
    EXPECT_EQ(record.outBufferBindPoints[0], 0);
    EXPECT_EQ(copy->GetConstantBufferOffsets()[1], 16);
    ASSERT_EQ(copy->GetConstantBufferTotalSize(), 48);
    EXPECT_TRUE(std::all_of(copy->GetConstantBufferData(), copy->GetConstantBufferData() + 48,
                            [](uint8_t byte) { return byte == 0; }));
}

TEST_F(MaterialTest, ComputeShaderEntriesPastSixteenAreLeftOut) {
    auto* shader = CoreTest::CreateObject<ComputeShader>();
    objects.push_back(shader);
    ComputeShaderKernel kernel;
    for (int i = 0; i < 20; ++i) kernel.textures.push_back(Resource("_T", i));
    shader->GetKernels().push_back(kernel);
    for (int i = 0; i < 18; ++i) {
        ComputeShaderCB cb;
        cb.name = ID("CB");
        cb.byteSize = 4;
        shader->GetConstantBuffers().push_back(cb);
    }
    shader->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(shader->GetConstantBufferTotalSize(), 64);
    EXPECT_EQ(shader->GetKernelRecords()[0].textureBindPoints[15], 15);
}

}  // namespace
