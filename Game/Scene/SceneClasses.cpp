#include "Game/Scene/SceneClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Scene/ActivationTrigger.h"
#include "Game/Scene/CombineChildren.h"
#include "Game/Scene/MotionComponents.h"
#include "Game/Scene/ReflectiveWater.h"
#include "Game/Scene/SceneryRunReport.h"
#include "Game/Scene/WaterSurfaces.h"
#include "Game/Scene/PlaneReflector.h"

namespace Game {

void AddSceneClasses(sr::Image* i) {
    AddGameClass<ForwardSpinner>(i);
    AddGameClass<TextureScroller>(i);
    i->Add<ActivationMode>();
    AddGameClass<ActivationTrigger>(i);
    AddGameClass<CombineChildren>(i);
    AddGameClass<SceneryRunReport>(i);
    AddGameClass<ReflectiveWater>(i);
    AddGameClass<WaterQualityControl>(i);
    AddGameClass<PlaneReflector>(i);
    AddGameClass<WaterPatch>(i);
    AddGameClass<WaterSunDirection>(i);
    AddGameClass<WaveDisplacementToggle>(i);
    AddGameClass<WaveDisplacementMarker>(i);
    i->Add<MeshSnapshot>();
}

}  // namespace Game
