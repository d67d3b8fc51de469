#include "Game/AfterRun/AfterRunClasses.h"

#include "Game/Panels/DimmableElement.h"
#include "Game/Panels/DimmableGroup.h"
#include "Game/Framework/FrameBudget.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Store/Offers/SpecialOfferManager.h"
#include "Game/Menus/DatePicker.h"
#include "Game/Menus/PickerColumn.h"
#include "Game/Menus/PickerColumns.h"
#include "Game/AfterRun/PostRunSequencer.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Store/PromoRewards.h"
#include "Game/AfterRun/ResultsRunReport.h"
#include "Game/Scene/SceneEffects.h"
#include "Game/Scene/ScreenFlash.h"
#include "Game/Scene/FloorDecorationGrid.h"
#include "Game/Menus/SmallUiBehaviours.h"
#include "Game/Menus/ToggleGroup.h"
#include "Game/AfterRun/LeaderboardBadgeSequence.h"
#include "Game/AfterRun/ProgressPanelSequence.h"
#include "Game/AfterRun/ScoreTallySequence.h"

namespace Game {

void AddAfterRunClasses(sr::Image* i) {
    // The results screen, its sequences and what they ask of the rest of the game.
    AddGameClass<StepSequence>(i);
    AddGameClass<PromptSequence>(i);
    AddGameClass<ScoreTallySequence>(i);
    AddGameClass<ProgressPanelSequence>(i);
    AddGameClass<LeaderboardBadgeSequence>(i);
    AddGameClass<FinaleSequence>(i);
    AddGameClass<ResultsFlags>(i);
    AddGameClass<PostRunSequencer>(i);
    AddGameClass<ResultsPart>(i);
    AddGameClass<ResultsTapRelay>(i);
    AddGameClass<ResultsScreenRelay>(i);
    AddGameClass<ResultsRunReport>(i);
    AddGameClass<FirstRunsMark>(i);
    AddGameClass<ResultsPrompts>(i);
    GameStatics().AddValue("ResultsPrompts.accepts", ResultsPrompts::accepts);
    AddGameClass<ProgressRecord>(i);
    AddGameClass<ProgressRecords>(i);
    AddGameClass<ResultsAnalytics>(i);
    // The special offers.
    i->Add<SpecialOffer::SpecialOfferConditions>();
    AddGameClass<SpecialOffer>(i);
    AddGameClass<SpecialOfferArt>(i);
    AddGameClass<RealMoneyPurchases>(i);
    AddGameClass<SpecialOfferManager>(i);
    // Memory release, restart and the frame budget.
    AddGameClass<GarbageCollection>(i);
    i->Add<GameRestarter::ReleaseMode>();
    AddGameClass<GameRestarter>(i);
    GameStatics().AddValue("GameRestarter.loadScene", GameRestarter::loadScene);
    AddGameClass<PeriodicCollector>(i);
    AddGameClass<FrameBudget>(i);
    GameStatics().AddValue("FrameBudget.exceeded", FrameBudget::exceeded);
    // The menus' helpers.
    AddGameClass<PromoRewards>(i);
    AddGameClass<PanelClickRouter>(i);
    AddGameClass<DimmableElement>(i);
    AddGameClass<DimmableGroup>(i);
    AddGameClass<FixedTextLabel>(i);
    AddGameClass<ValueLabel>(i);
    AddGameClass<ChildToggle>(i);
    AddGameClass<ToggleGroup>(i);
    AddGameClass<StatSwitch>(i);
    AddGameClass<MarkerComponentA>(i);
    AddGameClass<TimingComponentVariant>(i);
    AddGameClass<PickerColumn>(i);
    AddGameClass<DatePicker>(i);
    AddGameClass<ColumnNumber>(i);
    // The scene effects.
    i->Add<FloorDecorationCell>();
    AddGameClass<FloorDecorationGrid>(i);
    AddGameClass<FacingSpinner>(i);
    AddGameClass<ProximityTurner>(i);
    AddGameClass<ScreenFlash>(i);
    AddGameClass<DeviceLayerGate>(i);
    AddGameClass<ReferenceCheck>(i);
}

}  // namespace Game
