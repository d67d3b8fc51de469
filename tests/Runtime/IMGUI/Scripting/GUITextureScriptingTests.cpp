// Textures drawn from script code in texture coordinates: the record that
// Graphics.DrawTexture hands to the engine's GUI texture drawing, on the
// recording device; and the text of a GUI text element.
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/Graphics.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"

namespace {

using OrvanEngine::EventType;
using OrvanEngine::GUI;
using OrvanEngine::Rect;
using ScriptEvent = OrvanEngine::Event;

class GUITextureScripting : public guiscripttest::GUIScriptFixture {
protected:
    void SetUp() override {
        GUIScriptFixture::SetUp();
        ASSERT_NE(AddProbe(), nullptr);
        guitest::LoadGUIShaders();
        texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        texture->OnAfterLoad(kAfterLoadCreatedFromCode);
        texture->InitTexture(64, 32, kTexFormatRGBA32, 0, 1);
        texture->ApplyWithoutMipMaps();
    }
    void TearDown() override {
        DestroySingleObject(texture);
        GUIScriptFixture::TearDown();
    }
    sr::Ref<OrvanEngine::Texture> ScriptTexture() {
        return sr::Ref<OrvanEngine::Texture>(static_cast<OrvanEngine::Texture*>(GetOrCreateScriptingWrapper(texture)));
    }

    Texture2D* texture = nullptr;
};

TEST_F(GUITextureScripting, DrawsOneQuadAtRepaintOnlyThroughGraphicsDrawTexture) {
    sr::Ref<OrvanEngine::Texture> image = ScriptTexture();
    bool drawn = false;
    guiscripttest::OnGUIBody() = [&] {
        GUI::DrawTextureWithTexCoords(Rect(10, 20, 100, 50), drawn ? nullptr : image, Rect(0, 0, 0.5f, 0.5f));
    };
    guitest::RecorderScope scope;
    GetInputEventQueue().Push(guiscripttest::MakeEvent(InputEvent::kMouseDown, 1, 1));
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(scope.device.CountCalls("DynamicVBO::GetChunk"),
              0);  // Layout and mouse down
    GetGUIManager().Repaint();
    // Position, colour and one texture coordinate, four corners.
    EXPECT_EQ(scope.device.Filter({"DynamicVBO::GetChunk"}),
              (std::vector<std::string>{"DynamicVBO::GetChunk(13, 4, 6, 0)"}));
    // A null image is handed on, and the drawing refuses it.
    drawn = true;
    scriptingtest::LogRecorder log;
    GetGUIManager().Repaint();
    EXPECT_EQ(scope.device.CountCalls("DynamicVBO::GetChunk"), 1);
    EXPECT_EQ(log.With("DrawGUITexture: texture is null").size(), 1u);
}

}  // namespace

namespace {

TEST_F(GUITextureScripting, AGUITextsTextIsReadAndWrittenFromScript) {
    Orvan::GameObject* go = CoreTest::NewGameObject("Label", {kClassGUIText});
    GUIText* native = go->QueryComponent<GUIText>();
    ASSERT_NE(native, nullptr);
    sr::Ref<OrvanEngine::GUIText> text(static_cast<OrvanEngine::GUIText*>(GetOrCreateScriptingWrapper(native)));
    EXPECT_EQ(sr::ToUtf8(text->get_text().get()), "");
    text->set_text(sr::Str("Score 12"));
    EXPECT_STREQ(native->GetText().c_str(), "Score 12");
    EXPECT_EQ(sr::ToUtf8(text->get_text().get()), "Score 12");
    text->set_text(nullptr);
    EXPECT_EQ(sr::ToUtf8(text->get_text().get()), "");
    CoreTest::DestroyHierarchy(go);
}

}  // namespace
