#include "Game/GameImage.h"

#include <array>
#include <map>
#include <string>

#include "Game/Cameras/AchievementTracker.h"
#include "Game/Cameras/BonusGrant.h"
#include "Game/Cameras/BundleVersions.h"
#include "Game/Cameras/PlatformAvailability.h"
#include "Game/Cameras/BoostMeter.h"
#include "Game/Cameras/BossCameraRig.h"
#include "Game/Cameras/CameraContentChecks.h"
#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraParts.h"
#include "Game/Cameras/CameraServices.h"
#include "Game/Cameras/CameraShake.h"
#include "Game/Cameras/CharacterModelLoader.h"
#include "Game/Cameras/CharacterSelection.h"
#include "Game/Cameras/EnvironmentLoader.h"
#include "Game/Cameras/GameAudioManager.h"
#include "Game/Cameras/GameCamera.h"
#include "Game/Cameras/HeroFollowCamera.h"
#include "Game/Cameras/HitChainCounter.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/MusicDirector.h"
#include "Game/Cameras/MusicPlayer.h"
#include "Game/Cameras/PreRunCamera.h"
#include "Game/Cameras/SceneSwitcher.h"
#include "Game/Cameras/SfxSequence.h"
#include "Game/Cameras/Shots.h"
#include "Game/Cameras/SetPieceCamera.h"
#include "Game/Cameras/SplineCamera.h"
#include "Game/Cameras/SplineOrbitCamera.h"
#include "Game/Cameras/SpringCameras.h"
#include "Game/Cameras/SimpleFollowCamera.h"
#include "Game/Cameras/StandardScripts/CameraControlScripts.h"
#include "Game/Cameras/StandardScripts/JoystickMovers.h"
#include "Game/Cameras/StandardScripts/MotionScripts.h"
#include "Game/Cameras/StandardScripts/RigidbodyMouseDrag.h"
#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Game/Cameras/StandardScripts/TapToMoveControl.h"
#include "Game/Character/CharacterAnimationControl.h"
#include "Game/Character/CharacterDebugDrawer.h"
#include "Game/Character/CharacterGameStateControl.h"
#include "Game/Character/CharacterInputController.h"
#include "Game/Character/CharacterMenuAnimationsControl.h"
#include "Game/Character/CharacterMotionStateMachine.h"
#include "Game/Character/CharacterMotionStates.h"
#include "Game/Character/CharacterParticles.h"
#include "Game/Character/CharacterServices.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/CharacterSpringGesturePfxController.h"
#include "Game/Character/EffectRegistry.h"
#include "Game/Character/HeroRunReport.h"
#include "Game/Character/PickupCollector.h"
#include "Game/Character/PickupStates.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Character/PlayerStats.h"
#include "Game/Character/RingGroups.h"
#include "Game/Character/RingRenderer.h"
#include "Game/Character/RingScatter.h"
#include "Game/Character/RingTagWatcher.h"
#include "Game/Character/RunCounterLabel.h"
#include "Game/Character/RunScoreReport.h"
#include "Game/Character/RunStats.h"
#include "Game/Character/SessionState.h"
#include "Game/Character/StatIds.h"
#include "Game/Character/TimedPowerupStates.h"
#include "Game/Enemies/BossAnimator.h"
#include "Game/Enemies/BossAudio.h"
#include "Game/Enemies/BossEncounter.h"
#include "Game/Enemies/MissionPanel.h"
#include "Game/Enemies/Missions.h"
#include "Game/Enemies/ItemRetirementSwitch.h"
#include "Game/Enemies/UpgradeGrant.h"
#include "Game/Enemies/FontPrewarmer.h"
#include "Game/Enemies/GatedPanelActivator.h"
#include "Game/Enemies/GuiTextureButtons.h"
#include "Game/Enemies/LoadoutItemsHint.h"
#include "Game/Enemies/BossShots.h"
#include "Game/Enemies/CurrencyPickup.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyContentChecks.h"
#include "Game/Enemies/EnemyDestruction.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/EnemyRunReport.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/LoadoutDisplays.h"
#include "Game/Enemies/PowerupCapsule.h"
#include "Game/Enemies/PowerupGenerator.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/TutorialBossController.h"
#include "Game/Enemies/TutorialPromptPanel.h"
#include "Game/Enemies/TutorialPrompts.h"
#include "Game/Enemies/TutorialSequencer.h"
#include "Game/Framework/AfterRunClasses.h"
#include "Game/Framework/AnimatedPanel.h"
#include "Game/Framework/BlockableButton.h"
#include "Game/Framework/BootProbes.h"
#include "Game/Framework/CloudSaveSync.h"
#include "Game/Framework/ConfigParser.h"
#include "Game/Framework/Containers/FloatKeyTree.h"
#include "Game/Framework/Containers/Shuffle.h"
#include "Game/Framework/Containers/SortedDictionaryWrapper.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameBootstrap.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Framework/Hud/CounterTally.h"
#include "Game/Framework/Hud/GesturesHUD.h"
#include "Game/Framework/Hud/HudElement.h"
#include "Game/Framework/Hud/HudRunReport.h"
#include "Game/Framework/Hud/HudServices.h"
#include "Game/Framework/Hud/HudToggle.h"
#include "Game/Framework/Hud/InRunHud.h"
#include "Game/Framework/Hud/InRunHudPanel.h"
#include "Game/Framework/Hud/InfoPanel.h"
#include "Game/Framework/Hud/MeterElement.h"
#include "Game/Framework/Hud/PickupPopups.h"
#include "Game/Framework/Hud/RingFlightEffect.h"
#include "Game/Framework/Hud/RivalTracker.h"
#include "Game/Framework/Hud/RunElements.h"
#include "Game/Framework/Hud/ScoreDisplay.h"
#include "Game/Framework/Hud/SplineFlight.h"
#include "Game/Framework/ImageProbes.h"
#include "Game/Framework/KitContentChecks.h"
#include "Game/Framework/ContentPacks/ContentPackImage.h"
#include "Game/Framework/LoadedBundleRegistry.h"
#include "Game/Framework/PanelAdPlacement.h"
#include "Game/Framework/PanelBlocker.h"
#include "Game/Framework/PanelContentChecks.h"
#include "Game/Framework/PanelKeyRegistry.h"
#include "Game/Framework/PanelLocator.h"
#include "Game/Framework/PanelVariantSwitch.h"
#include "Game/Framework/PersistentRoot.h"
#include "Game/Framework/RevivePurchase.h"
#include "Game/Framework/SaveData.h"
#include "Game/Framework/SaveDataSection.h"
#include "Game/Framework/SceneAnchors.h"
#include "Game/Framework/Singleton.h"
#include "Game/Framework/StartupContentChecks.h"
#include "Game/Framework/StartupLoader.h"
#include "Game/Framework/StartupServices.h"
#include "Game/Framework/Trails/TrailGrid.h"
#include "Game/Framework/Trails/TrailPlanner.h"
#include "Game/Framework/Trails/TrailServices.h"
#include "Game/Gestures/Json/JsonRecord.h"
#include "Game/Gestures/Json/JsonText.h"
#include "Game/Gestures/Library/DirectionSegments.h"
#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/Library/GestureMessageLogger.h"
#include "Game/Gestures/Library/GestureRecognizer.h"
#include "Game/Gestures/Library/GestureTypes.h"
#include "Game/Gestures/Library/InputGestureManagers.h"
#include "Game/Gestures/Library/LineGesture.h"
#include "Game/Gestures/Library/ManipulationGestures.h"
#include "Game/Gestures/Library/ShapeElements.h"
#include "Game/Gestures/Library/ShapeLibrary.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "Game/Gestures/Library/TapGestures.h"
#include "Game/Gestures/PointerSource.h"
#include "Game/Gestures/TouchSwipeTracker.h"
#include "Game/HUD/DeviceUtilities.h"
#include "Game/HUD/HighScoreList.h"
#include "Game/HUD/InteractionBlocker.h"
#include "Game/HUD/LanguageInfo.h"
#include "Game/HUD/LightingController.h"
#include "Game/HUD/LocalizedClipSet.h"
#include "Game/HUD/LocalizedLabel.h"
#include "Game/HUD/LocalizedStringTable.h"
#include "Game/HUD/Map/MapButtonLock.h"
#include "Game/HUD/Map/MapClasses.h"
#include "Game/HUD/Map/MapDragController.h"
#include "Game/HUD/Map/MapMovers.h"
#include "Game/HUD/Map/NotificationBanner.h"
#include "Game/HUD/Map/WebRewardButtons.h"
#include "Game/HUD/NumberFormatter.h"
#include "Game/HUD/OfferPromptRule.h"
#include "Game/HUD/PageSequence.h"
#include "Game/HUD/Panels/AnimatedPanels.h"
#include "Game/HUD/Panels/BoostLoadoutPanel.h"
#include "Game/HUD/Panels/LayoutHelpers.h"
#include "Game/HUD/Panels/MenuButtonSet.h"
#include "Game/HUD/Panels/NumberEntryPad.h"
#include "Game/HUD/Panels/OptionsPanel.h"
#include "Game/HUD/Panels/PanelRunReport.h"
#include "Game/HUD/Panels/PanelServices.h"
#include "Game/HUD/Panels/PanelText.h"
#include "Game/HUD/Panels/PostRunPanelLayout.h"
#include "Game/HUD/Panels/PostRunResults.h"
#include "Game/HUD/Panels/PreviewCyclers.h"
#include "Game/HUD/Panels/ProgressLabels.h"
#include "Game/HUD/Panels/ResumeCountdown.h"
#include "Game/HUD/Panels/ReviveOfferPanel.h"
#include "Game/HUD/Panels/ReviveTokenPrompt.h"
#include "Game/HUD/Panels/RunFlowActions.h"
#include "Game/HUD/Panels/TriggerToggle.h"
#include "Game/HUD/Panels/TutorialReadout.h"
#include "Game/HUD/PresentationServices.h"
#include "Game/HUD/RotatingTips.h"
#include "Game/HUD/TextContentChecks.h"
#include "Game/HUD/TextsRunReport.h"
#include "Game/HUD/UnlocalizedLabelHighlighter.h"
#include "Game/HUD/XmlStringTable.h"
#include "Game/Menus/ButtonSound.h"
#include "Game/Menus/CloudAccountReminder.h"
#include "Game/Menus/DownloadPopups.h"
#include "Game/Menus/EventProgressScreens.h"
#include "Game/Menus/ItemGrantedScreens.h"
#include "Game/Menus/ItemsReceivedScreen.h"
#include "Game/Menus/InfoScreens.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuButtons.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Menus/MenuPanelActions.h"
#include "Game/Menus/MenuRunReport.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Menus/LeaderboardListPanel.h"
#include "Game/Menus/MenuPanelWidgets.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Framework/ContentPacks/BundleCharacterRecords.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/PlayKindDisplays.h"
#include "Game/Menus/SmallPresentation.h"
#include "Game/Menus/MenuRows.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Menus/PictureDownloader.h"
#include "Game/Menus/PrizeChoiceOffer.h"
#include "Game/Menus/PrizeChoiceScreen.h"
#include "Game/Menus/PopupClasses.h"
#include "Game/Menus/PromptClasses.h"
#include "Game/Menus/Offers/PrizeWheel.h"
#include "Game/Menus/ScreenOpeners.h"
#include "Game/Menus/Offers/LinkPrompts.h"
#include "Game/Menus/Offers/PromoCards.h"
#include "Game/Menus/Offers/ConfigRewardPreview.h"
#include "Game/Menus/Offers/WheelPrizeTable.h"
#include "Game/Menus/Offers/WheelSpinTimer.h"
#include "Game/Menus/Offers/WheelStats.h"
#include "Game/Scene/SceneClasses.h"
#include "Game/Services/OfferClasses.h"
#include "Game/Menus/RewardContentChecks.h"
#include "Game/Menus/RewardNotices.h"
#include "Game/Menus/RewardRunReport.h"
#include "Game/Menus/RewardServices.h"
#include "Game/Menus/RewardsGrantedScreen.h"
#include "Game/Menus/RunControlRelay.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Menus/SmallMenuParts.h"
#include "Game/Menus/SpecialOfferScreen.h"
#include "Game/Menus/StoreOfferPrompt.h"
#include "Game/Menus/TournamentSchedule.h"
#include "Game/Menus/UpgradeTexts.h"
#include "Game/Services/AdPlacements.h"
#include "Game/Utilities/Ads/AdOverlayNotifier.h"
#include "Game/Utilities/Ads/InterstitialTrigger.h"
#include "Game/Utilities/Ads/NativeAdManager.h"
#include "Game/Utilities/Ads/VideoAdProvider.h"
#include "Game/Services/AgeGate.h"
#include "Game/Services/OfferRestrictionToggle.h"
#include "Game/Services/CloudManager.h"
#include "Game/Services/CloudSave.h"
#include "Game/Services/AnalyticsEvents.h"
#include "Game/Services/AnalyticsHelpers.h"
#include "Game/Services/AnalyticsManager.h"
#include "Game/Services/AnalyticsRunReport.h"
#include "Game/Services/AnalyticsSources.h"
#include "Game/Services/BundleCache.h"
#include "Game/Services/BundleSettings.h"
#include "Game/Services/CertificateTrust.h"
#include "Game/Services/FlagComponents.h"
#include "Game/Services/FriendRankingList.h"
#include "Game/Services/InterstitialTriggers.h"
#include "Game/Services/LocalNotificationQueue.h"
#include "Game/Services/NativeAds.h"
#include "Game/Services/NativeAnalytics.h"
#include "Game/Services/PluginReplyReceiver.h"
#include "Game/Services/SocialBridge.h"
#include "Game/Services/SocialFriendProfile.h"
#include "Game/Store/Characters/CharacterScreen.h"
#include "Game/Store/Characters/CharacterScreenContentChecks.h"
#include "Game/Store/Characters/CharacterScreenServices.h"
#include "Game/Store/Characters/CharacterUnlocks.h"
#include "Game/Store/Conditions/ConditionalObject.h"
#include "Game/Store/Daily/DailyChallengePanel.h"
#include "Game/Store/Daily/DailyChallengeToken.h"
#include "Game/Store/Daily/DailyChallenges.h"
#include "Game/Store/Daily/DailyContentChecks.h"
#include "Game/Store/Daily/DailyLoginRewards.h"
#include "Game/Store/Daily/DailyLoginRewardsScreen.h"
#include "Game/Store/Daily/DailyRewardTable.h"
#include "Game/Store/Daily/DailyRunReport.h"
#include "Game/Store/Daily/DailyServices.h"
#include "Game/Store/Daily/GameClock.h"
#include "Game/Store/Developer/DeveloperLog.h"
#include "Game/Store/Developer/DeveloperOverlays.h"
#include "Game/Store/Environment/EnvironmentPhaseManager.h"
#include "Game/Store/Environment/EnvironmentRunReport.h"
#include "Game/Store/Environment/PhaseVisuals.h"
#include "Game/Store/Misc/AnchorLayout.h"
#include "Game/Store/Misc/CrossPromoPanel.h"
#include "Game/Store/Misc/LaunchLink.h"
#include "Game/Store/Misc/SaveDataComparer.h"
#include "Game/Store/Misc/SceneSetup.h"
#include "Game/Store/Misc/SmallUi.h"
#include "Game/Store/Environment/EnvironmentContentChecks.h"
#include "Game/Store/Settings/SettingsVersionNotice.h"
#include "Game/Store/Misc/MenuComponents.h"
#include "Game/Store/Misc/SocialRunReport.h"
#include "Game/Store/Misc/StoreRunReport.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/PurchaseRunReport.h"
#include "Game/Store/Recording/VideoRecordingController.h"
#include "Game/Store/Settings/DeviceSettings.h"
#include "Game/Store/Settings/FeatureRestrictions.h"
#include "Game/Store/Settings/TimeScaleControl.h"
#include "Game/Store/Social/GameCenterAchievements.h"
#include "Game/Store/Social/LeaderboardLoader.h"
#include "Game/Store/Social/LeaderboardScores.h"
#include "Game/Store/Social/LocalTopScores.h"
#include "Game/Store/Social/SocialButtons.h"
#include "Game/Store/Social/SocialHub.h"
#include "Game/Store/Social/SocialLocalUser.h"
#include "Game/Store/Social/SocialServices.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreBadges.h"
#include "Game/Store/StoreContentChecks.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemButton.h"
#include "Game/Store/StoreItemList.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreItemView.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Store/StoreServices.h"
#include "Game/Store/StoreSwitches.h"
#include "Game/Store/StoreTabs.h"
#include "Game/Store/Tournaments/TournamentManager.h"
#include "Game/Store/Tournaments/TournamentServices.h"
#include "Game/Store/Tournaments/TournamentWidgets.h"
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/MotionProfile.h"
#include "Game/Track/Obstacles.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/SceneryBatcher.h"
#include "Game/Track/SpawnableGenerator.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineBouncer.h"
#include "Game/Track/SplineFinder.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateInstance.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackCatalogue.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackContentChecks.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackGeometry.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackPieceDecoration.h"
#include "Game/Track/TrackPieceSelector.h"
#include "Game/Track/TrackRunReport.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Game/Track/TrackWorkQueue.h"
#include "Game/Track/TutorialRecords.h"
#include "Game/Track/VelocityProbe.h"
#include "Game/Utilities/FeatureSwitches.h"
#include "Game/Utilities/GameSettings.h"
#include "Game/Utilities/GameSettingsServices.h"
#include "Game/Utilities/GifAspectFitter.h"
#include "Game/Utilities/GifLoadPanel.h"
#include "Game/Utilities/GifPlayer.h"
#include "Game/Utilities/JsonReader.h"
#include "Game/Utilities/PlanarReflection.h"
#include "Game/Utilities/UnscaledClipPlayer.h"
#include "Game/Utilities/MarkerFramedCamera.h"
#include "Game/Utilities/PathSpline.h"
#include "Game/Utilities/PixelWidthOrthoCamera.h"
#include "Game/Utilities/PlayTime.h"
#include "Game/Utilities/ProviderHub.h"
#include "Game/Utilities/RelativePose.h"
#include "Game/Utilities/SceneComponents.h"
#include "Game/Utilities/ScrollComponents.h"
#include "Game/Utilities/SessionInfo.h"
#include "Game/Utilities/SettingsInfoLabel.h"
#include "Game/Utilities/TextureTools.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Utilities/UrlOpener.h"
#include "Game/Utilities/UtilityServices.h"
#include "Game/Utilities/UtilityWrappers.h"
#include "Game/Utilities/Tween/TweenEngine.h"
#include "Game/Utilities/Tween/TweenGizmos.h"
#include "Game/Utilities/Tween/TweenPath.h"
#include "Game/Utilities/Tween/TweenPreset.h"
#include "Game/Utilities/TweenArgumentTable.h"
#include "Game/Utilities/TweenEngineHooks.h"
#include "Game/Utilities/TweenTypes.h"
#include "Game/Utilities/WebRequest.h"

// The springs, their flights, the obstacles and the loadout.
#include "Game/Character/CameraFacingMarkers.h"
#include "Game/Character/SpringFlightStates.h"
#include "Game/Character/SpringLaunchStates.h"
#include "Game/Character/TargetLungeStates.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringServices.h"
// The download panel and the texture swaps.
#include "Game/Cameras/DownloadProgressPanel.h"
#include "Game/Cameras/TextureSwaps.h"
#include "Game/Cameras/HdUiSwap.h"

namespace Game {

namespace {

// The gameplay templates: their records, database, parameters, generator
// and instances.
void AddGameplayTemplateClasses(sr::Image* i) {
    i->Add<TrackObjectKind>();
    i->Add<CellSlot>();
    i->Add<TemplateTag>();
    i->Add<TemplateAsk>();
    AddGameClass<TemplateElement>(i);
    AddGameClass<TemplateCell>(i);
    AddGameClass<TemplateRow>(i);
    AddGameClass<GameplayTemplate>(i);
    AddGameClass<TemplateDatabase>(i);
    AddDataBuildHook<TemplateDatabase>(&TemplateDatabase::PrepareForBuild);
    AddGameClass<TemplateCountOverride>(i);
    AddGameClass<TemplateParameters>(i);
    AddGameClass<TemplateGenerator>(i);
    AddGameClass<TemplateInstance>(i);
    AddGameClass<TrailMark>(i);
    GameStatics().AddValue("TemplateGenerator.speedSource", TemplateGenerator::speedSource);
    AddGameClass<TutorialGate>(i);
    AddGameClass<TutorialStage>(i);
}

// The track's generation: its triggers, the piece selector, the generator
// and what it asks of the hero and the tutorial.
void AddTrackGenerationClasses(sr::Image* i) {
    i->Add<TrackSide>();
    i->Add<TrackTriggerKind>();
    AddGameClass<TrackTrigger>(i);
    AddGameClass<ObjectTrigger>(i);
    AddGameClass<TrackTriggerList>(i);
    i->Add<TrackSlotType>();
    AddGameClass<SelectorContext>(i);
    AddGameClass<TrackPieceSelector>(i);
    AddGameClass<TrackComponentBase>(i);
    AddGameClass<TrackRebuildRequest>(i);
    AddGameClass<TrackSectionSettings>(i);
    AddGameClass<TrackGenerator>(i);
    AddGameClass<TrackTemplateInstance>(i);
    AddGameClass<TrackTemplates>(i);
    AddGameClass<RunnerTracking>(i);
    AddGameClass<ZoneResources>(i);
    AddGameClass<DeviceAndRewards>(i);
    AddGameClass<TrackCameraRig>(i);
    AddGameClass<SceneryBatcher>(i);
    AddGameClass<PromotionTag>(i);
    AddGameClass<SpawnableObject>(i);
    AddGameClass<ContactSpawnable>(i);
    AddGameClass<CountedHazard>(i);
    AddGameClass<HazardBlock>(i);
    i->Add<TemplateSpawnable::PlacementFlags>();
    AddGameClass<TemplateSpawnable>(i);
    AddGameClass<Wall>(i);
    AddGameClass<WallResolver>(i);
    AddGameClass<TrackObjectMarker>(i);
    AddGameClass<SpawnableGenerator>(i);
    AddGameClass<PoolSpawnableGenerator>(i);
    AddGameClass<ThemedSpawnableGenerator>(i);
    GameStatics().AddValue("RunnerTracking.source", RunnerTracking::source);
    GameStatics().AddValue("TrackTemplates.source", TrackTemplates::source);
    GameStatics().AddValue("TrackCameraRig.source", TrackCameraRig::source);
    AddGameplayTemplateClasses(i);
}

// The track: splines and their trackers, pieces, the catalogue, its loading
// and theme states, and what the track asks of the rest of the game.
void AddTrackClasses(sr::Image* i) {
    AddGameClass<SplineLocation>(i);
    AddGameClass<SplineSearchCursor>(i);
    AddGameClass<SegmentPoints>(i);
    AddGameClass<SplineNode>(i);
    AddGameClass<Spline>(i);
    AddDataBuildHook<Spline>(&Spline::PrepareForBuild);
    i->Add<SplineEndMode>();
    AddGameClass<SplineTrackerState>(i);
    AddGameClass<SplineTracker>(i);
    AddGameClass<SplineMatch>(i);
    AddGameClass<SplineFinder>(i);
    AddGameClass<SplineBouncer>(i);
    AddGameClass<CoroutineGroup>(i);
    AddGameClass<AnchoredPose>(i);
    AddGameClass<TrackAnchor>(i);
    AddGameClass<CameraMarkerPair>(i);
    AddGameClass<LanePointSet>(i);
    AddGameClass<TrackPiece>(i);
    AddGameClass<TrackPieceDecoration>(i);
    i->Add<TrackPieceKind>();
    i->Add<TrackPieceSlope>();
    AddGameClass<TrackTheme>(i);
    AddGameClass<TrackPieceDefinition>(i);
    AddGameClass<TrackPieceVariant>(i);
    AddGameClass<LoadedTrackPiece>(i);
    AddGameClass<TrackDatabase>(i);
    AddGameClass<TrackGenerationParameters>(i);
    i->Add<TrackThemeState>();
    AddGameClass<TrackThemeStates>(i);
    AddGameClass<TrackWorkQueue>(i);
    AddGameClass<TrackTarget>(i);
    AddGameClass<Track>(i);
    AddGameClass<RunObjectRegistry>(i);
    AddGameClass<RunObjectEnumerator>(i);
    AddGameClass<MotionProfile>(i);
    AddGameClass<CurveProfile>(i);
    AddGameClass<ArcProfile>(i);
    AddGameClass<ScaledProfile>(i);
    AddGameClass<VelocityProbe>(i);
    AddGameClass<TrackRunReport>(i);
    AddGameClass<SplineCameraLink>(i);
    GameStatics().AddValue("SplineCameraLink.receiver", SplineCameraLink::receiver);
    AddTrackContentChecks();
    AddTrackGenerationClasses(i);
}

// The start-up: the scene names and what the start-up components ask of the
// rest of the game, the components, the scene anchors and their markers, and
// what the content carries for its boot.
void AddStartupClasses(sr::Image* i) {
    i->Add<SceneId>();
    AddGameClass<SceneNames>(i);
    AddGameClass<NotificationHost>(i);
    AddGameClass<AttributionTracking>(i);
    i->Add<GameBootstrap::BootKind>();
    AddGameClass<GameBootstrap>(i);
    GameStatics().AddValue("GameBootstrap.loadScene", GameBootstrap::loadScene);
    GameStatics().AddValue("GameBootstrap.requestState", GameBootstrap::requestState);
    i->Add<StartupProgress>();
    AddGameClass<StartupLoader>(i);
    GameStatics().AddValue("StartupLoader.loadScene", StartupLoader::loadScene);
    GameStatics().AddValue("StartupLoader.requestState", StartupLoader::requestState);
    AddGameClass<MarkerComponentB>(i);
    AddGameClass<MarkerComponentC>(i);
    AddGameClass<MarkerComponentD>(i);
    AddGameClass<MarkerComponentE>(i);
    AddGameClass<SceneAnchors>(i);
    AddGameClass<FlowRunReport>(i);
}

// The gesture library's classes, and the build check of its components.
void AddGestureLibrary(sr::Image* i) {
    i->Add<SwipeDirection>();
    i->Add<MoveState>();
    i->Add<PinchAxis>();
    AddGameClass<Finger>(i);
    AddGameClass<TouchFinger>(i);
    AddGameClass<MouseFinger>(i);
    AddGameClass<SwipeSegment>(i);
    AddGameClass<FingerSegmentList>(i);
    AddGameClass<GestureInput>(i);
    AddGameClass<GestureManager>(i);
    AddGameClass<TouchGestureManager>(i);
    AddGameClass<MouseGestureManager>(i);
    i->Add<GestureRecognizer::FingerCount>();
    i->Add<GestureRecognizer::HitArea>();
    AddGameClass<GestureRecognizer>(i);
    AddGameClass<FingerGesture>(i);
    AddGameClass<TapGesture>(i);
    AddGameClass<LongPressGesture>(i);
    AddGameClass<TouchGesture>(i);
    AddGameClass<PassiveGesture>(i);
    AddGameClass<SwipeGesture>(i);
    AddGameClass<SliceGesture>(i);
    i->Add<DragGesture::Mode>();
    i->Add<DragGesture::AxisLock>();
    AddGameClass<DragGesture>(i);
    i->Add<PinchGesture::Filter>();
    AddGameClass<PinchGesture>(i);
    i->Add<RotationGesture::Axis>();
    AddGameClass<RotationGesture>(i);
    i->Add<ShapeCode>();
    i->Add<SegmentLengthRule>();
    i->Add<RelationPoint>();
    AddGameClass<SegmentRule>(i);
    AddGameClass<StrokeRelation>(i);
    AddGameClass<ShapeElement>(i);
    AddGameClass<ShapeStroke>(i);
    AddGameClass<ShapePattern>(i);
    AddGameClass<ShapeDefinition>(i);
    AddGameClass<ShapeLibrary>(i);
    AddGameClass<LineGesture>(i);
    AddGameClass<GestureMessageLogger>(i);
    AddGameClass<DirectionSegment3D>(i);
    AddGameClass<DirectionSegmentPath>(i);
    AddGameClass<DirectionSegmentHolder>(i);
    // A gesture's message targets hold no empty entry among several.
    GetDataBuildHooks().AddCheck("gesture message targets", [](const std::vector<BuiltObjectView>& objects,
                                                               std::vector<DataBuildFault>& faults) {
        for (const BuiltObjectView& built : objects) {
            auto* gesture = dynamic_cast<GestureRecognizer*>(built.object.get());
            if (gesture == nullptr || gesture->messageTargets == nullptr) continue;
            const int32_t count = gesture->messageTargets->Length();
            for (int32_t t = 0; count > 1 && t < count; ++t)
                if ((*gesture->messageTargets)[t].get() == nullptr)
                    faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                    "a gesture's message targets hold an empty entry"});
        }
    });
}

// The hero: its access point, components and motion states, and what they
// ask of the hero's other components.
void AddCharacterClasses(sr::Image* i) {
    AddGameClass<CharacterAirborneParticles>(i);
    AddGameClass<CharacterAnimationControl>(i);
    AddGameClass<CharacterAudioControl>(i);
    AddGameClass<CharacterDebugDrawer>(i);
    AddGameClass<CharacterEffects>(i);
    AddGameClass<CharacterGameStateControl>(i);
    AddGameClass<CharacterHandling>(i);
    AddGameClass<CharacterInputController>(i);
    AddGameClass<CharacterMenuAnimationsControl>(i);
    AddGameClass<CharacterMotion>(i);
    AddGameClass<CharacterMotionContext>(i);
    AddGameClass<CharacterMotionState>(i);
    AddGameClass<CharacterMotionStateMachine>(i);
    AddGameClass<CharacterParticles>(i);
    AddGameClass<CharacterPathController>(i);
    AddGameClass<CharacterInfo>(i);
    AddGameClass<CharacterSelection>(i);
    AddGameClass<CharacterSplineTracker>(i);
    AddGameClass<CharacterSpringGesturePfxController>(i);
    AddGameClass<CharacterStateFlag>(i);
    AddGameClass<ClipSet>(i);
    AddGameClass<CollisionRelay>(i);
    AddGameClass<CrashState>(i);
    AddGameClass<DropState>(i);
    AddGameClass<FollowEffect>(i);
    AddGameClass<ForcedRollState>(i);
    AddGameClass<HeroRunReport>(i);
    AddGameClass<JumpState>(i);
    AddGameClass<KinematicScatterBody>(i);
    AddGameClass<LaneChangeState>(i);
    AddGameClass<MagnetState>(i);
    AddGameClass<MarkerEventState>(i);
    AddGameClass<MarkerIndicator>(i);
    AddGameClass<MotionStateUtil>(i);
    AddGameClass<MotionStates>(i);
    AddGameClass<PadBoostState>(i);
    AddGameClass<PendingRingCounter>(i);
    AddGameClass<ParticlePlayer>(i);
    AddGameClass<ParticleSpinner>(i);
    AddGameClass<PickupCollector>(i);
    AddGameClass<PlayerCharacter>(i);
    AddGameClass<PowerupStates>(i);
    AddGameClass<RewindState>(i);
    AddGameClass<RigidbodyScatterBody>(i);
    AddGameClass<Ring>(i);
    AddGameClass<RingGroup>(i);
    AddGameClass<RingGroupManager>(i);
    AddGameClass<RingHandle>(i);
    AddGameClass<RingRateTracker>(i);
    AddGameClass<RingRenderer>(i);
    AddGameClass<RingScatterManager>(i);
    AddGameClass<RingTagWatcher>(i);
    AddGameClass<RingTrackEntry>(i);
    AddGameClass<RollState>(i);
    AddGameClass<RollTiming>(i);
    AddGameClass<RunCounter>(i);
    AddGameClass<RunCounterLabel>(i);
    AddGameClass<RunScoreReport>(i);
    AddGameClass<RunStats>(i);
    AddGameClass<RunState>(i);
    AddGameClass<ZoneRunState>(i);
    AddGameClass<ZoneEffect>(i);
    AddGameClass<ScatterBody>(i);
    AddGameClass<ScatterGroup>(i);
    AddGameClass<ScriptedSequence>(i);
    AddGameClass<ScriptedStep>(i);
    AddGameClass<SequenceProfile>(i);
    i->Add<ScoreKind>();
    AddGameClass<ShieldState>(i);
    AddGameClass<SideBumpState>(i);
    AddGameClass<SplineEndCheck>(i);
    AddGameClass<SwipeLaneChangeState>(i);
    i->Add<SwipeSide>();
    AddGameClass<TimedEffectIndicator>(i);
    AddGameClass<TimedEffectState>(i);
    AddGameClass<TimedUpgradeState>(i);
    AddGameClass<TimedUpgradeStateA>(i);
    AddGameClass<TimedUpgradeStateB>(i);
    AddGameClass<TrackLanePath>(i);
    AddGameClass<TrackProgress>(i);
    AddGameClass<TrackingSample>(i);
    AddGameClass<TumbleState>(i);
    AddGameClass<VariantSet>(i);
    // A handling's sequence leaves time for its tail: the lead fraction stays below 1.
    GetDataBuildHooks().AddCheck("handling sequence lead", [](const std::vector<BuiltObjectView>& objects,
                                                             std::vector<DataBuildFault>& faults) {
        for (const BuiltObjectView& built : objects)
            if (auto* handling = dynamic_cast<CharacterHandling*>(built.object.get());
                handling != nullptr && !handling->get_IsValid())
                faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                "a handling's sequenceLeadFraction must stay below 1"});
    });
    // A scene with the hero holds one of each timed power: their readers ask
    // the one instance.
    GetDataBuildHooks().AddCheck("hero timed powers", [](const std::vector<BuiltObjectView>& objects,
                                                        std::vector<DataBuildFault>& faults) {
        std::map<std::string, const BuiltObjectView*> heroes;
        std::map<std::string, std::array<int, 4>> counts;
        for (const BuiltObjectView& built : objects) {
            OrvanEngine::Object* object = built.object.get();
            if (dynamic_cast<CharacterSplineTracker*>(object) != nullptr) heroes.emplace(built.file, &built);
            std::array<int, 4>& count = counts[built.file];
            count[0] += dynamic_cast<MarkerEventState*>(object) != nullptr;
            count[1] += dynamic_cast<TimedEffectState*>(object) != nullptr;
            count[2] += dynamic_cast<TimedUpgradeStateA*>(object) != nullptr;
            count[3] += dynamic_cast<TimedUpgradeStateB*>(object) != nullptr;
        }
        constexpr const char* kNames[] = {"MarkerEventState", "TimedEffectState", "TimedUpgradeStateA",
                                          "TimedUpgradeStateB"};
        for (const auto& [file, hero] : heroes)
            for (size_t k = 0; k < 4; ++k)
                if (counts[file][k] != 1)
                    faults.push_back(DataBuildFault{file, hero->name, hero->line,
                                                    "the hero's scene holds " + std::to_string(counts[file][k]) + " " +
                                                        kNames[k] + ", not one"});
    });
}

// The game's services: the player's statistics, effects, music, zones and
// hit chains, and the hero's classes.
void AddGameServiceClasses(sr::Image* i) {
    i->Add<IntStat>();
    i->Add<LongStat>();
    i->Add<FloatStat>();
    i->Add<DateStat>();
    AddGameClass<StatData>(i);
    AddGameClass<PlayerStats>(i);
    AddGameClass<PooledSfxState>(i);
    AddGameClass<GameAudioManager>(i);
    AddGameClass<SfxSequence>(i);
    AddGameClass<SingleSfxPlayer>(i);
    AddGameClass<MusicPlayer>(i);
    AddGameClass<MusicDirector>(i);
    AddGameClass<SceneSwitcher>(i);
    AddGameClass<HitChainCounter>(i);
    // The character's model and the environment's scenes.
    AddGameClass<CharacterDownload>(i);
    AddGameClass<CharacterModelLoader>(i);
    AddGameClass<EnvironmentLoader>(i);
    // The track's difficulty.
    AddGameClass<AnalyticsUserAttributes>(i);
    AddGameClass<Difficulty>(i);
    // The enemies, their contact responses and the pickups' shells.
    i->Add<HitResponseKind>();
    AddGameClass<HitResponse>(i);
    AddGameClass<EnemyHitResponse>(i);
    AddGameClass<Enemy>(i);
    AddGameClass<LeapingEnemy>(i);
    AddGameClass<EnemyBeatClock>(i);
    AddGameClass<LaneSteppingEnemy>(i);
    AddGameClass<SteppingEnemy>(i);
    AddGameClass<SpikedEnemy>(i);
    AddGameClass<EnemyGenerator>(i);
    AddGameClass<EnemyDatabase>(i);
    AddGameClass<DriftRecord>(i);
    AddGameClass<EnemyDestructionEffects>(i);
    AddGameClass<EnemyDebrisBurst>(i);
    AddGameClass<GenericSfxController>(i);
    AddGameClass<SpikesSfxController>(i);
    AddGameClass<EnemyRunReport>(i);
    AddGameClass<TutorialRunReport>(i);
    AddGameClass<BossMotionTarget>(i);
    AddGameClass<BossMotion>(i);
    AddGameClass<BossVisuals>(i);
    i->Add<BossAnimation>();
    AddGameClass<BossAnimator>(i);
    AddGameClass<BossAimingAttack>(i);
    AddGameClass<BossShotHitResponse>(i);
    AddGameClass<BossProjectile>(i);
    AddGameClass<Reticule>(i);
    AddGameClass<BossDropMarker>(i);
    AddGameClass<LocalizedClipSet>(i);
    AddGameClass<BundleSettings>(i);
    i->Add<BossVariant>();
    AddGameClass<BossAudio>(i);
    AddGameClass<BossEntrance>(i);
    AddGameClass<BossExit>(i);
    AddGameClass<BossTargetBarrage>(i);
    AddGameClass<GestureDrill>(i);
    AddGameClass<TutorialBossController>(i);
    AddGameClass<AnimationRewinder>(i);
    AddGameClass<GesturePrompt>(i);
    AddGameClass<TutorialHudPanel>(i);
    AddGameClass<TutorialHud>(i);
    AddGameClass<StepPromptLabel>(i);
    AddGameClass<BossEncounterDirector>(i);
    i->Add<StepKind>();
    AddGameClass<AttackBeat>(i);
    AddGameClass<DrillItem>(i);
    AddGameClass<SequenceStep>(i);
    AddGameClass<TutorialSequencer>(i);
    AddEnemyContentChecks();
    i->Add<PowerupItemKind>();
    AddGameClass<PowerupItem>(i);
    AddGameClass<PowerupCapsule>(i);
    AddGameClass<PowerupSpawner>(i);
    AddGameClass<EquippedLoadout>(i);
    AddGameClass<LoadoutCapsuleDisplay>(i);
    AddGameClass<LoadoutSlotsPanel>(i);
    AddGameClass<CurrencyPickup>(i);
    AddGameClass<CurrencyPickupConfig>(i);
    AddGameClass<CurrencyPickupSchedule>(i);
    AddGameClass<PickupClock>(i);
    AddCharacterClasses(i);
    // The analytics manager and its two sinks' shapes.
    i->Add<AnalyticsAppState>();
    i->Add<AnalyticsContext>();
    i->Add<SequenceStepKind>();
    i->Add<AnalyticsTrackKind>();
    AddGameClass<AnalyticsValues>(i);
    AddGameClass<EventAnalyticsService>(i);
    AddGameClass<AnalyticsManager>(i);
    AddGameClass<AnalyticsRunReport>(i);
    AddGameClass<AnalyticsContextSetter>(i);
    AddGameClass<CloudAnalytics>(i);
    AddGameClass<CloudAnalyticsStarter>(i);
    AddGameClass<DebugAssert>(i);
    // What the analytics events read that the game does not hold yet.
    AddGameClass<RunProgress>(i);
    AddGameClass<ProgressMap>(i);
    AddGameClass<RewardPanel>(i);
    AddGameClass<PluginServiceReply>(i);
    AddGameClass<PluginServiceManager>(i);
    // The small flag and switch components.
    AddGameClass<OnceEventFlags>(i);
    AddGameClass<EnabledSwitch>(i);
    AddGameClass<GlobalSwitch>(i);
}

// The player's progression: the missions (their records, the manager and
// the description helper), the loadout gift and the one-time bonuses.
void AddProgressionClasses(sr::Image* i) {
    i->Add<StatKind>();
    i->Add<MissionTrackingFlags>();
    i->Add<MissionProgressFlags>();
    i->Add<MissionType>();
    AddGameClass<MissionDefinition>(i);
    AddGameClass<MissionTemplate>(i);
    AddGameClass<MissionTracking>(i);
    AddGameClass<MissionProgress>(i);
    AddGameClass<Mission>(i);
    AddGameClass<MissionText>(i);
    AddGameClass<MissionManager>(i);
    i->Add<MissionRowState>();
    AddGameClass<MissionRow>(i);
    AddGameClass<MissionPanel>(i);
    AddGameClass<MissionTicks>(i);
    AddGameClass<UpgradeGrant>(i);
    AddGameClass<BonusGrant>(i);
    AddGameClass<BonusOnFirstUpdate>(i);
    AddGameClass<CachedCheck>(i);
    AddGameClass<PlatformAvailability>(i);
    AddGameClass<AchievementOverride>(i);
    AddGameClass<AchievementOverrides>(i);
    AddGameClass<AchievementTracker>(i);
    AddGameClass<BundleVersion>(i);
    AddGameClass<CachedBundleVersions>(i);
    AddGameClass<ItemRetirementSwitch>(i);
}

// The small progression menu parts: the loadout hint, the font pre-warmer,
// the GUI texture buttons and their texture loader, the gated panel.
void AddProgressionMenuPartClasses(sr::Image* i) {
    AddGameClass<LoadoutItemsHint>(i);
    AddGameClass<FontPrewarmEntry>(i);
    AddGameClass<FontPrewarmer>(i);
    AddGameClass<GuiTextureButton>(i);
    AddGameClass<FlowStateButton>(i);
    AddGameClass<PlayButton>(i);
    AddGameClass<ResourceTextureLoader>(i);
    AddGameClass<GatedPanelActivator>(i);
}

// The content download's panel, the reduced-resolution camera and the
// texture swaps.
void AddDownloadAndSwapClasses(sr::Image* i) {
    AddGameClass<DownloadProgressPanel>(i);
    AddGameClass<RenderTextureDisplay>(i);
    AddGameClass<CameraRenderTexture>(i);
    AddGameClass<TextureSwapper>(i);
    AddGameClass<HdUiBundleWatcher>(i);
    AddGameClass<HdAssetSwap>(i);
}

// The in-run HUD: what it reads of the rest of the game, its elements, its
// host and panel, and the gesture prompts.
void AddHudClasses(sr::Image* i) {
    AddGameClass<SessionState>(i);
    AddGameClass<MeterState>(i);
    AddGameClass<EffectRegistry>(i);
    AddGameClass<PowerupGenerator>(i);
    AddGameClass<TrackZones>(i);
    AddGameClass<PlatformFeature>(i);
    AddGameClass<HudToggle>(i);
    AddGameClass<HudElement>(i);
    AddGameClass<PassThroughHudElement>(i);
    AddGameClass<PowerupHudElement>(i);
    AddGameClass<BossHudElement>(i);
    i->Add<CounterTallyPhase>();
    AddGameClass<CounterTally>(i);
    AddGameClass<ScoreDisplay>(i);
    AddGameClass<MeterElement>(i);
    AddGameClass<HudLabelColour>(i);
    AddGameClass<HudCameras>(i);
    AddGameClass<PickupPopup>(i);
    AddGameClass<PickupPopupPool>(i);
    AddGameClass<RivalEntry>(i);
    AddGameClass<RivalTracker>(i);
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
}

// The generic containers' definitions, the image's probe classes with the
// check of their labels, and the trail graph and planner.
void AddSupportClasses(sr::Image* i) {
    i->AddClass(detail::ShuffleDefinitionClass());
    i->AddClass(detail::FloatKeyTreeDefinitionClass());
    i->AddClass(detail::FloatKeyTreeNodeDefinitionClass());
    i->AddClass(detail::FloatKeyTreeKeyedItemDefinitionClass());
    i->AddClass(detail::SortedDictionaryWrapperDefinitionClass());
    // The image's probe classes.
    AddGameClass<GameImageProbe>(i);
    AddGameClass<GameKeptSingleton>(i);
    AddGameClass<GameSingletonReader>(i);
    AddGameClass<GameSpareProbe>(i);
    AddGameClass<GameBuildProbe>(i);
    AddDataBuildHook<GameBuildProbe>(&GameBuildProbe::PrepareForBuild);
    AddGameClass<GameResourceProbe>(i);
    AddGameClass<GameRawProbe>(i);
    AddGameClass<GameClickProbe>(i);
    // Every build probe carries a label.
    GetDataBuildHooks().AddCheck("build probe labels", [](const std::vector<BuiltObjectView>& objects,
                                                          std::vector<DataBuildFault>& faults) {
        for (const BuiltObjectView& built : objects)
            if (auto* probe = dynamic_cast<GameBuildProbe*>(built.object.get()))
                if (!probe->label || probe->label->ToUtf8().empty())
                    faults.push_back(
                        DataBuildFault{built.file, built.name, built.line, "a GameBuildProbe needs a label"});
    });
    // The trail graph and planner, and what they ask of the track and the hero.
    AddGameClass<TransformPose>(i);
    AddGameClass<TrailSplineLocation>(i);
    AddGameClass<TrailTracker>(i);
    AddGameClass<TrailLaneProvider>(i);
    AddGameClass<TrailJumpArc>(i);
    AddGameClass<TrailNode>(i);
    AddGameClass<TrailGrid>(i);
    AddGameClass<TrailPoint>(i);
    AddGameClass<TrailPlanner>(i);
    AddGameClass<TrailPoints>(i);
}

// The texts, the configuration and the load order.
void AddTextClasses(sr::Image* i) {
    i->Add<BlockerKind>();
    AddGameClass<BlockerRegistration>(i);
    AddGameClass<InteractionBlocker>(i);
    AddGameClass<BlockerPlaceholder>(i);
    i->Add<Language>();
    i->Add<LocaleFlag>();
    i->Add<Country>();
    AddGameClass<DeviceLocale>(i);
    AddGameClass<LanguageInfo>(i);
    i->Add<StringTableLayer>();
    AddGameClass<StringTableAsset>(i);
    AddDataBuildHook<StringTableAsset>(&StringTableAsset::PrepareForBuild);
    AddTextContentChecks();
    AddGameClass<LocalizedStringTable>(i);
    GameStatics().AddValue("LocalizedStringTable.loadPrefab", LocalizedStringTable::loadPrefab);
    AddGameClass<Localization>(i);
    AddGameClass<NumberFormatter>(i);
    AddGameClass<LocalizedLabel>(i);
    AddGameClass<VariantLabelKeyEntry>(i);
    AddGameClass<VariantLabelKey>(i);
    AddGameClass<LocalizedLabelRefresher>(i);
    AddGameClass<LocalizedTimeLabel>(i);
    AddGameClass<XmlStringTable>(i);
    AddGameClass<UnlocalizedLabelHighlighter>(i);
    AddGameClass<OrientationLock>(i);
    AddGameClass<TouchState>(i);
    AddGameClass<TipEntry>(i);
    AddGameClass<RotatingTips>(i);
    AddGameClass<FadeablePage>(i);
    AddGameClass<WidgetFadePage>(i);
    AddGameClass<PageTiming>(i);
    AddGameClass<PageSequence>(i);
    AddGameClass<HighScoreList>(i);
    AddGameClass<PromoOffer>(i);
    AddGameClass<OfferPromptRule>(i);
    i->Add<EnvironmentPhase>();
    AddGameClass<TrackZone>(i);
    AddGameClass<TrackZoneTable>(i);
    AddGameClass<HeroPace>(i);
    AddGameClass<LightingController>(i);
    AddGameClass<TextsRunReport>(i);
}

// The environment phases: their manager, the run start's record and their
// report; the menus' launch link, update check and offline screen.
void AddEnvironmentClasses(sr::Image* i) {
    AddGameClass<RunStartRecord>(i);
    AddGameClass<EnvironmentPhaseManager>(i);
    AddGameClass<EnvironmentRunReport>(i);
    // The phase visuals: backdrop, texture blend, environment materials.
    AddGameClass<GeneratedMaterialProvider>(i);
    AddGameClass<PhaseBackdropController>(i);
    AddGameClass<PhaseTextureBlend>(i);
    AddGameClass<PhaseEnvironmentSettings>(i);
    AddGameClass<PhaseMaterialValues>(i);
    AddGameClass<EnvironmentLayerMask>(i);
    AddGameClass<PhaseEnvironmentMaterials>(i);
    AddEnvironmentContentChecks();
    // The scene set-up: the clean start and the attachment under a tag.
    AddGameClass<SceneResetLoader>(i);
    AddGameClass<TaggedParentAttacher>(i);
    // The launch link, the update check and the offline screen's button.
    AddGameClass<LaunchLink>(i);
    AddGameClass<UpdateCheck>(i);
    AddGameClass<OfflineScreenButton>(i);
    AddGameClass<LaunchLinkScreenOpener>(i);
    // The small menu components: the centred row, the highlight, the blink.
    AddGameClass<CentredRow>(i);
    AddGameClass<HighlightToggle>(i);
    AddGameClass<BlinkScaler>(i);
    AddGameClass<SocialAvailability>(i);
    AddGameClass<SocialStateMirror>(i);
    AddGameClass<LoadoutValueLabel>(i);
    // The settings notice: a one-time reveal for a listed settings group.
    AddGameClass<SettingsVersionNotice>(i);
    // The menu's advert for another application of ours.
    AddGameClass<CrossPromoPanel>(i);
#if ORVAN_DEVELOPMENT_BUILD
    // The developer tools: only a development build's image holds them.
    AddGameClass<DeveloperLogEntry>(i);
    AddGameClass<DeveloperLog>(i);
    AddGameClass<DeveloperLogView>(i);
    AddGameClass<DevLog>(i);
    // The developer overlays.
    AddGameClass<DebugClockPanel>(i);
    AddGameClass<FrameRateMeter>(i);
    AddGameClass<DeveloperLabels>(i);
    AddGameClass<BuildLabel>(i);
    AddGameClass<BuildTypeLabel>(i);
    AddGameClass<ArchitectureLabel>(i);
    AddGameClass<MotionMarker>(i);
    AddGameClass<MotionTracer>(i);
    AddGameClass<LocalizationBrowser>(i);
    AddGameClass<TrackDebugInfo>(i);
    AddGameClass<MessageToast>(i);
    // The save comparison's button on the developer screen.
    AddGameClass<SaveCompareButton>(i);
#endif
}

// The menus and the utilities they share with the rest of the game.
// The store: its catalogue, helper, overrides and their least forms; the
// character unlock table; the device settings, feature restrictions and
// time scale; the store's run report and content checks.
void AddStoreClasses(sr::Image* i) {
    i->Add<StoreItemKind>();
    i->Add<StoreCurrency>();
    AddGameClass<StoreLevelTable>(i);
    AddGameClass<StoreItemAmounts>(i);
    AddGameClass<StoreItem>(i);
    AddGameClass<DeviceCapabilities>(i);
    AddGameClass<Store>(i);
    AddGameClass<StoreHelper>(i);
    AddGameClass<StoreOverrideEntry>(i);
    AddGameClass<StoreItemBaseline>(i);
    AddGameClass<StoreOverrides>(i);
    AddGameClass<UpgradeCell>(i);
    AddGameClass<UpgradeLevelTable>(i);
    AddGameClass<NativeAds>(i);
    i->Add<PurchaseOutcome>();
    AddGameClass<AdRewardPair>(i);
    AddGameClass<PurchaseFlow>(i);
    AddGameClass<PurchaseRunReport>(i);
    i->Add<StoreItemWidgetSlot>();
    i->Add<StoreItemButtonMode>();
    i->Add<StoreItemStatus>();
    AddGameClass<StoreItemWidgets>(i);
    AddGameClass<StoreItemWidgetHolder>(i);
    AddGameClass<StoreDecorMarker>(i);
    AddGameClass<StoreItemPresenter>(i);
    AddGameClass<StoreItemView>(i);
    AddGameClass<StoreOfferTarget>(i);
    AddGameClass<StoreItemListRow>(i);
    AddGameClass<StoreItemList>(i);
    AddGameClass<StoreItemButton>(i);
    AddGameClass<StoreSeenMarker>(i);
    AddGameClass<StoreBadge>(i);
    AddGameClass<StoreCharacterGate>(i);
    AddGameClass<StoreOfferSwitch>(i);
    AddGameClass<StoreTabs>(i);
    AddGameClass<AgeGateScreen>(i);
    AddGameClass<SocialBridge>(i);
    AddGameClass<AgeGate>(i);
    AddGameClass<LayoutOffset>(i);
    AddGameClass<OfferRestrictionToggle>(i);
    AddGameClass<NativeFeatureBinding>(i);
    i->Add<CharacterId>();
    i->Add<UpgradeRow>();
    AddGameClass<CharacterUnlocks>(i);
    AddGameClass<DeviceQuality>(i);
    AddGameClass<DeviceClass>(i);
    AddGameClass<DeviceMaskEntry>(i);
    AddGameClass<DeviceFeatureTable>(i);
    AddGameClass<DeviceFeatureGate>(i);
    AddGameClass<QualityLevelSelector>(i);
    i->Add<FeatureId>();
    AddGameClass<FeatureEntry>(i);
    AddGameClass<FeatureRestrictions>(i);
    AddGameClass<TimeScaleControl>(i);
    AddGameClass<CoroutineCounter>(i);
    AddGameClass<StoreRunReport>(i);
    AddStoreContentChecks();
}

// The platform services: the asset-bundle download cache (with the least
// bundle content loader), the server certificate trust, and the cloud's
// key-value store, documents and reports.
void AddPlatformServiceClasses(sr::Image* i) {
    AddGameClass<BundleCache>(i);
    AddGameClass<BundleContentLoader>(i);
    AddGameClass<CertificateTrust>(i);
    // Cloud saving and documents.
    AddGameClass<NativeCloud>(i);
    AddGameClass<CloudPrefs>(i);
    AddGameClass<FileStore>(i);
    AddGameClass<CloudFileStore>(i);
    AddGameClass<DocumentStore>(i);
    AddGameClass<CloudDocument>(i);
    AddGameClass<CloudManager>(i);
}

// The social layer: the local user and friend records, the social platform,
// the achievements, the leaderboards and their pages, the local top scores,
// the social hub, the share and social buttons and what they ask of the
// rest of the game; the anchor layout and the social run report.
void AddSocialClasses(sr::Image* i) {
    AddGameClass<SocialLocalUser>(i);
    AddGameClass<FriendRecord>(i);
    AddGameClass<SocialFriendProfile>(i);
    AddGameClass<DefaultFriendPicture>(i);
    AddGameClass<NativePicture>(i);
    AddGameClass<SocialBridge>(i);
    AddGameClass<AchievementEntry>(i);
    AddGameClass<ProgressAwards>(i);
    AddGameClass<FriendRankingEntry>(i);
    AddGameClass<FriendRankingList>(i);
    i->Add<LeaderboardId>();
    i->Add<ScoreRecord>();
    AddGameClass<LeaderboardEntry>(i);
    AddGameClass<LeaderboardPanel>(i);
    AddGameClass<LeaderboardScores>(i);
    AddGameClass<LeaderboardRanking>(i);
    AddGameClass<LeaderboardRequest>(i);
    AddGameClass<LeaderboardPage>(i);
    AddGameClass<LeaderboardLoader>(i);
    i->Add<AchievementId>();
    AddGameClass<GameCenterAchievements>(i);
    AddGameClass<LocalTopScores>(i);
    AddGameClass<SocialHub>(i);
    AddGameClass<ShareScoreButton>(i);
    AddGameClass<FriendRowLink>(i);
    AddGameClass<FeatureGatedObject>(i);
    AddGameClass<SocialLoginLabel>(i);
    AddGameClass<AnchorLayout>(i);
    AddGameClass<SocialRunReport>(i);
}

// The game clock, the daily challenges with their tokens, reward table and
// screen, the login calendar and its screen, what they ask of the menus and
// the analytics, and the small menu components.
void AddDailyClasses(sr::Image* i) {
    AddGameClass<DebugClockOffset>(i);
    AddGameClass<GameClockState>(i);
    AddGameClass<GameClock>(i);
    AddGameClass<DailyChallenges>(i);
    AddGameClass<DailyChallengeToken>(i);
    AddGameClass<DailyRewardTable>(i);
    AddGameClass<MenuProgressFlags>(i);
    AddGameClass<DailyChallengePanel>(i);
    AddGameClass<DailyLoginRewardEntry>(i);
    AddGameClass<DailyLoginRewards>(i);
    AddGameClass<DailyLoginRewardsScreen>(i);
    AddGameClass<DailyRunReport>(i);
    AddGameClass<DailyChallengeRewardsPanel>(i);
    AddGameClass<ShowOnceObject>(i);
    i->Add<VisibilityMode>();
    AddGameClass<ConditionalVisibility>(i);
    AddDailyContentChecks();
}

// The tournaments: the service's client package and its relay, the
// manager with its listener, the entry and the four widgets.
void AddTournamentClasses(sr::Image* i) {
    i->Add<TournamentState>();
    i->Add<TournamentScoreKind>();
    AddGameClass<TournamentServiceListener>(i);
    AddGameClass<TournamentService>(i);
    AddGameClass<TournamentServiceRelay>(i);
    AddGameClass<TournamentListener>(i);
    AddGameClass<TournamentManager>(i);
    AddGameClass<TournamentEntry>(i);
    AddGameClass<RotatingTextLabel>(i);
    AddGameClass<TournamentStatusLabel>(i);
    AddGameClass<ChallengeCountBadge>(i);
    AddGameClass<TournamentCountdownLabel>(i);
}

// The character screen with what it asks of the menus and the content
// bundles, the video recording and the conditional objects.
void AddCharacterScreenClasses(sr::Image* i) {
    AddGameClass<CharacterOfferScreen>(i);
    AddGameClass<CharacterSelectionHelper>(i);
    AddGameClass<ContentWidget>(i);
    AddGameClass<CharacterScreen>(i);
    AddGameClass<VideoRecordingSettings>(i);
    AddGameClass<VideoRecordingController>(i);
    AddGameClass<RecordButtonToggle>(i);
    AddGameClass<ConditionalObject>(i);
    AddCharacterScreenContentChecks();
}

// The reward screens: the notices and their service, the granted,
// purchased, received and rewarded items, the prize choice and the store's
// choice item, the special offer, the upgrade texts, the download and event
// pop-ups, the picture downloads, the small parts, what they ask of the
// rest of the game, their report and their content checks.
void AddRewardScreenClasses(sr::Image* i) {
    AddGameClass<MenuRows>(i);
    AddGameClass<PostRunValue>(i);
    AddGameClass<UnlockEventCounter>(i);
    AddGameClass<BundleAddress>(i);
    AddGameClass<ItemCard>(i);
    AddGameClass<ItemCardRenderer>(i);
    AddGameClass<NoticeTemplate>(i);
    AddGameClass<RewardNotice>(i);
    AddGameClass<RewardNoticePanel>(i);
    AddGameClass<NoticeService>(i);
    AddGameClass<PurchasedItemScreen>(i);
    AddGameClass<ItemGrantedScreen>(i);
    AddGameClass<ItemGrantedAltScreen>(i);
    AddGameClass<ItemsReceivedScreen>(i);
    AddGameClass<PrizeChoiceScreen>(i);
    AddGameClass<PrizeChoiceOffer>(i);
    AddGameClass<SpecialOfferScreen>(i);
    AddGameClass<RewardsGrantedScreen>(i);
    AddGameClass<PackContentsScreen>(i);
    AddGameClass<UpgradeInfoScreen>(i);
    AddGameClass<UpgradeDescriptionLabels>(i);
    AddGameClass<DownloadPopup>(i);
    AddGameClass<CharacterDownloadPopup>(i);
    AddGameClass<ContentDownloadPopup>(i);
    AddGameClass<EventProgressScreen>(i);
    AddGameClass<CharacterEventScreen>(i);
    AddGameClass<RemainingRecordsScreen>(i);
    i->Add<PictureDownloadFlags>();
    AddGameClass<PictureDownload>(i);
    AddGameClass<PictureDownloader>(i);
    AddGameClass<RemoteConfigProbe>(i);
    AddGameClass<SelfDestroyer>(i);
    AddGameClass<ActiveCounterLabel>(i);
    AddGameClass<TournamentOfferCheck>(i);
    AddGameClass<RewardRunReport>(i);
    AddRewardContentChecks();
}

// The prize wheel: its table, statistics, day timer and screen.
void AddPrizeWheelClasses(sr::Image* i) {
    AddGameClass<WheelPrizeTable>(i);
    i->Add<WheelPrizeSource>();
    AddGameClass<WheelStats>(i);
    AddGameClass<WheelSpinTimer>(i);
    AddGameClass<PrizeWheel>(i);
}

// The small screen openers behind menu buttons, and the offer timer's request.
void AddScreenOpenerClasses(sr::Image* i) {
    AddGameClass<OfferScreenOpener>(i);
    AddGameClass<OfferTimer>(i);
    AddGameClass<GrantedItemScreen>(i);
    AddGameClass<PlainScreenOpener>(i);
    AddGameClass<DeviceIdScreen>(i);
    AddGameClass<RemoteLinkButtons>(i);
    AddGameClass<LinkCardButtons>(i);
    // The configured links: the link card and the remote link prompt.
    AddGameClass<LinkCard>(i);
    AddGameClass<RemoteLinkPrompt>(i);
    // The configured reward preview and its named pictures.
    AddGameClass<NamedImage>(i);
    AddGameClass<ConfigRewardPreview>(i);
    // The promo cards: their records, the chooser and the screens' panel.
    i->Add<PromoCardCategory>();
    i->Add<PromoCard>();
    i->Add<PromoSchedule>();
    AddGameClass<PromoCardChooser>(i);
    AddGameClass<PromoCardPanel>(i);
}

void AddMenuClasses(sr::Image* i) {
    // The game settings with their downloaded overrides, their label and
    // what they ask of the rest of the game.
    AddGameClass<NativeAnalytics>(i);
    AddGameClass<NativeUtils>(i);
    AddGameClass<NativeDevice>(i);
    AddGameClass<NativeShare>(i);
    AddGameClass<NativeWebView>(i);
    AddGameClass<AdPlacement>(i);
    AddGameClass<PlainAdPlacement>(i);
    AddGameClass<TimedAdPlacement>(i);
    AddGameClass<ResumeInterstitial>(i);
    AddGameClass<RepeatPlacementTrigger>(i);
    AddGameClass<AdKeywordReporter>(i);
    AddGameClass<InterstitialSettings>(i);
    AddGameClass<SessionInfo>(i);
    i->Add<GameSettings::SettingId>();
    AddGameClass<GameSettings>(i);
    AddGameClass<SettingsInfoLabel>(i);
    // Real-time frame timing and the reachability query.
    AddGameClass<UnscaledTime>(i);
    AddGameClass<RealTimeStepClock>(i);
    AddGameClass<NetworkStatus>(i);
    AddGameClass<FeatureSwitches>(i);
    // The device's identity, the link opener and what they ask of the plug-ins.
    AddGameClass<DeviceNatives>(i);
    AddGameClass<ReportConsent>(i);
    AddGameClass<UrlOpener>(i);
    AddGameClass<RelativePose>(i);
    // The screen manager and the feature gate it reads.
    AddGameClass<FeatureGateFlag>(i);
    i->Add<MenuScreenState>();
    AddGameClass<MenuScreenManager>(i);
    AddGameClass<MenuToggleRelay>(i);
    // Button sounds.
    i->Add<ButtonSoundTrigger>();
    AddGameClass<ButtonSound>(i);
    AddGameClass<ButtonSoundRandom>(i);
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
    AddGameClass<CloudAccountReminder>(i);
    AddGameClass<CloudReminderScreen>(i);
    // Panel actions, shortcuts and the small scene components.
    AddGameClass<LinkedPanel>(i);
    AddGameClass<MenuPanelActions>(i);
    AddGameClass<OfferShortcut>(i);
    AddGameClass<SimpleScreenShortcut>(i);
    AddGameClass<FeatureShortcut>(i);
    AddGameClass<UpdateNoticeShortcut>(i);
    AddGameClass<CharacterPreviewShortcut>(i);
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
    AddGameClass<SingletonMessageButton>(i);
    AddGameClass<ScreenManagerButton>(i);
    AddGameClass<MenuActionsButton>(i);
    AddGameClass<DelayedTriggerButton>(i);
    AddGameClass<TournamentPlayButton>(i);
    AddGameClass<RunControlRelay>(i);
    AddGameClass<MenuRunReport>(i);
    AddGameClass<StoreOffer>(i);
    AddGameClass<StoreOfferPrompt>(i);
    AddGameClass<TournamentWindow>(i);
    AddGameClass<TournamentSchedule>(i);
    // The local notifications and the push permission prompt.
    i->Add<NotificationKind>();
    AddGameClass<NotificationRecord>(i);
    AddGameClass<NativeNotifications>(i);
    AddGameClass<LocalNotificationQueue>(i);
    AddGameClass<NotificationPermissionPrompt>(i);
    // The native plug-ins' answers and what the game hands them.
    AddGameClass<PluginDeploymentSettings>(i);
    AddGameClass<NativePlugins>(i);
    AddGameClass<PluginReplyReceiver>(i);
    // Play time and the statistics screen.
    AddGameClass<PlayTimeTracker>(i);
    AddGameClass<SceneIntroController>(i);
    AddGameClass<StatsPanel>(i);
    // The file and XML wrappers.
    AddGameClass<FileUtil>(i);
    AddGameClass<XmlNodeWrapper>(i);
    AddGameClass<XmlNodeListWrapper>(i);
    AddGameClass<XmlDocumentWrapper>(i);
    AddGameClass<XmlAttributeWrapper>(i);
    AddGameClass<XmlAttributesWrapper>(i);
    AddGameClass<FileEntry>(i);
    AddGameClass<ReflectedType>(i);
    AddGameClass<ConstantTexts>(i);
    // The small JSON reader.
    i->Add<JsonToken>();
    AddGameClass<JsonReader>(i);
}

// The menus' small widgets: the menu camera and its focus, the motion
// decorations, the revive prompt and its timeout.
void AddMenuWidgetClasses(sr::Image* i) {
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
    AddGameClass<UnscaledClipPlayer>(i);
    AddGameClass<PlanarReflection>(i);
    AddGameClass<LeaderboardListPanel>(i);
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
    AddGameClass<PlayKindLabel>(i);
    AddGameClass<PlayKindSprite>(i);
    AddGameClass<TrackMarkerComponent>(i);
    // What the menu's bundle actions read of a downloaded character.
    AddGameClass<BundleCharacterOffer>(i);
    AddGameClass<BundleCharacterReady>(i);
    AddGameClass<BundleCharacterRecords>(i);
}

// The cameras: the shots, the rig, the directors and their small parts.
void AddCameraClasses(sr::Image* i) {
    AddGameClass<BoostMeter>(i);
    AddGameClass<CameraDirector>(i);
    AddGameClass<CameraDirectorSwitcher>(i);
    i->Add<CameraManagerFlags>();
    AddGameClass<CameraLens>(i);
    AddGameClass<CameraManager>(i);
    AddGameClass<CameraRunReport>(i);
    AddGameClass<CameraShake>(i);
    AddGameClass<DeathCamera>(i);
    AddGameClass<DefaultCameraDirector>(i);
    i->Add<DirectorMode>();
    AddGameClass<FarClipOverride>(i);
    AddGameClass<FixedCameraPose>(i);
    AddGameClass<FollowEntrySource>(i);
    AddGameClass<FollowTargetPosition>(i);
    AddGameClass<FollowTargetPositionAlways>(i);
    AddGameClass<GameCamera>(i);
    AddGameClass<GestureGuide>(i);
    AddGameClass<GlideBackCamera>(i);
    AddGameClass<HeroFollowCamera>(i);
    AddGameClass<JumpAttackCamera>(i);
    AddGameClass<MainCamera>(i);
    AddGameClass<MainCamera::SmoothingVelocities>(i);
    AddGameClass<OverlayCamera>(i);
    AddGameClass<ScriptedShotDirector>(i);
    AddGameClass<SelfDestroyingObject>(i);
    AddGameClass<PosePath>(i);
    AddGameClass<PreRunCamera>(i);
    AddGameClass<SetPieceCamera>(i);
    AddGameClass<SimpleFollowCamera>(i);
    AddGameClass<SplineCamera>(i);
    AddGameClass<SplineOrbitCamera>(i);
    i->Add<SplineCameraFlags>();
    AddGameClass<SpringBossCamera>(i);
    AddGameClass<SpringCamera>(i);
    AddGameClass<TutorialStepCameras>(i);
    AddGameClass<BossCameraRig>(i);
    AddCameraContentChecks();
    // The general camera and motion scripts.
    AddGameClass<AxisRotationLimit>(i);
    AddGameClass<EmptyScriptComponent>(i);
    i->Add<LimitAxis>();
    AddGameClass<MouseOrbit>(i);
    AddGameClass<ObliqueNearPlane>(i);
    AddGameClass<PlanarSmoothFollow>(i);
    AddGameClass<RigidbodyMouseDrag>(i);
    AddGameClass<SmoothFollow>(i);
    AddGameClass<SmoothLookAt>(i);
    AddGameClass<TiltRollControl>(i);
    AddGameClass<TransformFollower>(i);
    AddGameClass<JoystickBoundary>(i);
    AddGameClass<ScreenJoystick>(i);
    AddGameClass<JoystickMover>(i);
    AddGameClass<CameraRelativeMover>(i);
    AddGameClass<FirstPersonMover>(i);
    AddGameClass<PlayerRelativeMover>(i);
    AddGameClass<SideScrollMover>(i);
    i->Add<TapGestureState>();
    AddGameClass<TapToMoveControl>(i);
    AddGameClass<LineOfSightZoomCamera>(i);
}

// The panels around the run: the resume countdown, the revive offer, the
// post-run panel with its actions and what they read of the game, the map's
// strip, and the run's panel report.
// The ad layers: interstitial pacing with its counters and configuration,
// the overlay notices, the native advert's manager and card, the video and
// offer provider.
void AddAdLayerClasses(sr::Image* i) {
    i->Add<InterstitialKind>();
    AddGameClass<InterstitialConfig>(i);
    AddGameClass<InterstitialTrigger>(i);
    AddGameClass<InterstitialCounters>(i);
    AddGameClass<AdOverlayNotifier>(i);
    AddGameClass<NativeAdPanel>(i);
    AddGameClass<NativeAdManager>(i);
    i->Add<VideoAdProviderState>();
    AddGameClass<VideoAdProvider>(i);
}

void AddRunPanelClasses(sr::Image* i) {
    AddGameClass<ResumeCountdown>(i);
    i->Add<ReviveOfferState>();
    i->Add<ReviveOfferElements>();
    AddGameClass<ReviveOfferPanel>(i);
    AddGameClass<ReviveTokenPrompt>(i);
    AddGameClass<ReviveOptionButton>(i);
    AddGameClass<AnimatedToggle>(i);
    AddGameClass<GoalTarget>(i);
    AddGameClass<PanelText>(i);
    AddGameClass<BoostItemView>(i);
    AddGameClass<BoostSlotView>(i);
    AddGameClass<BoostLoadoutPanel>(i);
    AddGameClass<OneShotButton>(i);
    AddGameClass<FrontEndButton>(i);
    AddGameClass<MenuButton>(i);
    AddGameClass<SceneMarker>(i);
    AddGameClass<OptionsPanel>(i);
    AddGameClass<MenuLinks>(i);
    AddGameClass<GameOptions>(i);
    AddGameClass<MenuScreens>(i);
    AddGameClass<RunResumeRelay>(i);
    AddGameClass<PanelRunReport>(i);
    AddGameClass<Loadout>(i);
    AddGameClass<PostRunFeatureSwitch>(i);
    AddGameClass<PostRunState>(i);
    AddGameClass<MissionsCard>(i);
    AddGameClass<ChallengesCard>(i);
    AddGameClass<MissionsCardPresenter>(i);
    AddGameClass<ChallengesCardPresenter>(i);
    AddGameClass<PostRunPanelLayout>(i);
    AddGameClass<PostRunResults>(i);
    AddGameClass<RunFlowActions>(i);
    AddGameClass<TriggerToggle>(i);
    AddGameClass<TriggerShow>(i);
    AddGameClass<WebRewardOffer>(i);
    AddGameClass<WebRewardButtons>(i);
    AddGameClass<WebRewardRelay>(i);
    AddGameClass<MapButtonLock>(i);
    AddGameClass<DeactivateOnStart>(i);
    AddGameClass<ScreenOpenLock>(i);
    AddGameClass<MapShownMover>(i);
    AddGameClass<MapSpinner>(i);
    AddGameClass<MapZoomScaler>(i);
    AddGameClass<MapFlyer>(i);
    AddGameClass<MapDragController>(i);
    i->Add<BannerMessageKind>();
    AddGameClass<BannerMessage>(i);
    AddGameClass<NotificationBanner>(i);
    AddGameClass<NumberEntryPad>(i);
    i->Add<ClipPlayback>();
    AddGameClass<ClipPanel>(i);
    AddGameClass<PopBanner>(i);
    AddGameClass<PanelData>(i);
    AddGameClass<TutorialReadout>(i);
    AddGameClass<CharacterNameLabel>(i);
    AddGameClass<EventProgressBar>(i);
    AddGameClass<NextRewardPanel>(i);
    AddGameClass<WidgetRow>(i);
    AddGameClass<Pager>(i);
    AddGameClass<FitRow>(i);
    AddGameClass<FitRowWithTournament>(i);
    AddGameClass<PackedFitRow>(i);
    AddGameClass<OfferPopup>(i);
    AddGameClass<PurchaseResultPopup>(i);
    AddGameClass<ScreenPager>(i);
    AddGameClass<EnumScreen>(i);
    AddGameClass<OfferCycler>(i);
    AddGameClass<ScreenPageCycler>(i);
    AddGameClass<EnumPageCycler>(i);
    AddGameClass<PurchasePopupCycler>(i);
}

// The springs and pads with their screens and signs, the obstacles, the
// hero's lunges and spring flights, the loadout and the camera-facing markers.
void AddSpringFlightClasses(sr::Image* i) {
    AddGameClass<BoostPad>(i);
    AddGameClass<DistanceTV>(i);
    AddGameClass<SetPiece>(i);
    AddGameClass<Spring>(i);
    AddGameClass<SpringTV>(i);
    AddGameClass<SpringOverlay>(i);
    AddGameClass<SpringTarget>(i);
    AddGameClass<SpringTargetPool>(i);
    AddGameClass<TrackObstacle>(i);
    AddGameClass<BreakableObstacle>(i);
    AddGameClass<FlyingEffect>(i);
    AddGameClass<DebrisObstacle>(i);
    AddGameClass<DebrisObstacleResolver>(i);
    AddGameClass<BreakableObstacleResolver>(i);
    AddGameClass<ObstacleSfxRelay>(i);
    AddGameClass<TargetLungeState>(i);
    AddGameClass<TargetReboundState>(i);
    AddGameClass<FlightRandom>(i);
    AddGameClass<AirborneMotionState>(i);
    AddGameClass<SpringLaunchState>(i);
    AddGameClass<BossSpringLaunchState>(i);
    AddGameClass<DescentSpeedProfile>(i);
    AddGameClass<SpringDescentState>(i);
    AddGameClass<SpawnSwitch>(i);
    AddGameClass<SpringTrickState>(i);
    AddGameClass<SpringTargetsState>(i);
    AddGameClass<BossAimState>(i);
    AddGameClass<BossAimEndState>(i);
    AddGameClass<TowardCameraOffset>(i);
    AddGameClass<HeroCameraMarker>(i);
    AddGameClass<TutorialPromptPanel>(i);
}

void AddTweenClasses(sr::Image* i) {
    // Tween support and the tween argument catalogue.
    i->Add<EasingKind>();
    i->Add<LoopMode>();
    AddGameClass<PathSpline>(i);
    AddGameClass<TweenEngineHooks>(i);
    i->Add<TweenPresetKind>();
    i->Add<TweenValueType>();
    // The tween engine and its argument tables.
    AddGameClass<DictionaryWrapper>(i);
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

}  // namespace

sr::Image* RegisterImage_Game() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Game");
        i->AddClass(detail::SingletonDefinitionClass());
        // The framework.
        AddGameClass<Crc32>(i);
        i->Add<Crc32::CaseMode>();
        i->Add<EventBusPriority>();
        AddGameClass<EventBusListener>(i);
        AddGameClass<EventBus>(i);
        AddGameClass<SaveDataEntry>(i);
        i->Add<SaveDataOrigin>();
        AddGameClass<SaveDataSection>(i);
        AddGameClass<SaveDataSettings>(i);
        AddGameClass<SaveTriggerListener>(i);
        AddGameClass<SaveData>(i);
        AddGameClass<SaveDataLoader>(i);
        AddGameClass<PersistentRoot>(i);
        AddGameClass<LoadedBundleRegistry>(i);
        i->Add<CloudSyncState>();
        AddGameClass<CloudSaveSync>(i);
        AddGameClass<ConfigEntry>(i);
        AddGameClass<ConfigSection>(i);
        AddGameClass<ConfigFile>(i);
        i->Add<BuildKind>();
        i->Add<BuildVariant>();
        AddGameClass<BuildInfo>(i);
        AddGameClass<ConfigParser>(i);
        AddGameClass<RequestHost>(i);
        i->Add<WebRequest::RemoteTextId>();
        AddGameClass<WebRequest>(i);
        AddGameClass<GameFlowQuery>(i);
        AddGameClass<GameConfig>(i);
        // Panels and their buttons.
        AddGameClass<BlockableButton>(i);
        i->Add<AnimatedPanelState>();
        i->Add<IPanelAdPlacement>();
        AddGameClass<PanelKeyRegistry>(i);
        AddGameClass<AnimatedPanel>(i);
        AddGameClass<PanelBlocker>(i);
        AddGameClass<PanelVariantSwitch>(i);
        AddGameClass<PanelLocator>(i);
        // The game's flow, its revive and what they ask of the rest of the game.
        i->Add<GameFlowState>();
        i->Add<GameFlowFlags>();
        AddGameClass<PanelEntry>(i);
        i->Add<PanelNavigatorFlags>();
        AddGameClass<PanelNavigator>(i);
        AddTextClasses(i);
        AddGameClass<TrackReadiness>(i);
        AddGameClass<ReadyFlag>(i);
        AddGameClass<PostRunHud>(i);
        AddGameClass<GameAnalytics>(i);
        AddGameClass<AdPreloader>(i);
        AddGameClass<MissionDisplay>(i);
        AddGameClass<ReviveOffer>(i);
        AddGameClass<RevivePurchase>(i);
        AddGameClass<GameFlowManager>(i);
        AddGameClass<GameFlowManagerQuery>(i);
        GameStatics().AddValue("GameFlowManager.blockingPanelAnimating", GameFlowManager::blockingPanelAnimating);
        AddGameServiceClasses(i);
        // The start-up.
        AddStartupClasses(i);
        // The in-run HUD.
        AddProgressionClasses(i);
        AddProgressionMenuPartClasses(i);
        AddDownloadAndSwapClasses(i);
        AddHudClasses(i);
        AddSupportClasses(i);
        AddTrackClasses(i);
        AddSpringFlightClasses(i);
        AddCameraClasses(i);
        // The content packs.
        AddContentPackClasses(i);
        // Camera framing.
        AddGameClass<MarkerFramedCamera>(i);
        AddGameClass<PixelWidthOrthoCamera>(i);
        AddTweenClasses(i);
        // Scrolling and small scene components.
        AddGameClass<EmptyBehaviour>(i);
        AddGameClass<HubProvider>(i);
        AddGameClass<InertComponent>(i);
        AddGameClass<LocalScrollX>(i);
        AddGameClass<ProviderHub>(i);
        AddGameClass<ScrollingPlane>(i);
        AddGameClass<SplineRegistrant>(i);
        AddGameClass<WorldTextureScroller>(i);
        // Touch input.
        AddGameClass<PointerSource>(i);
        AddGameClass<TapCandidate>(i);
        AddGameClass<TouchSample>(i);
        AddGameClass<TouchSwipeTracker>(i);
        // JSON text.
        AddGameClass<JsonText>(i);
        AddGameClass<JsonRecord>(i);
        AddGameClass<RecordHolder>(i);
        AddMenuClasses(i);
        AddMenuWidgetClasses(i);
        AddFirstRunClasses(i);
        AddPopupClasses(i);
        AddMapClasses(i);
        AddRunPanelClasses(i);
        AddAdLayerClasses(i);
        AddStoreClasses(i);
        AddEnvironmentClasses(i);
        AddSocialClasses(i);
        AddDailyClasses(i);
        AddTournamentClasses(i);
        AddCharacterScreenClasses(i);
        AddAfterRunClasses(i);
        AddPlatformServiceClasses(i);
        AddRewardScreenClasses(i);
        AddSceneClasses(i);
        AddOfferClasses(i);
        AddPrizeWheelClasses(i);
        AddScreenOpenerClasses(i);
        AddGestureLibrary(i);
        // The GIF decoder's frames and the picture components.
        i->Add<GifFrame>();
        AddGameClass<GifPlayer>(i);
        AddGameClass<GifAspectFitter>(i);
        AddGameClass<GifLoadPanel>(i);
        // The kits' content: sprite names, pool limits, grid cells, callbacks.
        AddKitContentChecks();
        // Panels whose colliders would never be on.
        AddPanelContentChecks();
        // Start-up screens the loader would destroy too early; load-order placeholders.
        AddStartupContentChecks();
        return i;
    }();
    return image;
}

}  // namespace Game
