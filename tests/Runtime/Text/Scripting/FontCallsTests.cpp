// The script side of fonts and text meshes: a static font's characters,
// glyph records, names and material, and a text mesh's text.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMesh.h"
#include "ScriptAPI/CharacterInfo.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/TextMesh.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using OrvanEngine::FontStyle;
using ScriptCharacterInfo = OrvanEngine::CharacterInfo;
using ScriptFont = OrvanEngine::Font;

// A static font holding 'A' (code 65) and 'B' (66) in its texture, the
// second stored rotated.
struct StaticFont {
    Font* font = static_cast<Font*>(Object::CreateByClassID(kClassFont));
    StaticFont() {
        font->SetFontSize(16);
        font->SetAscent(13.5f);
        font->SetFontNames({EngineString("Plain"), EngineString("Plain Bold")});
        Font::CharacterInfos infos;
        for (unsigned code : {65u, 66u}) {
            CharacterInfo info;
            info.index = code;
            info.uv = Rectf(0.25f, 0.5f, 0.125f, 0.25f);
            info.vert = Rectf(1.f, 2.f, 9.f, -12.f);
            info.width = code == 65 ? 10.f : 11.f;
            info.flipped = code == 66;
            infos.push_back(info);
        }
        font->SetCharacterInfos(infos);
        font->RebuildCharacterTables();
    }
    ~StaticFont() { DestroySingleObject(font); }
};

class FontCalls : public ::testing::Test {
protected:
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    StaticFont native;
    sr::Ref<ScriptFont> font{static_cast<ScriptFont*>(GetOrCreateScriptingWrapper(native.font))};
};

TEST_F(FontCalls, AStaticFontAnswersForTheCharactersInItsTexture) {
    EXPECT_FALSE(font->get_dynamic());
    EXPECT_EQ(font->get_fontSize(), 16);
    EXPECT_FLOAT_EQ(font->get_ascent(), 13.5f);
    EXPECT_TRUE(font->HasCharacter(u'A'));
    EXPECT_FALSE(font->HasCharacter(u'z'));

    auto names = font->get_fontNames();
    ASSERT_EQ(names->Length(), 2);
    EXPECT_TRUE((*names)[0] == "Plain");
    EXPECT_TRUE((*names)[1] == "Plain Bold");

    ScriptCharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(u'B', info, 0, FontStyle::Normal));
    EXPECT_EQ(info.index, 66);
    EXPECT_FLOAT_EQ(info.uv.x, 0.25f);
    EXPECT_FLOAT_EQ(info.uv.height, 0.25f);
    EXPECT_FLOAT_EQ(info.vert.y, 2.f);
    EXPECT_FLOAT_EQ(info.vert.height, -12.f);
    EXPECT_FLOAT_EQ(info.width, 11.f);
    EXPECT_EQ(info.size, 0);
    EXPECT_EQ(info.style, FontStyle::Normal);
    EXPECT_TRUE(info.flipped);

    // A character missing from the texture leaves the record as it was.
    ScriptCharacterInfo untouched;
    untouched.index = 7;
    untouched.width = 3.f;
    untouched.flipped = true;
    EXPECT_FALSE(font->GetCharacterInfo(u'z', untouched, 0, FontStyle::Normal));
    EXPECT_EQ(untouched.index, 7);
    EXPECT_FLOAT_EQ(untouched.width, 3.f);
    EXPECT_TRUE(untouched.flipped);

    // A static font ignores glyph requests.
    font->RequestCharactersInTexture(sr::Str("xyz"), 0, FontStyle::Normal);
    EXPECT_FALSE(font->HasCharacter(u'x'));
}

TEST_F(FontCalls, TheMaterialIsTheFontsOwnAndNullWithoutOne) {
    EXPECT_EQ(font->get_material().get(), nullptr);
    Object* material = Object::CreateByClassID(kClassMaterial);
    ASSERT_NE(material, nullptr);
    native.font->SetMaterial(PPtr<FontMaterialReference>(material->GetInstanceID()));
    EXPECT_EQ(static_cast<void*>(font->get_material().get()), GetOrCreateScriptingWrapper(material));
    DestroySingleObject(material);
}

TEST_F(FontCalls, ADestroyedFontRaises) {
    sr::Ref<ScriptFont> gone;
    {
        StaticFont other;
        gone = sr::Ref<ScriptFont>(static_cast<ScriptFont*>(GetOrCreateScriptingWrapper(other.font)));
    }
    const std::string thrown = scriptingtest::Thrown([&] { gone->get_fontSize(); });
    EXPECT_NE(thrown.find("NullReferenceException"), std::string::npos) << thrown;
}

TEST(TextMeshCalls, SetTextStoresTheTextAndNullClearsIt) {
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    logtest::LogCapture log;  // no built-in font here
    auto* mesh = static_cast<TextMesh*>(Object::CreateByClassID(kClassTextMesh));
    ASSERT_NE(mesh, nullptr);
    auto* wrapper = static_cast<OrvanEngine::TextMesh*>(GetOrCreateScriptingWrapper(mesh));
    ASSERT_NE(wrapper, nullptr);
    wrapper->set_text(sr::Str("Score: 12"));
    EXPECT_EQ(std::string(mesh->GetText().c_str()), "Score: 12");
    wrapper->set_text(nullptr);
    EXPECT_TRUE(mesh->GetText().empty());
    DestroySingleObject(mesh);
}

}  // namespace
