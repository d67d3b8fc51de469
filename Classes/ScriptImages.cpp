// The shell's list of script images. An image joins with one line here; the
// script runtime opens them in this order when it starts.
#include "Classes/ScriptImages.h"

#include "Game/Showcase/ShowcaseImage.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

void RegisterScriptImages(ModuleRegistry&) {
    AddScriptImageRegistration(&Showcase::RegisterImage_Showcase);
}
