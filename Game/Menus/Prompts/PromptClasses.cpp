#include "Game/Menus/Prompts/PromptClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Online/AgeGate/AgeGateInputs.h"
#include "Game/Online/AgeGate/AgeGateScreen.h"
#include "Game/Online/Cloud/CloudConflictConfirm.h"
#include "Game/Online/Cloud/CloudConflictScreen.h"
#include "Game/Menus/Prompts/InputMethodChoice.h"
#include "Game/Menus/Prompts/PromptContentChecks.h"
#include "Game/Menus/Prompts/PromptServices.h"
#include "Game/Online/Cloud/SaveDataComparer.h"
#include "Game/Menus/Prompts/RatePrompt.h"
#include "Game/Menus/Prompts/StatFacts.h"
#include "Game/Menus/Prompts/ConfigGatedScreen.h"
#include "Game/Menus/Prompts/FirstTimeScreen.h"
#include "Game/Menus/Prompts/RemoteStopScreen.h"
#include "Game/Menus/Prompts/RunCountScreen.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Menus/Prompts/UpdateNoticeGate.h"
#include "Game/Menus/TimedEventSequencer.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Online/Cloud/CloudConflictScreens.h"

namespace Game {

void AddFirstRunClasses(sr::Image* i) {
    i->Add<TutorialMarker>();
    AddGameClass<TrackTutorial>(i);
    AddGameClass<TutorialHint>(i);
    AddGameClass<FirstRunReport>(i);
    AddPromptContentChecks();
    AddGameClass<CameraEffect>(i);
    AddGameClass<TimedEventSequencer>(i);
    // Cloud conflicts: the comparison, its evaluation and the two screens.
    AddGameClass<SaveValuePair>(i);
    AddGameClass<SaveDifference>(i);
    AddGameClass<SaveKeyDescriptor>(i);
    AddGameClass<SaveDataComparer>(i);
    AddGameClass<ProgressSummary>(i);
    i->Add<ProgressKind>();
    AddGameClass<SaveConflictEvaluator>(i);
    AddGameClass<CloudConflictScreen>(i);
    AddGameClass<CloudConflictConfirm>(i);
    // The rating prompt, the facts and the screens opened at their moments.
    AddGameClass<RatePrompt>(i);
    AddGameClass<StatFacts>(i);
    i->Add<MenuLayoutKind>();
    AddGameClass<MenuLayoutVariant>(i);
    AddGameClass<FirstTimeScreen>(i);
    AddGameClass<RunCountScreen>(i);
    AddGameClass<ConfigGatedScreen>(i);
    AddGameClass<RemoteStopScreen>(i);
    AddGameClass<UpdateNoticeGate>(i);
    AddGameClass<OpenScreenButton>(i);
    AddGameClass<LayoutVariantScreen>(i);
    AddGameClass<QuitButtons>(i);
    AddGameClass<RatePromptButtons>(i);
    AddGameClass<EmptyMarker>(i);
    // The input method choice.
    AddGameClass<InputChoiceOption>(i);
    AddGameClass<InputMethodChoice>(i);
    AddGameClass<InputChoiceButton>(i);
    // The age gate's screen and what it reads its answer from.
    AddGameClass<LegalLinks>(i);
    AddGameClass<DateEntry>(i);
    AddGameClass<NumberEntry>(i);
    AddGameClass<ChoiceList>(i);
    AddGameClass<MultiChoice>(i);
    i->Add<AgeGateKind>();
    AddGameClass<YesNoPanel>(i);
    AddGameClass<BirthDatePanel>(i);
    AddGameClass<AgeNumberPanel>(i);
    AddGameClass<AgeListPanel>(i);
    AddGameClass<AgeGateScreen>(i);
}

}  // namespace Game
