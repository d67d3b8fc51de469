#include "Game/Scene/SceneClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Scene/ActivationTrigger.h"
#include "Game/Scene/CombineChildren.h"
#include "Game/Scene/MotionComponents.h"
#include "Game/Scene/SceneryRunReport.h"

namespace Game {

void AddSceneClasses(sr::Image* i) {
    AddGameClass<ForwardSpinner>(i);
    AddGameClass<TextureScroller>(i);
    i->Add<ActivationMode>();
    AddGameClass<ActivationTrigger>(i);
    AddGameClass<CombineChildren>(i);
    AddGameClass<SceneryRunReport>(i);
}

}  // namespace Game
