#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Core/Misc/CommonStringTable.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

using Tintwork::PropertySheet;
using Tintwork::TexEnv;

namespace {

// A texture of any dimension with a set size.
class TestTexture : public Texture2D {
public:
    TestTexture(TextureDimension dimension, int width, int height)
        : Texture2D(kMemTexture, kCreateObjectDefault), m_Dimension(dimension) {
        SetSize(width, height);
    }
    TextureDimension GetDimension() const override { return m_Dimension; }

private:
    TextureDimension m_Dimension;
};

// A recording device and a global sheet for each test.
class PropertySheetTest : public ::testing::Test {
protected:
    // Texture names are shared strings.
    static void SetUpTestSuite() {
        if (!GetCommonStringTable()) CreateCommonStringTable();
    }
    void SetUp() override {
        device = std::make_unique<GfxDeviceRecorder>(kGfxRendererOpenGLES20);
        SetGfxDevice(device.get());
        global = &Tintwork::CreateGlobalPropertySheet();
        sheet = new PropertySheet();
    }
    void TearDown() override {
        sheet->Release();
        Tintwork::ReleaseGlobalPropertySheet();
        SetGfxDevice(nullptr);
        device.reset();
    }
    static int ID(const char* name) { return GetShaderPropertyID(name); }
    BuiltinShaderParamValues& builtins() { return device->GetBuiltinParamValues(); }

    std::unique_ptr<GfxDeviceRecorder> device;
    PropertySheet* global = nullptr;
    PropertySheet* sheet = nullptr;
};

TEST_F(PropertySheetTest, ScopedLookupsReportTheirSource) {
    sheet->SetFloat(ID("_Own"), 3.f);
    global->SetFloat(ID("_Glob"), 4.f);
    global->SetFloat(ID("_Own"), 9.f);
    builtins().SetVectorParam(kShaderVecFogColor, Vector4f(0.5f, 0.25f, 0.f, 1.f));
    const struct {
        int id;
        int source;
        float value;
    } cases[] = {{ID("_Own"), kShaderValueFromSheet, 3.f},
                 {ID("_Glob"), kShaderValueFromGlobal, 4.f},
                 {ID("orvan_FogColor"), kShaderValueFromBuiltin, 0.5f},
                 {-1, kShaderValueNoProperty, 0.f},
                 {ID("_Nowhere"), kShaderValueNotFound, 0.f}};
    for (const auto& c : cases) {
        int source = -9;
        EXPECT_EQ(c.value, *PropertySheet::GetFloatValue(sheet, c.id, source)) << c.id;
        EXPECT_EQ(c.source, source) << c.id;
        // The property-source interface answers the same.
        EXPECT_EQ(c.value, *static_cast<const ShaderPropertySource*>(sheet)->GetFloatValue(c.id, source));
        EXPECT_EQ(c.source, source);
    }
    EXPECT_EQ(global, GetGlobalShaderProperties());
}

TEST_F(PropertySheetTest, ArraysFallThroughWhenTooShort) {
    const float nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    sheet->SetArray(ID("_Nine"), 9, nine);
    int count = 0, source = 0;
    const float* m = PropertySheet::GetArrayValue(sheet, ID("_Nine"), 16, count, source);
    EXPECT_EQ(kShaderValueNotFound, source);
    EXPECT_EQ(16, count);
    EXPECT_EQ(1.f, m[0]);
    EXPECT_EQ(0.f, m[1]);
    EXPECT_EQ(1.f, m[15]);
    const float* four = PropertySheet::GetArrayValue(sheet, ID("_Nine"), 4, count, source);
    EXPECT_EQ(kShaderValueFromSheet, source);
    EXPECT_EQ(4, count);
    EXPECT_EQ(4.f, four[3]);
    // A longer array moves to a new region; a shorter one reuses it.
    const float twenty[20] = {20};
    sheet->SetArray(ID("_Nine"), 20, twenty);
    EXPECT_EQ(20.f, PropertySheet::GetArrayValue(sheet, ID("_Nine"), 16, count, source)[0]);
    EXPECT_EQ(16, count);
    int stored = 0;
    sheet->SetArray(ID("_Nine"), 2, nine);
    EXPECT_EQ(2.f, sheet->GetArray(ID("_Nine"), stored)[1]);
    EXPECT_EQ(2, stored);
}

TEST_F(PropertySheetTest, TwoDimensionalPropertyGivenACubeMapLogsTwiceAndStaysBound) {
    TexEnv declared;
    declared.InitFromParser("white", kTexDim2D, 0, "");
    const int mainTex = ID("_MainTex");
    sheet->AddTexEnv(mainTex, declared);
    TestTexture cube(kTexDimCUBE, 16, 16);
    DeviceLogCapture log;
    sheet->SetTexture(mainTex, &cube);
    ASSERT_EQ(2u, log.GetEntries().size());
    EXPECT_EQ("Error assigning cubemap texture to 2D texture property: Dimensions must match",
              log.GetEntries()[0].message);
    EXPECT_EQ("Error assigning cubemap texture to 2D texture property '_MainTex': Dimensions must match",
              log.GetEntries()[1].message);
    int source = 0;
    const TexEnv* bound = PropertySheet::GetTexEnv(sheet, mainTex, kTexDimCUBE, source);
    EXPECT_EQ(kShaderValueFromSheet, source);
    EXPECT_EQ(cube.GetTextureID(), bound->textureID);

    // An "any" property takes every dimension without a word.
    log.Clear();
    sheet->SetTexture(ID("_AnyTex"), &cube);
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST_F(PropertySheetTest, TextureLookupFallsBackToDefaults) {
    TestTexture bump(kTexDim2D, 4, 4);
    builtins().GetWritableTexEnvParam(7).SetTexture(bump.GetTextureID(), kTexDim2D);
    TexEnv declared;
    declared.InitFromParser("bump", kTexDim2D, 0, "");
    sheet->AddTexEnv(ID("_BumpMap"), declared);
    int source = 0;
    EXPECT_EQ(&builtins().GetTexEnvParam(7), PropertySheet::GetTexEnv(sheet, ID("_BumpMap"), kTexDim2D, source));
    EXPECT_EQ(kShaderValueFromBuiltin, source);
    // Once bound (to nothing), it draws with the default's texture.
    sheet->SetTexture(ID("_BumpMap"), nullptr);
    EXPECT_EQ(bump.GetTextureID(), sheet->FindTexEnv(ID("_BumpMap"))->textureID);

    const TexEnv* none = PropertySheet::GetTexEnv(sheet, ID("_NoSuchTex"), kTexDimCUBE, source);
    EXPECT_EQ(kShaderValueNotFound, source);
    EXPECT_EQ(kTexDimCUBE, none->dimension);
    EXPECT_FALSE(none->textureID.IsValid());

    // A global texture serves a sheet without the entry.
    TestTexture grab(kTexDim2D, 8, 8);
    global->SetTexture(ID("_GrabTex"), &grab);
    EXPECT_EQ(grab.GetTextureID(), PropertySheet::GetTexEnv(sheet, ID("_GrabTex"), kTexDimAny, source)->textureID);
    EXPECT_EQ(kShaderValueFromGlobal, source);
    int dimension = 0, texGen = 0;
    PropertySheet::GetTextureInfo(sheet, ID("_GrabTex"), dimension, texGen);
    EXPECT_EQ(kTexDim2D, dimension);
    PropertySheet::GetTextureInfo(sheet, ID("_NoSuchTex"), dimension, texGen);
    EXPECT_EQ(-1, dimension);
    EXPECT_EQ(-1, texGen);
}

TEST_F(PropertySheetTest, DerivedVectorsFollowTheTexture) {
    TestTexture tex(kTexDim2D, 64, 32);
    sheet->SetTextureWithScaleOffset(ID("_DetailTex"), &tex, 2.f, 3.f, 0.5f, 0.25f);
    int source = 0;
    const float* st = PropertySheet::GetVectorValue(sheet, ID("_DetailTex_ST"), source);
    EXPECT_EQ(kShaderValueFromSheet, source);
    EXPECT_EQ(Vector4f(2.f, 3.f, 0.5f, 0.25f), Vector4f(st[0], st[1], st[2], st[3]));
    const float* texel = PropertySheet::GetVectorValue(sheet, ID("_DetailTex_TexelSize"), source);
    EXPECT_EQ(Vector4f(1.f / 64, 1.f / 32, 64.f, 32.f), Vector4f(texel[0], texel[1], texel[2], texel[3]));

    // "lightmap" is a built-in name: its texel size is the device's vector 93.
    sheet->SetTexture(ID("lightmap"), &tex);
    EXPECT_FALSE(sheet->HasProperty(ID("lightmap_TexelSize")));
    EXPECT_EQ(Vector4f(1.f / 64, 1.f / 32, 64.f, 32.f), builtins().GetVectorParam(93));
    EXPECT_EQ(int(0x4000005Du), ID("lightmap_TexelSize"));

    // A copy keeps the tiling in its own vector.
    PropertySheet* copy = new PropertySheet(*sheet);
    const float* copied = copy->GetVectorOrZero(ID("_DetailTex_ST"));
    EXPECT_NE(st, copied);
    EXPECT_EQ(2.f, copied[0]);
    EXPECT_EQ(0.25f, copied[3]);
    EXPECT_EQ(tex.GetTextureID(), copy->FindTexEnv(ID("_DetailTex"))->textureID);
    copy->Release();
}

TEST_F(PropertySheetTest, ScaleAndOffsetSnapToIdentity) {
    const int id = ID("_Tiled");
    sheet->SetTextureScale(id, 1.0000005f, 1.f);
    const TexEnv* env = sheet->FindTexEnv(id);
    EXPECT_EQ(Vector2f(1.f, 1.f), env->scale);
    EXPECT_TRUE(env->identityMatrix);
    sheet->SetTextureOffset(id, 0.f, 0.5f);
    EXPECT_FALSE(env->identityMatrix);
    EXPECT_EQ(0.5f, env->matrix[13]);
    sheet->SetTextureScaleOffsetComponent(id, 0, 4.f);
    EXPECT_EQ(4.f, sheet->GetVectorOrZero(ID("_Tiled_ST"))[0]);
    EXPECT_EQ(0.5f, sheet->GetVectorOrZero(ID("_Tiled_ST"))[3]);
}

TEST_F(PropertySheetTest, PreparedRecordsForTheDevice) {
    TestTexture tex(kTexDim2D, 8, 8);
    const int id = ID("_Prepared");
    sheet->SetTextureWithScaleOffset(id, &tex, 2.f, 1.f, 0.f, 0.f);
    sheet->FindTexEnv(id)->SetUVScale(0.5f, 1.f);
    TexEnvData data;
    int source = 0;
    sheet->PrepareTexEnvData(id, kTexDimAny, -1, data, source);
    EXPECT_EQ(tex.GetTextureID(), data.textureID);
    EXPECT_EQ(kTexDim2D, data.GetDimension());
    EXPECT_FALSE(data.IsIdentityMatrix());
    EXPECT_EQ(1.f, data.matrix[0]);  // scale 2 at UV scale 0.5

    // With a matrix property the matrix comes from the sheet.
    float m[16] = {};
    for (int i = 0; i < 16; ++i) m[i] = float(i);
    sheet->SetArray(ID("_PreparedMatrix"), 16, m);
    sheet->PrepareTexEnvData(id, kTexDimAny, ID("_PreparedMatrix"), data, source);
    EXPECT_EQ(7.f, data.matrix[7]);

    // Nothing bound: the engine's default texture of the dimension, 2D when
    // the dimension says none.
    SetTexEnvDefaultTexture(kTexDim2D, TextureID(77));
    sheet->SetTexture(ID("_Empty"), nullptr);
    sheet->PrepareTexEnvData(ID("_Empty"), kTexDimAny, -1, data, source);
    EXPECT_EQ(kShaderValueNotFound, source);
    EXPECT_EQ(TextureID(77), data.textureID);
    EXPECT_EQ(kTexDim2D, data.GetDimension());
    EXPECT_TRUE(data.IsIdentityMatrix());
    sheet->FindTexEnv(ID("_Empty"))->PrepareData(ID("_Empty"), -1, sheet, data);
    EXPECT_EQ(TextureID(77), data.textureID);
    EXPECT_EQ(kTexDim2D, data.GetDimension());
    SetTexEnvDefaultTexture(kTexDim2D, TextureID());
}

TEST_F(PropertySheetTest, MemoryUsageCountsEntries) {
    const size_t empty = sheet->GetMemoryUsage();
    sheet->SetFloat(ID("_A"), 1.f);
    sheet->SetVector4(ID("_B"), 1, 2, 3, 4);
    sheet->AddGammaColor(ID("_B"));
    EXPECT_EQ(empty + 8 + 20 + 8, sheet->GetMemoryUsage());
    EXPECT_TRUE(sheet->IsGammaColor(ID("_B")));
    EXPECT_FALSE(sheet->HasProperty(ID("_C")));
    sheet->AddGammaColor(ID("_C"));
    EXPECT_FALSE(sheet->HasProperty(ID("_C")));
}

}  // namespace
