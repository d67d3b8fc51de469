#include "Game/Menus/PromptClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Menus/CloudConflictScreens.h"
#include "Game/Menus/PromptContentChecks.h"
#include "Game/Menus/PromptServices.h"
#include "Game/Menus/TimedEventSequencer.h"
#include "Game/Menus/TrackTutorial.h"

namespace Game {

void AddFirstRunClasses(sr::Image* i) {
    i->Add<TutorialMarker>();
    AddGameClass<AnalyticsParameter>(i);
    AddGameClass<TrackTutorial>(i);
    AddPromptContentChecks();
    AddGameClass<CameraEffect>(i);
    AddGameClass<TimedEventSequencer>(i);
    // Cloud conflicts: the comparison, its evaluation and the two screens.
    AddGameClass<SaveValueDifference>(i);
    AddGameClass<SaveDataComparer>(i);
    AddGameClass<ProgressSummary>(i);
    i->Add<ProgressKind>();
    AddGameClass<SaveConflictEvaluator>(i);
    AddGameClass<CloudConflictScreen>(i);
    AddGameClass<CloudConflictConfirm>(i);
}

}  // namespace Game
