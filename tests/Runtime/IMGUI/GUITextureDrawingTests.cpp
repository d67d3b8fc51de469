// Texture drawing on the recording device: the quad and nine-slice grids,
// pixel snapping, the null texture, a refused buffer; the clip texture and
// the clip matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace {

using namespace guitest;

Texture2D* NewTexture(int width, int height) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    texture->Reset();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
    texture->ApplyWithoutMipMaps();
    return texture;
}

class GUITextureDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGUIShaders();
        texture = NewTexture(64, 32);
        scope.device.ClearDraws();
    }
    void TearDown() override { DestroySingleObject(texture); }

    const GfxRecordedDraw& OnlyDraw() {
        EXPECT_EQ(scope.device.GetDraws().size(), 1u) << scope.device.Dump();
        return scope.device.GetDraws().front();
    }

    RecorderScope scope;
    Texture2D* texture = nullptr;
    const ColorRGBA32 red{255, 0, 0, 255};
};

TEST_F(GUITextureDrawing, ZeroBordersDrawOneUprightQuad) {
    DrawGUITexture(Rectf(10.f, 20.f, 100.f, 50.f), texture, Rectf(0.f, 0.f, 0.5f, 0.5f), 0, 0, 0, 0, red, nullptr);
    const GfxRecordedDraw& draw = OnlyDraw();
    // Position, colour and one texture coordinate: 24 bytes a vertex.
    EXPECT_EQ(scope.device.CountCalls("DynamicVBO::GetChunk"), 1);
    EXPECT_EQ(scope.device.Filter({"DynamicVBO::GetChunk"}).front(), "DynamicVBO::GetChunk(13, 4, 6, 0)");
    EXPECT_EQ(draw.vertices.size(), 4u * 24u);
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    const std::vector<GUIVertex> v = Vertices(draw);
    // The texture's v origin lands on the rectangle's lower edge (y 70 in the
    // GUI's y-down space): the lower-left quarter, upright.
    const float expected[4][4] = {{10, 70, 0, 0}, {110, 70, 0.5f, 0}, {10, 20, 0, 0.5f}, {110, 20, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].position, Vector3f(expected[i][0], expected[i][1], 0.f));
        EXPECT_EQ(v[i].uv, Vector2f(expected[i][2], expected[i][3]));
        EXPECT_EQ(v[i].color, red);
    }
}

TEST_F(GUITextureDrawing, EdgesSnapByFloorOfHalfUp) {
    const struct {
        float x, expected;
    } cases[] = {{-0.5f, 0.f}, {-0.6f, -1.f}, {10.4f, 10.f}, {10.5f, 11.f}, {0.49f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        scope.device.ClearDraws();
        DrawGUITexture(Rectf(c.x, c.x, 4.f, 4.f), texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, red, nullptr);
        const std::vector<GUIVertex> v = Vertices(OnlyDraw());
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].position.x, c.expected);
        EXPECT_EQ(v[2].position.y, c.expected);  // the top edge
        EXPECT_EQ(v[3].position.x, std::floor(c.x + 4.f + 0.5f));
    }
}

TEST_F(GUITextureDrawing, AnyBorderDrawsTheNineSliceGrid) {
    // Only the left border: the other slices have zero width.
    DrawGUITexture(Rectf(0.f, 0.f, 100.f, 40.f), texture, Rectf(0, 0, 1, 1), 16, 0, 0, 0, red, nullptr);
    const GfxRecordedDraw& draw = OnlyDraw();
    ASSERT_EQ(draw.vertices.size(), 16u * 24u);
    ASSERT_EQ(draw.indices.size(), 54u);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int k = 4 * row + column, cell = 3 * row + column;
            const std::vector<uint16_t> got(draw.indices.begin() + 6 * cell, draw.indices.begin() + 6 * cell + 6);
            EXPECT_EQ(got, (std::vector<uint16_t>{uint16_t(k), uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1),
                                                  uint16_t(k + 4), uint16_t(k + 5)}))
                << cell;
        }
    const std::vector<GUIVertex> v = Vertices(draw);
    const float xs[4] = {0, 16, 100, 100}, us[4] = {0, 0.25f, 1, 1};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(v[column].position.x, xs[column]);
        EXPECT_EQ(v[column].uv.x, us[column]);
    }
    // Rows from the lower edge up.
    EXPECT_EQ(v[0].position.y, 40.f);
    EXPECT_EQ(v[12].position.y, 0.f);

    scope.device.ClearDraws();
    DrawGUITexture(Rectf(0.f, 0.f, 100.f, 40.f), texture, Rectf(0, 0, 1, 1), 4, 8, 2, 16, red, nullptr);
    const std::vector<GUIVertex> w = Vertices(OnlyDraw());
    ASSERT_EQ(w.size(), 16u);
    const float ys[4] = {40, 24, 2, 0}, vs[4] = {0, 0.5f, 1.f - 2.f / 32.f, 1};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(w[4 * row].position.y, ys[row]) << row;
        EXPECT_EQ(w[4 * row].uv.y, vs[row]) << row;
    }
    EXPECT_EQ(w[2].uv.x, 1.f - 8.f / 64.f);
}

TEST_F(GUITextureDrawing, ANullTextureOrARefusedBufferDrawsNothing) {
    {
        DeviceLogCapture log;
        DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, Rectf(0, 0, 1, 1), 0, 0, 0, 0, red, nullptr);
        EXPECT_EQ(log.Count("DrawGUITexture: texture is null"), 1);
        EXPECT_EQ(log.GetEntries().size(), 1u);
        EXPECT_TRUE(scope.device.GetDraws().empty());
    }
    scope.device.GetRecordingDynamicVBO().FailNextChunk();
    DrawGUITexture(Rectf(0, 0, 10, 10), texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, red, nullptr);
    EXPECT_TRUE(scope.device.GetDraws().empty());
}

TEST_F(GUITextureDrawing, TheMaterialGetsTheTextureAndItsScale) {
    Material* material = GetGUITextureMaterial();
    ASSERT_NE(material, nullptr);
    DrawGUITexture(Rectf(0, 0, 10, 10), texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, red, nullptr);
    Tintwork::PropertySheet* sheet = material->GetProperties();
    ASSERT_NE(sheet, nullptr);
    const Tintwork::TexEnv* entry = sheet->FindTexEnv(GetShaderPropertyID("_MainTex"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->textureObject, texture);
    EXPECT_EQ(entry->scale, Vector2f(1.f, 1.f));
    // The style form draws with the blend material, which needs the clip texture.
    scope.device.ClearDraws();
    DrawGUITexture(Rectf(0, 0, 10, 10), texture, 0, 0, 0, 0, red);
    EXPECT_EQ(scope.device.GetDraws().size(), 1u);
    EXPECT_NE(GetGUIClipTexture(), nullptr);
}

TEST(GUIClipTexture, IsAnOpaqueInteriorInsideATransparentRing) {
    RecorderScope scope;
    InitGUIClipTexture();
    Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->GetDataWidth(), 16);
    ASSERT_EQ(clip->GetDataHeight(), 16);
    ASSERT_EQ(clip->GetTextureFormat(), kTexFormatAlpha8);
    const uint8_t* texels = clip->GetRawImageData();
    ASSERT_NE(texels, nullptr);
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) wrong += texels[y * 16 + x] != ((x > 0 && x < 15 && y > 0 && y < 15) ? 255 : 0);
    EXPECT_EQ(wrong, 0);
    InitGUIClipTexture();
    EXPECT_EQ(GetGUIClipTexture(), clip);  // made once
}

TEST(GUIClipTexture, TheClipMatrixMapsTheRectangleOntoTheInterior) {
    RecorderScope scope;
    const Matrix4x4f& m = scope.device.GetBuiltinParamValues().GetMatrixParam(kShaderMatGUIClip);
    SetGUIClipRect(Rectf(10.f, 20.f, 100.f, 50.f));
    EXPECT_FLOAT_EQ(m.Get(0, 0), 0.875f / 100.f);
    EXPECT_FLOAT_EQ(m.Get(1, 1), 0.875f / 50.f);
    EXPECT_FLOAT_EQ(m.Get(0, 3), 0.0625f - 10.f * 0.875f / 100.f);
    EXPECT_FLOAT_EQ(m.Get(1, 3), 0.0625f - 20.f * 0.875f / 50.f);
    EXPECT_EQ(m.Get(2, 2), 0.f);
    EXPECT_EQ(m.Get(2, 3), 1.f);
    EXPECT_EQ(m.Get(3, 3), 1.f);
    EXPECT_EQ(GetGUIClipRect(), Rectf(10.f, 20.f, 100.f, 50.f));

    // An empty rectangle sends every position to the transparent texel (0, 0),
    // with no infinities or NaNs.
    for (const Rectf& empty : {Rectf(0.f, 0.f, 0.f, 10.f), Rectf(5.f, 5.f, 10.f, -1.f)}) {
        SetGUIClipRect(empty);
        EXPECT_EQ(m.Get(0, 0), 0.f);
        EXPECT_EQ(m.Get(1, 1), 0.f);
        EXPECT_EQ(m.Get(0, 3), 0.f);
        EXPECT_EQ(m.Get(1, 3), 0.f);
        EXPECT_EQ(m.Get(2, 3), 1.f);
    }
}

}  // namespace

namespace {

TEST(GUITextureProperties, APaddedTextureIsScaledToItsDataAndAPowerOfTwoIsNot) {
    RecorderScope scope;
    LoadGUIShaders();
    GetGraphicsCaps().npotTextures = 0;
    Tintwork::PropertySheet* sheet = nullptr;
    const int mainTex = GetShaderPropertyID("_MainTex");
    const struct {
        int width, height;
        float scaleX, scaleY;
    } cases[] = {{48, 32, 0.75f, 1.f}, {64, 16, 1.f, 1.f}, {100, 20, 100.f / 128.f, 20.f / 32.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Texture2D* texture = NewTexture(c.width, c.height);
        ASSERT_EQ(texture->GetGLWidth(), c.width == 48 ? 64 : (c.width == 100 ? 128 : 64));
        Material* material = GetGUITextureMaterial();
        ASSERT_NE(material, nullptr);
        sheet = material->GetPropertiesEnsured();
        ApplyGUITextureProperties(*sheet, *texture);
        const float* st = sheet->GetVectorOrZero(GetShaderPropertyID("_MainTex_ST"));
        EXPECT_FLOAT_EQ(st[0], c.scaleX);
        EXPECT_FLOAT_EQ(st[1], c.scaleY);
        EXPECT_EQ(sheet->FindTexEnv(mainTex)->textureObject, texture);
        DestroySingleObject(texture);
    }
}

}  // namespace
