// The shell's list of script images. An image joins with one line here; the
// script runtime opens them in this order when it starts.
#include "Classes/ScriptImages.h"

#include "Game/GameImage.h"
#include "Game/Showcase/ShowcaseImage.h"
#include "Kits/Panelkit/PanelkitImage.h"
#include "Kits/Pool/PoolKitImage.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "UI/UIImage.h"

void RegisterScriptImages(ModuleRegistry&) {
    AddScriptImageRegistration(&OrvanEngine::UI::RegisterImage_UI);
    AddScriptImageRegistration(&PoolKit::RegisterImage_PoolKit);
    AddScriptImageRegistration(&Panelkit::RegisterImage_Panelkit);
    AddScriptImageRegistration(&Showcase::RegisterImage_Showcase);
    AddScriptImageRegistration(&Game::RegisterImage_Game);
}
