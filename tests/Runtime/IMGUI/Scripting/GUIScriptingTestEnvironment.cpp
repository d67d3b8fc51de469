// The engine with the GUI's script side, once for the binary, and the test
// image of on-GUI components.
#include "Classes/UI/TouchScreenKeyboardBindings.h"
#include "Game/Showcase/GUIDemo.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace guiscripttest {

std::function<void()>& OnGUIBody() {
    static std::function<void()> body;
    return body;
}

namespace {

sr::Image* RegisterImage_GUITest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("GUITest");
        i->Add<GUIProbe>();
        i->Add<StyleHolder>();
        i->Add<Showcase::GUIDemo>();
        return i;
    }();
    return image;
}

void AddTestImage() {
    AddScriptImageRegistration(&RegisterImage_GUITest);
    InstallTouchScreenKeyboardServices();
}

// The GUI's script side, with the graphics calls it reads the screen through
// and the legacy GUI elements.
void RegisterGUIUnderTest(ModuleRegistry& registry) {
    RegisterGraphicsScriptingModule(registry);
    RegisterGUICoreScripting(registry);
    RegisterGUIElementsScripting(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterGUIUnderTest, .beforeScriptRuntime = &AddTestImage});

}  // namespace
}  // namespace guiscripttest
