#include "Game/Showcase/ShowcaseImage.h"

#include "Game/Showcase/ShowcaseCanvasQuad.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/OrvanEngineImage.h"

sr::Image* RegisterImage_Showcase() {
    static sr::Image* image = [] {
        OrvanEngine::RegisterImage_OrvanEngine();
        sr::Image* i = sr::CreateImage("Showcase");
        i->Add<ShowcaseCanvasQuad>();
        return i;
    }();
    return image;
}
