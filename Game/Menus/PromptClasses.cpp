#include "Game/Menus/PromptClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Menus/PromptContentChecks.h"
#include "Game/Menus/TrackTutorial.h"

namespace Game {

void AddFirstRunClasses(sr::Image* i) {
    i->Add<TutorialMarker>();
    AddGameClass<AnalyticsParameter>(i);
    AddGameClass<TrackTutorial>(i);
    AddPromptContentChecks();
}

}  // namespace Game
