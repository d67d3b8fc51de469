#include "Game/Showcase/ShowcaseImage.h"

#include "Game/Showcase/AssetReport.h"
#include "Game/Showcase/CollisionChime.h"
#include "Game/Showcase/FieldReport.h"
#include "Game/Showcase/GUIDemo.h"
#include "Game/Showcase/RenderShowcase.h"
#include "Game/Showcase/ShowcaseCanvasQuad.h"
#include "Game/Showcase/ShowcaseNetCounter.h"
#include "Game/Showcase/ShowcasePanel.h"
#include "Game/Showcase/SkinReport.h"
#include "Game/Showcase/SocialReport.h"
#include "Game/Showcase/ShowcaseWalker.h"
#include "Game/Showcase/TrailMover.h"
#include "Game/Showcase/TweenShowcase.h"
#include "Game/Showcase/WebNotice.h"

namespace Showcase {

sr::Image* RegisterImage_Showcase() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Showcase");
        i->Add<FieldTuning>();
        i->Add<FieldReport>();
        i->Add<TrailMover>();
        i->Add<SkinReport>();
        i->Add<RenderShowcase>();
        i->Add<ShowcaseCanvasQuad>();
        i->Add<ShowcasePanel>();
        i->Add<GUIDemo>();
        i->Add<CollisionChime>();
        i->Add<ShowcaseNetCounter>();
        i->Add<SocialReport>();
        i->Add<AssetReport>();
        i->Add<ShowcaseWalker>();
        i->Add<WebNotice>();
        i->Add<TweenShowcase>();
        return i;
    }();
    return image;
}

}  // namespace Showcase
