#include "Game/Framework/AfterRunClasses.h"

#include "Game/Framework/FrameBudget.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Framework/GameStatics.h"

namespace Game {

void AddAfterRunClasses(sr::Image* i) {
    // Memory release, restart and the frame budget.
    AddGameClass<GarbageCollection>(i);
    i->Add<GameRestarter::ReleaseMode>();
    AddGameClass<GameRestarter>(i);
    GameStatics().AddValue("GameRestarter.loadScene", GameRestarter::loadScene);
    AddGameClass<PeriodicCollector>(i);
    AddGameClass<FrameBudget>(i);
    GameStatics().AddValue("FrameBudget.exceeded", FrameBudget::exceeded);
}

}  // namespace Game
