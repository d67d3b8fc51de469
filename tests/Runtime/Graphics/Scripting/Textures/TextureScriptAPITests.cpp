// The texture script classes over their internal calls: the constructors'
// defaults, pixel access per mip level, the size setters of plain textures
// and the colour-space choice of render textures.
#include <gtest/gtest.h>

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Texture.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

// The binary's engine environment is added by TextureScriptBindingsTests.cpp.

using OrvanEngine::Color;
using OrvanEngine::Color32;

class TextureScriptAPI : public ::testing::Test {
protected:
    void TearDown() override {
        for (Object* object : made) DestroySingleObject(object);
        Texture::SetActiveColorSpaceFunction(nullptr);
    }
    template <class N, class S>
    N* Native(const sr::Ref<S>& wrapper) {
        auto* native = ScriptingObjectToNative<N>(static_cast<ScriptingObjectPtr>(wrapper.get()));
        if (native) made.push_back(native);
        return native;
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    std::vector<Object*> made;
};

TEST_F(TextureScriptAPI, ConstructorsAndPixelsPerLevel) {
    auto plain = OrvanEngine::Texture2D::Create(5, 3);
    Texture2D* native = Native<Texture2D>(plain);
    ASSERT_NE(native, nullptr);
    // Two arguments: ARGB32 with mipmaps.
    EXPECT_EQ(int(native->GetTextureFormat()), 5);
    EXPECT_EQ(native->CountDataMipmaps(), 3);
    EXPECT_EQ(plain->get_width(), 5);
    EXPECT_EQ(plain->get_height(), 3);
    EXPECT_EQ(plain->GetPixels32()->Length(), 15);
    EXPECT_EQ(plain->GetPixels32(2)->Length(), 1);

    auto flat = OrvanEngine::Texture2D::Create(5, 3, OrvanEngine::TextureFormat::RGBA32, false);
    ASSERT_NE(Native<Texture2D>(flat), nullptr);
    scriptingtest::LogRecorder log;
    EXPECT_EQ(flat->GetPixels32(-1).get(), nullptr);
    EXPECT_EQ(log.With("GetPixels32 failed: invalid miplevel, must be between 0 and 1").size(), 1u);

    // The size of a plain texture cannot be set.
    EXPECT_NE(scriptingtest::Thrown([&] { plain->set_width(8); }).find(
                  "Setting the width or height of this texture is not supported."),
              std::string::npos);
    EXPECT_EQ(plain->get_width(), 5);
}

TEST_F(TextureScriptAPI, SetPixelsOfALevelWritesThatLevelsBlock) {
    auto texture = OrvanEngine::Texture2D::Create(4, 4, OrvanEngine::TextureFormat::RGBA32, true);
    Texture2D* native = Native<Texture2D>(texture);
    ASSERT_NE(native, nullptr);
    auto one = sr::NewArray<Color>(1);
    (*one)[0] = Color(1.f, 0.f, 0.f, 1.f);
    texture->SetPixels(one, 2);  // level 2 of a 4 x 4 texture is 1 x 1
    auto level = texture->GetPixels32(2);
    ASSERT_EQ(level->Length(), 1);
    EXPECT_EQ((*level)[0].r, 255);
    EXPECT_EQ((*level)[0].g, 0);

    // Apply without arguments keeps the texture readable.
    auto all = sr::NewArray<Color32>(16);
    for (Color32& c : *all) c = Color32{0, 0, 255, 255};
    texture->SetPixels32(all);
    texture->Apply();
    EXPECT_TRUE(native->IsReadable());
    EXPECT_EQ((*texture->GetPixels32(0))[15].b, 255);
    // The level is rebuilt from level 0.
    EXPECT_EQ((*texture->GetPixels32(2))[0].r, 0);
}

TEST_F(TextureScriptAPI, RenderTextureReadWriteFollowsTheColourSpace) {
    Texture::SetActiveColorSpaceFunction([] { return 1; });
    EXPECT_EQ(OrvanEngine::QualitySettings::get_activeColorSpace(), OrvanEngine::ColorSpace::Linear);
    using RW = OrvanEngine::RenderTextureReadWrite;
    struct Case {
        RW readWrite;
        bool sRGB;
    };
    for (const Case c : {Case{RW::Default, true}, Case{RW::Linear, false}, Case{RW::sRGB, true}}) {
        auto target = OrvanEngine::RenderTexture::Create(32, 16, 16, OrvanEngine::RenderTextureFormat::ARGB32, c.readWrite);
        RenderTexture* native = Native<RenderTexture>(target);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->GetSRGBReadWrite(), c.sRGB) << int(c.readWrite);
        EXPECT_EQ(target->get_width(), 32);
        EXPECT_EQ(target->get_height(), 16);
    }

    // Gamma: the default reads and writes without sRGB; three arguments give
    // the default format.
    Texture::SetActiveColorSpaceFunction(nullptr);
    auto gamma = OrvanEngine::RenderTexture::Create(8, 8, 0);
    RenderTexture* native = Native<RenderTexture>(gamma);
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->GetSRGBReadWrite());
    EXPECT_EQ(native->GetColorFormat(), 7);
    gamma->set_width(12);
    EXPECT_EQ(gamma->get_width(), 12);
}

}  // namespace
