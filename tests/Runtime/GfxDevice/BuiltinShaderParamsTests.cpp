#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"

namespace {

struct Table {
    const char* label;
    int count;
    const char* (*name)(int);
    bool (*index)(const char*, int&);
};
const Table kTables[] = {
    {"instance matrices", kShaderInstanceMatrixCount, GetShaderInstanceMatrixParamName, GetShaderInstanceMatrixParamIndex},
    {"instance vector", kShaderInstanceVectorCount, GetShaderInstanceVectorParamName, GetShaderInstanceVectorParamIndex},
    {"vectors", kBuiltinVectorCount, GetBuiltinVectorParamName, GetBuiltinVectorParamIndex},
    {"matrices", kBuiltinMatrixCount, GetBuiltinMatrixParamName, GetBuiltinMatrixParamIndex},
    {"textures", kBuiltinTexEnvCount, GetBuiltinTexEnvParamName, GetBuiltinTexEnvParamIndex},
};

void ExpectVector(const Vector4f& expected, const Vector4f& actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
    EXPECT_NEAR(expected.w, actual.w, 1e-4f) << what;
}

}  // namespace

TEST(BuiltinShaderParams, EveryNameMapsToItsIndexAndBack) {
    InitBuiltinShaderParamIndices();
    for (const Table& t : kTables) {
        for (int i = 0; i < t.count; ++i) {
            const char* name = t.name(i);
            ASSERT_NE(nullptr, name) << t.label << " " << i;
            int index = -1;
            EXPECT_TRUE(t.index(name, index)) << name;
            EXPECT_EQ(i, index) << name;
        }
    }
    // Positions that shader data relies on.
    EXPECT_STREQ("_ProjectionParams", GetBuiltinVectorParamName(36));
    EXPECT_STREQ("_LightTextureB0_TexelSize", GetBuiltinVectorParamName(97));
    EXPECT_STREQ("_GUIClipTexture_TexelSize", GetBuiltinVectorParamName(98));
    EXPECT_STREQ("_glesFogParams", GetBuiltinVectorParamName(117));
    EXPECT_STREQ("glstate_matrix_projection", GetBuiltinMatrixParamName(1));
    EXPECT_STREQ("_glesNormalMatrix", GetShaderInstanceMatrixParamName(14));
    EXPECT_STREQ("orvan_RandomRotation16", GetBuiltinTexEnvParamName(13));
}

TEST(BuiltinShaderParams, AliasesShareTheirCanonicalSlots) {
    int aliasCount = 0;
    for (int light = 0; light < 4; ++light) {
        const std::string n = std::to_string(light);
        const struct {
            std::string alias;
            int index;
        } vectorAliases[] = {{"glstate_light" + n + "_diffuse", 0 + light},
                             {"glstate_light" + n + "_position", 8 + light},
                             {"glstate_light" + n + "_attenuation", 24 + light},
                             {"glstate_light" + n + "_spotDirection", 16 + light}};
        for (const auto& a : vectorAliases) {
            int index = -1;
            EXPECT_TRUE(GetBuiltinVectorParamIndex(a.alias.c_str(), index)) << a.alias;
            EXPECT_EQ(a.index, index) << a.alias;
            ++aliasCount;
        }
    }
    const struct {
        const char* alias;
        int index;
    } matrixAliases[] = {{"orvan_World2Shadow", 5}, {"orvan_World2Shadow0", 5}, {"orvan_World2Shadow1", 6},
                         {"orvan_World2Shadow2", 7}, {"orvan_World2Shadow3", 8}};
    for (const auto& a : matrixAliases) {
        int index = -1;
        EXPECT_TRUE(GetBuiltinMatrixParamIndex(a.alias, index)) << a.alias;
        EXPECT_EQ(a.index, index) << a.alias;
        ++aliasCount;
    }
    EXPECT_EQ(21, aliasCount);

    int index = -1;
    EXPECT_FALSE(GetShaderInstanceVectorParamIndex("Orvan_Scale", index));
    EXPECT_FALSE(GetBuiltinVectorParamIndex("orvan_lightcolor0", index));
    EXPECT_FALSE(GetBuiltinVectorParamIndex("", index));
}

TEST(BuiltinShaderParams, PropertyIDsTagBuiltinNamesByTable) {
    const struct {
        const char* name;
        unsigned id;
    } cases[] = {{"orvan_LightColor0", 0x40000000u},
                 {"glstate_light2_position", 0x4000000Au},
                 {"_glesFogParams", 0x40000075u},
                 {"orvan_MatrixV", 0x80000000u},
                 {"_World2Shadow", 0x80000005u},
                 {"orvan_World2Shadow0", 0x80000005u},
                 {"white", 0xC0000000u},
                 {"orvan_RandomRotation16", 0xC000000Du}};
    for (const auto& c : cases) {
        FastPropertyName p(c.name);
        EXPECT_EQ(c.id, unsigned(p.index)) << c.name;
        EXPECT_TRUE(p.IsBuiltin()) << c.name;
    }
    FastPropertyName tex("white");
    EXPECT_TRUE(tex.IsBuiltinTexEnv());
    EXPECT_STREQ("white", tex.GetName());

    // Other names get small sequential IDs, the same name the same ID.
    FastPropertyName a("_MainTex_ForTest"), b("_Color_ForTest"), again("_MainTex_ForTest");
    EXPECT_EQ(a.index, again.index);
    EXPECT_NE(a.index, b.index);
    EXPECT_FALSE(a.IsBuiltin());
    EXPECT_GE(a.index, 0);
    EXPECT_STREQ("_Color_ForTest", b.GetName());
    // The per-draw names are not properties of the three tables.
    EXPECT_FALSE(FastPropertyName("glstate_matrix_mvp").IsBuiltin());
    EXPECT_EQ(-1, FastPropertyName(nullptr).index);
}

TEST(BuiltinShaderParamValues, DefaultsAndLayout) {
    BuiltinShaderParamValues values;
    for (int i = 0; i < kBuiltinVectorCount; ++i) {
        const Vector4f& v = values.GetVectorParam(i);
        const float x = (i >= kShaderVecLight0Position && i < kShaderVecLight0Position + 8) ? 1.f : 0.f;
        EXPECT_EQ(Vector4f(x, 0.f, 0.f, 0.f), v) << GetBuiltinVectorParamName(i);
    }
    for (int i = 0; i < kBuiltinMatrixCount; ++i)
        for (int e = 0; e < 16; ++e) EXPECT_EQ(0.f, values.GetMatrixParam(i)[e]);
    const Tintwork::TexEnv& tex = values.GetTexEnvParam(0);
    EXPECT_FALSE(tex.textureID.IsValid());
    EXPECT_EQ(5, tex.dimension);
    EXPECT_TRUE(tex.matrix.IsIdentity());
    EXPECT_EQ(1.f, tex.texelSize.x);
    // The GL layer indexes vectors, then matrices, as one float table.
    values.GetWritableMatrixParam(2)[3] = 9.f;
    EXPECT_EQ(9.f, values.GetValueTable()[kBuiltinVectorCount * 4 + 2 * 16 + 3]);
}

TEST(BuiltinShaderParamValues, VertexLightParameters) {
    BuiltinShaderParamValues values;
    Matrix4x4f identity;
    identity.SetIdentity();
    values.SetMatrixParam(kShaderMatView, identity);

    GfxVertexLight point;
    point.position = Vector4f(1.f, 2.f, 3.f, 1.f);
    point.color = Vector4f(0.5f, 0.25f, 1.f, 1.f);
    point.range = 10.f;
    point.quadAtten = 25.f;
    point.type = 2;
    SetupVertexLightParams(values, 3, point);
    ExpectVector(point.color, values.GetVectorParam(kShaderVecLight0Diffuse + 3), "colour");
    ExpectVector(Vector4f(1.f, 2.f, 3.f, 1.f), values.GetVectorParam(kShaderVecLight0Position + 3), "point position");
    ExpectVector(Vector4f(0.f, 0.f, 1.f, 0.f), values.GetVectorParam(kShaderVecLight0SpotDirection + 3), "no cone");
    ExpectVector(Vector4f(-1.f, 1.f, 25.f, 100.f), values.GetVectorParam(kShaderVecLight0Atten + 3), "no cone atten");

    GfxVertexLight directional;
    directional.position = Vector4f(0.f, 0.f, 1.f, 0.f);
    directional.type = kLightTypeDirectional;
    SetupVertexLightParams(values, 0, directional);
    ExpectVector(Vector4f(0.f, 0.f, -1.f, 0.f), values.GetVectorParam(kShaderVecLight0Position), "directional");

    GfxVertexLight spot = point;
    spot.spotAngle = 60.f;
    spot.spotDirection = Vector4f(0.f, 1.f, 0.f, 0.f);
    SetupVertexLightParams(values, 1, spot);
    ExpectVector(Vector4f(0.f, -1.f, 0.f, 0.f), values.GetVectorParam(kShaderVecLight0SpotDirection + 1), "spot dir");
    const Vector4f& atten = values.GetVectorParam(kShaderVecLight0Atten + 1);
    EXPECT_NEAR(0.8660254f, atten.x, 1e-5f);
    EXPECT_NEAR(10.00997f, atten.y, 1e-3f);
    EXPECT_EQ(25.f, atten.z);
    EXPECT_EQ(100.f, atten.w);

    // A translated view moves a point light into view space.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.f, 0.f, -5.f));
    values.SetMatrixParam(kShaderMatView, view);
    SetupVertexLightParams(values, 2, point);
    ExpectVector(Vector4f(1.f, 2.f, -2.f, 1.f), values.GetVectorParam(kShaderVecLight0Position + 2), "view space");
}
