#include "Game/Menus/MenusRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Menus/GatedPanelActivator.h"
#include "Game/Menus/ReferenceHolder.h"
#include "Game/Menus/SmallUiBehaviours.h"
#include "Game/Menus/GuiTextureButton.h"
#include "Game/Menus/GuiTextureButtons.h"
#include "Game/Menus/CloudReminderScreen.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/NoticeScreen.h"
#include "Game/Menus/PrizeIconCycler.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuButton.h"
#include "Game/Menus/MenuButtonSet.h"
#include "Game/Menus/MenuButtons.h"
#include "Game/Menus/TournamentPlayButton.h"
#include "Game/Menus/MenuCamera.h"
#include "Game/Menus/DebugLogPanel.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Menus/MenuContentChecks.h"
#include "Game/Menus/MenuPanelActions.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Menus/MenuPanelWidgets.h"
#include "Game/Menus/OwnedItemLabel.h"
#include "Game/Menus/PagedSelector.h"
#include "Game/Menus/PanelVisibilityFilter.h"
#include "Game/Menus/PlayButtonRouter.h"
#include "Game/Menus/MenuRunReport.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Menus/MenuCameraFocus.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/RevivePrompt.h"
#include "Game/Menus/NumberEntryPad.h"
#include "Game/Menus/OptionsPanel.h"
#include "Game/Menus/PageSequence.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Menus/PresentationServices.h"
#include "Game/Menus/Prompts/PromptClasses.h"
#include "Game/Menus/RotatingTips.h"
#include "Game/Menus/RunControlRelay.h"
#include "Game/Menus/RemoteLinkButtons.h"
#include "Game/Menus/ScreenOpeners.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Menus/RemoteConfigProbe.h"
#include "Game/Menus/SmallMenuParts.h"
#include "Game/Menus/LoadoutIcons.h"
#include "Game/Menus/ObjectLogger.h"
#include "Game/Menus/SmallPresentation.h"
#include "Game/Menus/BlinkScaler.h"
#include "Game/Menus/CentredRow.h"
#include "Game/Menus/SmallUi.h"

namespace Game {

void RegisterMenusClasses(sr::Image* i) {
    AddGameClass<PanelEntry>(i);
    i->Add<PanelNavigatorFlags>();
    AddGameClass<PanelNavigator>(i);
    AddGameClass<TipEntry>(i);
    AddGameClass<HighScoresReady>(i);
    AddGameClass<RotatingTips>(i);
    AddGameClass<FadeablePage>(i);
    AddGameClass<WidgetFadePage>(i);
    AddGameClass<PageTiming>(i);
    AddGameClass<PageSequence>(i);
    AddGameClass<PromoOffer>(i);
    i->Add<EnvironmentPhase>();
    AddGameClass<TrackZone>(i);
    AddGameClass<TrackZoneTable>(i);
    AddGameClass<HeroPace>(i);
    AddGameClass<GuiTextureButton>(i);
    AddGameClass<FlowStateButton>(i);
    AddGameClass<PlayButton>(i);
    AddGameClass<ResourceTextureLoader>(i);
    AddGameClass<GatedPanelActivator>(i);
    AddGameClass<ReferenceHolder>(i);
    i->Add<MenuScreenState>();
    AddGameClass<MenuScreenManager>(i);
    AddGameClass<MenuToggleRelay>(i);
    // What the screens ask of the offers, the store, the HUD and the cloud.
    AddGameClass<OfferScheduler>(i);
    AddGameClass<FeatureAvailability>(i);
    AddGameClass<UpdateNotice>(i);
    AddGameClass<MenuContext>(i);
    AddGameClass<RewardDraw>(i);
    AddGameClass<RewardSlots>(i);
    AddGameClass<HudSlotState>(i);
    AddGameClass<CloudAccount>(i);
    // The info pages, the notices, the prize icons and the cloud reminder.
    AddGameClass<ScreenPage>(i);
    AddGameClass<ScreenShortcuts>(i);
    AddGameClass<InfoPageScreen>(i);
    i->Add<NoticeKind>();
    AddGameClass<NoticeScreen>(i);
    AddGameClass<PrizeIconCycler>(i);
    AddGameClass<CloudReminderScreen>(i);
    AddGameClass<CloudReminderTrigger>(i);
    // Panel actions, shortcuts and the small scene components.
    AddGameClass<LinkedPanel>(i);
    AddGameClass<MenuPanelActions>(i);
    AddGameClass<OfferShortcut>(i);
    AddGameClass<SimpleScreenShortcut>(i);
    AddGameClass<FeatureShortcut>(i);
    AddGameClass<UpdateNoticeShortcut>(i);
    AddGameClass<CharacterPreviewShortcut>(i);
    AddGameClass<CharacterPreviewPanel>(i);
    AddGameClass<IndexTag>(i);
    AddGameClass<RockingRotation>(i);
    AddGameClass<HideAfterFrame>(i);
    AddGameClass<DebugLogPanel>(i);
    AddGameClass<KindObjects>(i);
    AddGameClass<KindSelectedObjects>(i);
    AddGameClass<TextListAsset>(i);
    AddGameClass<LabelFontSwapper>(i);
    AddGameClass<VersionLabel>(i);
    // The menus' actions, their buttons and the run's controls.
    AddGameClass<CameraFocusTarget>(i);
    AddGameClass<PendingLinkRecord>(i);
    AddGameClass<PanelButton>(i);
    AddGameClass<CameraTargetButton>(i);
    AddGameClass<MenuActions>(i);
    AddGameClass<DevelopmentOnly>(i);
    AddGameClass<SingletonMessageButton>(i);
    AddGameClass<ScreenManagerButton>(i);
    AddGameClass<MenuActionsButton>(i);
    AddGameClass<MenuActionsValueButton>(i);
    AddGameClass<ServiceButtonA>(i);
    AddGameClass<ServiceButtonB>(i);
    AddGameClass<DelayedTriggerButton>(i);
    AddGameClass<TournamentPlayButton>(i);
    AddGameClass<RunControlRelay>(i);
    AddGameClass<MenuRunReport>(i);
    AddGameClass<MenuCamera>(i);
    AddGameClass<MenuCameraFocus>(i);
    AddGameClass<MenuMarker>(i);
    AddGameClass<RotationWobble>(i);
    AddGameClass<PositionOffset>(i);
    AddGameClass<Spinner>(i);
    AddGameClass<FixedSpinner>(i);
    AddGameClass<ReviveOfferClock>(i);
    AddGameClass<ReviveTimeout>(i);
    AddGameClass<RevivePrompt>(i);
    // The screen fit, the sprite sheets, the loadout icons, the real-time
    // clip player and the reflecting surfaces.
    AddGameClass<TallScreenFit>(i);
    AddGameClass<SpriteSheetAnimator>(i);
    AddGameClass<LoadoutIcons>(i);
    AddGameClass<OneTimeMessage>(i);
    AddGameClass<UiTextureAssigner>(i);
    AddGameClass<UiWidgetColour>(i);
    AddGameClass<UiDelegateRelay>(i);
    AddGameClass<UiTweenGroupPlayer>(i);
    AddGameClass<ObjectLogger>(i);
    // The menu screens' small widgets.
    AddGameClass<PagedSelectorItem>(i);
    AddGameClass<PagedSelector>(i);
    AddGameClass<HideOnStart>(i);
    AddGameClass<PanelVisibilityFilter>(i);
    AddGameClass<NoOpHandlers>(i);
    AddGameClass<FlagMessageRelay>(i);
    AddGameClass<OwnedItemLabel>(i);
    AddGameClass<MissionProgressWidget>(i);
    AddGameClass<RunSummaryRecord>(i);
    AddGameClass<RunSummary>(i);
    AddGameClass<CooldownGate>(i);
    AddGameClass<StageController>(i);
    AddGameClass<RunSummaryCard>(i);
    AddGameClass<CooldownGatedObject>(i);
    AddGameClass<PlayButtonRouter>(i);
    AddFirstRunClasses(i);
    AddGameClass<OneShotButton>(i);
    AddGameClass<FrontEndButton>(i);
    AddGameClass<MenuButton>(i);
    AddGameClass<SceneMarker>(i);
    AddGameClass<OptionsPanel>(i);
    AddGameClass<NumberEntryPad>(i);
    // The small menu components: the centred row, the highlight, the blink.
    AddGameClass<CentredRow>(i);
    AddGameClass<HighlightToggle>(i);
    AddGameClass<BlinkScaler>(i);
    AddGameClass<SocialAvailability>(i);
    AddGameClass<SocialStateMirror>(i);
    AddGameClass<LoadoutValueLabel>(i);
    AddGameClass<RemoteConfigProbe>(i);
    AddGameClass<SelfDestroyer>(i);
    AddGameClass<ActiveCounterLabel>(i);
    AddGameClass<TournamentOfferCheck>(i);
    AddGameClass<OfferScreenOpener>(i);
    AddGameClass<OfferTimer>(i);
    AddGameClass<GrantedItemScreen>(i);
    AddGameClass<PlainScreenOpener>(i);
    AddGameClass<DeviceIdScreen>(i);
    AddGameClass<RemoteLinkButtons>(i);
    AddGameClass<LinkCardButtons>(i);
    AddMenuContentChecks();
}

}  // namespace Game
