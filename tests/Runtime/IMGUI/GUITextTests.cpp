// GUIText on the recording device: where its block is drawn (alignment,
// pixel-correct and scaled modes), its screen rectangle, the missing font,
// and the owned material.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace {

using namespace guitest;

// A font of fixed metrics: every glyph 8 x 10 pixels advancing 10, a space
// of 5; so "a a" is 25 pixels wide.
Font* NewFixedFont() {
    auto* font = static_cast<Font*>(Object::CreateByClassID(kClassFont));
    font->SetFontSize(10);
    font->SetLineSpacing(12.f);
    font->SetAscent(8.f);
    font->SetPixelScale(0.1f);
    Font::CharacterInfos infos;
    auto add = [&](unsigned code, float advance) {
        CharacterInfo info;
        info.index = code;
        info.uv = Rectf(0.f, 0.f, 0.1f, 0.1f);
        info.vert = Rectf(0.f, 0.f, 8.f, -10.f);
        info.width = advance;
        infos.push_back(info);
    };
    for (unsigned code = 33; code < 127; ++code) add(code, 10.f);
    add(' ', 5.f);
    font->SetCharacterInfos(infos);
    font->RebuildCharacterTables();
    return font;
}

// The translation of the view matrix in force at each chunk drawn.
std::vector<std::pair<float, float>> ViewTranslations(const GfxDeviceRecorder& device) {
    std::vector<std::pair<float, float>> out;
    std::pair<float, float> current{0.f, 0.f};
    for (const GfxDeviceRecorder::Call& call : device.GetCalls()) {
        if (call.name == "DynamicVBO::DrawChunk") out.push_back(current);
        if (call.name != "SetViewMatrix") continue;
        float m[16] = {};
        std::sscanf(call.args.c_str(), "[%f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f]", &m[0], &m[1], &m[2],
                    &m[3], &m[4], &m[5], &m[6], &m[7], &m[8], &m[9], &m[10], &m[11], &m[12], &m[13], &m[14], &m[15]);
        current = {m[12], m[13]};
    }
    return out;
}

class GUITextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Shader* shader = LoadBuiltinShader("Internal-GUITextureClipText.shader");
        ASSERT_NE(shader, nullptr);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 320.f, 480.f));
        font = NewFixedFont();
        material = Material::CreateMaterial(shader, 0);
        font->SetMaterial(PPtr<FontMaterialReference>(material->GetInstanceID()));
        go = CoreTest::NewGameObject("Text", {kClassGUIText});
        go->GetTransform().SetLocalPosition(Vector3f(0.5f, 0.5f, 0.f));
        text = go->QueryComponent<GUIText>();
        text->SetFont(font);
        text->SetText("a a");
    }
    void TearDown() override {
        CoreTest::DestroyHierarchy(go);
        TextMeshCache::Flush();
        DestroySingleObject(material);
        DestroySingleObject(font);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
    }

    // The x of the view translation of one render.
    float DrawnX(const Rectf& cameraRect = Rectf(0, 0, 320, 480)) {
        scope.device.ClearCalls();
        scope.device.ClearDraws();
        text->RenderGUIElement(cameraRect);
        EXPECT_EQ(scope.device.GetDraws().size(), 1u);
        const auto views = ViewTranslations(scope.device);
        EXPECT_FALSE(views.empty());
        return views.empty() ? 0.f : views.back().first;
    }

    RecorderScope scope;
    Font* font = nullptr;
    Material* material = nullptr;
    Orvan::GameObject* go = nullptr;
    GUIText* text = nullptr;
};

TEST_F(GUITextTest, CentreAlignmentShiftsByHalfTheWidthRoundedInPixelMode) {
    const float left = DrawnX();
    EXPECT_EQ(left, 160.f);
    text->SetAlignment(1);
    EXPECT_EQ(DrawnX() - left, 13.f);  // floor(12.5 + 0.5)
    text->SetAlignment(2);
    EXPECT_EQ(DrawnX() - left, 25.f);

    // Scaled: one glyph pixel is scale x pixel scale x 0.05 viewport units.
    text->m_PixelCorrect = false;
    text->SetAlignment(0);
    const float scaledLeft = DrawnX();
    EXPECT_FLOAT_EQ(scaledLeft, 0.5f);
    text->SetAlignment(1);
    EXPECT_FLOAT_EQ((DrawnX() - scaledLeft) / (0.1f * 0.05f), 12.5f);
}

TEST_F(GUITextTest, TheScreenRectPutsTheAnchorOnThePosition) {
    const float w = 25.f;
    text->SetAnchor(8);  // lower right
    go->GetTransform().SetLocalPosition(Vector3f(1.f, 0.f, 0.f));
    const Rectf r = text->GetScreenRect(Rectf(0, 0, 320, 480));
    EXPECT_EQ(r.x + r.width, 320.f);
    EXPECT_EQ(r.y, 0.f);
    EXPECT_EQ(r.width, w);
    EXPECT_GT(r.height, 0.f);
    text->m_PixelOffset = Vector2f(-4.f, 3.f);
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 320, 480)).x, 320.f - w - 4.f);
    // The hit rectangle follows the window, not the camera rectangle.
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 100, 100)).x, 320.f - w - 4.f);

    text->SetText("");
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 320, 480)), Rectf());
}

TEST_F(GUITextTest, WithoutAUsableFontNothingIsDrawn) {
    text->SetFont(nullptr);
    DeviceLogCapture log;
    scope.device.ClearDraws();
    text->RenderGUIElement(Rectf(0, 0, 320, 480));
    EXPECT_EQ(log.Count("Couldn't load default font!"), 1);
    EXPECT_TRUE(scope.device.GetDraws().empty());
    // Nor is there a material to own: nothing is stored.
    EXPECT_EQ(text->GetOwnedMaterial(), nullptr);
    EXPECT_EQ(text->GetMaterialReference().GetInstanceID(), 0);
}

TEST_F(GUITextTest, WithoutAFontMaterialAndWithoutFontMatNoMaterialIsOwned) {
    // The built-in resources carry no "Font.mat": a text whose font has no
    // material has nothing to copy, though a default material is at hand
    // (the error shader's).
    ASSERT_EQ(GetBuiltinResourceManager().GetResource(kClassMaterial, "Font.mat"), nullptr);
    ASSERT_NE(LoadBuiltinShader("Internal-ErrorShader.shader"), nullptr);
    ASSERT_NE(Material::GetDefaultDiffuse(), nullptr);
    font->SetMaterial(PPtr<FontMaterialReference>());
    DeviceLogCapture log;
    EXPECT_EQ(text->GetOwnedMaterial(), nullptr);
    EXPECT_EQ(text->GetMaterialReference().GetInstanceID(), 0);
    EXPECT_FALSE(log.Contains("Font.mat"));
}

TEST_F(GUITextTest, TheOwnedMaterialIsACopyMadeOnce) {
    Material* owned = text->GetOwnedMaterial();
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned, material);
    EXPECT_EQ(text->GetMaterialReference().GetInstanceID(), owned->GetInstanceID());
    EXPECT_EQ(text->GetOwnedMaterial(), owned);
    EXPECT_EQ(text->GetFontAndMaterial().material, owned);
    DestroySingleObject(owned);
}

}  // namespace
