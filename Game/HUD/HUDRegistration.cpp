#include "Game/HUD/HUDRegistration.h"

#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"
#include "Game/Framework/GameStatics.h"
#include "Game/HUD/CounterTally.h"
#include "Game/HUD/GesturesHUD.h"
#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudRunReport.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/HudToggle.h"
#include "Game/HUD/InRunHud.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/HUD/InfoPanel.h"
#include "Game/HUD/InfoPanelCycler.h"
#include "Game/HUD/ChallengesPage.h"
#include "Game/HUD/MeterElement.h"
#include "Game/HUD/PickupPopups.h"
#include "Game/HUD/PickupPopupPool.h"
#include "Game/HUD/ProgressLabels.h"
#include "Game/HUD/NextRewardPanel.h"
#include "Game/HUD/ResumeCountdown.h"
#include "Game/HUD/RingFlightEffect.h"
#include "Game/HUD/RivalListSource.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/HUD/MissionCompleteBanner.h"
#include "Game/HUD/UpgradeBadges.h"
#include "Game/HUD/ChallengeNotice.h"
#include "Game/HUD/PackProgressLabel.h"
#include "Game/HUD/TimedPrompt.h"
#include "Game/HUD/UnlockPrompt.h"
#include "Game/HUD/TokenCountPrompt.h"
#include "Game/HUD/ScoreDisplay.h"
#include "Game/HUD/SplineFlight.h"
#include "Game/Progress/Mission.h"

namespace Game {

void RegisterHUDClasses(sr::Image* i) {
    AddGameClass<MeterState>(i);
    AddGameClass<TrackZones>(i);
    AddGameClass<PlatformFeature>(i);
    AddGameClass<HudToggle>(i);
    AddGameClass<DoubledRingsSign>(i);
    AddGameClass<HudElement>(i);
    AddGameClass<PassThroughHudElement>(i);
    AddGameClass<PowerupHudElement>(i);
    AddGameClass<BossHudElement>(i);
    i->Add<CounterTallyPhase>();
    AddGameClass<CounterTally>(i);
    AddGameClass<ScoreDisplay>(i);
    AddGameClass<MeterElement>(i);
    AddGameClass<MeterReadyButton>(i);
    AddGameClass<HudLabelColour>(i);
    AddGameClass<HudCameras>(i);
    AddGameClass<PickupPopup>(i);
    AddGameClass<PickupPopupPool>(i);
    AddGameClass<RivalEntry>(i);
    AddGameClass<RivalTracker>(i);
    AddGameClass<RivalListSource>(i);
    GameStatics().AddValue("RivalTracker.localUserAuthenticated", RivalTracker::localUserAuthenticated);
    AddGameClass<RingFlight>(i);
    AddGameClass<RingFlightEffect>(i);
    AddGameClass<MissionCompleteBanner>(i);
    AddGameClass<InfoPage>(i);
    AddGameClass<MissionListRow>(i);
    AddGameClass<MissionListPage>(i);
    AddGameClass<ChallengesPage>(i);
    AddGameClass<InfoPanelEntry>(i);
    AddGameClass<InfoPanelCycler>(i);
    AddGameClass<UpgradeBadges>(i);
    AddGameClass<ChallengeNotice>(i);
    AddGameClass<PackProgressLabel>(i);
    AddGameClass<TimedPrompt>(i);
    AddGameClass<UnlockPrompt>(i);
    AddGameClass<TokenCountPrompt>(i);
    AddGameClass<InRunHud>(i);
    GameStatics().AddValue("InRunHud.currentState", InRunHud::currentState);
    AddGameClass<InRunHudPanel>(i);
    AddGameClass<GesturesHUD>(i);
    AddGameClass<HudRunReport>(i);
    // The HUD's fly-through on the run director's spline shot.
    AddGameClass<SplineFlight>(i);
    AddGameClass<ResumeCountdown>(i);
    AddGameClass<CharacterNameLabel>(i);
    AddGameClass<BestScoreLabel>(i);
    AddGameClass<EventProgressBar>(i);
    AddGameClass<NextRewardPanel>(i);
}

}  // namespace Game
