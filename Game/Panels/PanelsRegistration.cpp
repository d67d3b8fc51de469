#include "Game/Panels/PanelsRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Panels/AnchorLayout.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Panels/AnimatedPanels.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Panels/ClipPanel.h"
#include "Game/Panels/FitRow.h"
#include "Game/Panels/LayoutHelpers.h"
#include "Game/Panels/Pager.h"
#include "Game/Panels/PanelAdPlacement.h"
#include "Game/Panels/PanelBlocker.h"
#include "Game/Panels/PanelContentChecks.h"
#include "Game/Panels/PanelKeyRegistry.h"
#include "Game/Panels/PanelLocator.h"
#include "Game/Panels/PanelRunReport.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Panels/PanelText.h"
#include "Game/Panels/PanelVariantSwitch.h"
#include "Game/Panels/PopBanner.h"
#include "Game/Panels/TriggerToggle.h"
#include "Game/Panels/WidgetRow.h"

namespace Game {

void RegisterPanelsClasses(sr::Image* i) {
    // Panels and their buttons.
    AddGameClass<BlockableButton>(i);
    i->Add<AnimatedPanelState>();
    i->Add<IPanelAdPlacement>();
    AddGameClass<PanelKeyRegistry>(i);
    AddGameClass<AnimatedPanel>(i);
    AddGameClass<PanelBlocker>(i);
    AddGameClass<PanelVariantSwitch>(i);
    AddGameClass<PanelLocator>(i);
    AddGameClass<ReviveOptionButton>(i);
    AddGameClass<AnimatedToggle>(i);
    AddGameClass<GoalTarget>(i);
    AddGameClass<PanelText>(i);
    AddGameClass<MenuLinks>(i);
    AddGameClass<GameOptions>(i);
    AddGameClass<MenuScreens>(i);
    AddGameClass<RunResumeRelay>(i);
    AddGameClass<PanelRunReport>(i);
    AddGameClass<PostRunFeatureSwitch>(i);
    AddGameClass<PostRunState>(i);
    AddGameClass<MissionsCard>(i);
    AddGameClass<ChallengesCard>(i);
    AddGameClass<MissionsCardPresenter>(i);
    AddGameClass<ChallengesCardPresenter>(i);
    AddGameClass<TriggerToggle>(i);
    AddGameClass<TriggerShow>(i);
    i->Add<ClipPlayback>();
    AddGameClass<ClipPanel>(i);
    AddGameClass<PopBanner>(i);
    AddGameClass<PanelData>(i);
    AddGameClass<WidgetRow>(i);
    AddGameClass<Pager>(i);
    AddGameClass<FitRow>(i);
    AddGameClass<FitRowWithTournament>(i);
    AddGameClass<PackedFitRow>(i);
    AddGameClass<OfferPopup>(i);
    AddGameClass<PurchaseResultPopup>(i);
    AddGameClass<ScreenPager>(i);
    AddGameClass<EnumScreen>(i);
    AddGameClass<AnchorLayout>(i);
    // Panels whose colliders would never be on.
    AddPanelContentChecks();
}

}  // namespace Game
