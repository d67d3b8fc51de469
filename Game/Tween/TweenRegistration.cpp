#include "Game/Tween/TweenRegistration.h"

#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Tween/PathSpline.h"
#include "Game/Tween/TweenArgumentTable.h"
#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenEngineHooks.h"
#include "Game/Tween/TweenGizmos.h"
#include "Game/Tween/TweenPath.h"
#include "Game/Tween/TweenPreset.h"
#include "Game/Tween/TweenTypes.h"

namespace Game {

void RegisterTweenClasses(sr::Image* i) {
    // Tween support and the tween argument catalogue.
    i->Add<EasingKind>();
    i->Add<LoopMode>();
    AddGameClass<PathSpline>(i);
    AddGameClass<TweenEngineHooks>(i);
    i->Add<TweenPresetKind>();
    i->Add<TweenValueType>();
    i->Add<TweenKind>();
    i->Add<TweenMethod>();
    i->Add<ColorProperty>();
    AddGameClass<TweenEngine>(i);
    // Named paths, presets and the scene-view drawing of tweens.
    AddGameClass<IndexList>(i);
    AddGameClass<TweenGizmos>(i);
    AddGameClass<TweenPath>(i);
    AddGameClass<TweenPathRegistry>(i);
    AddGameClass<TweenPreset>(i);
    AddDataBuildHook<TweenPreset>(&TweenPreset::PrepareForBuild);
    GetDataBuildHooks().AddCheck("tween path names", &TweenPath::CheckBuiltNames);
}

}  // namespace Game
