// The binary's one engine and script runtime: the modules the panels draw
// and animate with, the "Panelkit" image and the tests' probe image.
#include "Kits/Panelkit/PanelkitImage.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "tests/Kits/Panelkit/TweensAndToolsTestSupport.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace panelkittest {
namespace {

sr::Image* RegisterImage_PanelkitTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("PanelkitTest");
        i->Add<Probe>();
        return i;
    }();
    return image;
}

void RegisterKitModules(ModuleRegistry& registry) {
    RegisterGraphicsScriptingModule(registry);
    RegisterTextScriptingModule(registry);
    RegisterAnimationModule(registry);
    RegisterAnimationScriptingModule(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterKitModules, .bridgeTestImage = false, .beforeScriptRuntime = [] {
         AddScriptImageRegistration(&Panelkit::RegisterImage_Panelkit);
         AddScriptImageRegistration(&RegisterImage_PanelkitTest);
     }});

}  // namespace
}  // namespace panelkittest
