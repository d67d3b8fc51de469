// A rebuilt dynamic font texture reaching script code: the engine's hook
// calls the script's Font.InvokeTextureRebuilt_Internal with the font's
// wrapper, which runs the handlers of every font, then the font's own.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "ScriptAPI/Font.h"
#include "tests/Runtime/Player/TestModules.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using ScriptFont = OrvanEngine::Font;

// What the script handlers saw, in call order.
std::vector<std::string> s_Calls;
ScriptFont* s_SeenFont = nullptr;

void EveryFontHandler(sr::Ref<ScriptFont> font) {
    s_Calls.push_back("every font");
    s_SeenFont = font.get();
}
void OwnCallback() { s_Calls.push_back("own"); }

class FontScripting : public ::testing::Test {
protected:
    void SetUp() override {
        s_Calls.clear();
        s_SeenFont = nullptr;
        ScriptFont::add_textureRebuilt(handler);
    }
    void TearDown() override {
        ScriptFont::remove_textureRebuilt(handler);
        if (font) DestroySingleObject(font);
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
    sr::Ref<ScriptFont::TextureRebuiltHandler> handler =
        ScriptFont::TextureRebuiltHandler::FromFunction(&EveryFontHandler);
    Font* font = nullptr;
};

TEST_F(FontScripting, ALoadedDynamicFontCallsTheHandlersOfEveryFontThenItsOwn) {
    EXPECT_NE(scripts->GetCommonClasses().fontInvokeTextureRebuilt, nullptr);
    EXPECT_EQ(Font::GetRebuildHooks().textureRebuilt, &InvokeScriptFontTextureRebuilt);

    font = static_cast<Font*>(Object::CreateByClassID(kClassFont));
    font->Reset();
    auto* wrapper = static_cast<ScriptFont*>(GetOrCreateScriptingWrapper(font));
    ASSERT_NE(wrapper, nullptr);
    wrapper->textureRebuildCallback = ScriptFont::RebuildCallback::FromFunction(&OwnCallback);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({EngineString("Liberation Sans")});
    // A dynamic font read from a file announces its fresh texture.
    font->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"every font", "own"}));
    EXPECT_EQ(s_SeenFont, wrapper);
}

TEST_F(FontScripting, ANullFontStillReachesTheHandlersOfEveryFontThenThrows) {
    const std::string thrown = scriptingtest::Thrown([] { ScriptFont::InvokeTextureRebuilt_Internal(nullptr); });
    EXPECT_NE(thrown.find("NullReferenceException"), std::string::npos) << thrown;
    EXPECT_EQ(s_Calls, std::vector<std::string>{"every font"});
    ScriptFont::remove_textureRebuilt(handler);
    s_Calls.clear();
    // Without handlers or a callback a font's notification does nothing.
    font = static_cast<Font*>(Object::CreateByClassID(kClassFont));
    InvokeScriptFontTextureRebuilt(*font);
    EXPECT_TRUE(s_Calls.empty());
}

}  // namespace
