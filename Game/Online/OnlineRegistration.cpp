#include "Game/Online/OnlineRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Online/AdKeywordReporter.h"
#include "Game/Online/AdPlacements.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/Ads/AdOverlayNotifier.h"
#include "Game/Online/Ads/InterstitialTrigger.h"
#include "Game/Online/Ads/NativeAdManager.h"
#include "Game/Online/Ads/NativeAdPanel.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/AgeGate/AgeGateScreen.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/AgeGate/OfferRestrictionToggle.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/AnalyticsHelpers.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsRunReport.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Online/CertificateTrust.h"
#include "Game/Online/Cloud/CloudAccountReminder.h"
#include "Game/Online/Cloud/CloudManager.h"
#include "Game/Online/Cloud/CloudDocument.h"
#include "Game/Online/Cloud/CloudSave.h"
#include "Game/Online/Cloud/FileStore.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Online/Cloud/SaveDataComparer.h"
#include "Game/Online/ContentPacks/BundleCharacterRecords.h"
#include "Game/Online/ContentPacks/ContentPackImage.h"
#include "Game/Online/Downloads/BundleCache.h"
#include "Game/Online/Downloads/BundleSettings.h"
#include "Game/Online/Downloads/BundleVersions.h"
#include "Game/Online/Downloads/CachedBundleVersions.h"
#include "Game/Online/Downloads/DownloadPopups.h"
#include "Game/Online/Downloads/DownloadPopup.h"
#include "Game/Online/Downloads/DownloadProgressPanel.h"
#include "Game/Online/Downloads/HdUiSwap.h"
#include "Game/Online/Downloads/LoadedBundleRegistry.h"
#include "Game/Online/Downloads/DistributionSettings.h"
#include "Game/Online/Downloads/PictureDownloader.h"
#include "Game/Online/Downloads/PlatformAvailability.h"
#include "Game/Online/Downloads/TextureSwaps.h"
#include "Game/Online/Downloads/TextureSwapper.h"
#include "Game/Online/Downloads/CameraRenderTexture.h"
#include "Game/Online/FlagComponents.h"
#include "Game/Online/FriendRankingList.h"
#include "Game/Online/InterstitialTriggers.h"
#include "Game/Online/InterstitialSettings.h"
#include "Game/Online/ResumeInterstitial.h"
#include "Game/Online/LaunchLink.h"
#include "Game/Online/LocalNotificationQueue.h"
#include "Game/Online/NotificationPermissionPrompt.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/OfferClasses.h"
#include "Game/Online/PluginReplyReceiver.h"
#include "Game/Online/Recording/VideoRecordingController.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Online/Social/LeaderboardListPanel.h"
#include "Game/Online/Social/LeaderboardLoader.h"
#include "Game/Online/Social/LeaderboardScores.h"
#include "Game/Online/Social/SocialButtons.h"
#include "Game/Online/Social/OnlineRequestRelay.h"
#include "Game/Online/Social/SocialLoginLabel.h"
#include "Game/Online/Social/FeatureGatedObject.h"
#include "Game/Online/Social/ShareScoreButton.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/FriendRecord.h"
#include "Game/Online/Social/SocialRunReport.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Online/SocialFriendProfile.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "Game/Online/Tournaments/TournamentService.h"
#include "Game/Online/Tournaments/TournamentServiceRelay.h"
#include "Game/Online/Tournaments/TournamentEntry.h"
#include "Game/Online/Tournaments/TournamentWidgets.h"
#include "Game/Online/Tournaments/TournamentCountdownLabel.h"
#include "Game/Online/Tournaments/ChallengeCountBadge.h"
#include "Game/Online/Tournaments/RotatingTextLabel.h"
#include "Game/Online/UrlOpener.h"
#include "Game/Online/WebRequest.h"
#include "Game/Progress/PlayerStats.h"

namespace Game {

namespace {

// Asset bundles, their versions and the download progress.
void EnterDownloads(sr::Image* i) {
    AddGameClass<LoadedBundleRegistry>(i);
    AddGameClass<BundleDescriptor>(i);
    AddGameClass<DistributionEntry>(i);
    AddGameClass<DistributionSettings>(i);
    AddGameClass<BundleSettings>(i);
    AddGameClass<CachedCheck>(i);
    AddGameClass<PlatformAvailability>(i);
    AddGameClass<BundleVersion>(i);
    AddGameClass<CachedBundleVersions>(i);
    AddGameClass<DownloadProgressPanel>(i);
    AddGameClass<RenderTextureDisplay>(i);
    AddGameClass<CameraRenderTexture>(i);
    AddGameClass<TextureSwapper>(i);
    AddGameClass<HdUiBundleWatcher>(i);
    AddGameClass<HdAssetSwap>(i);
    AddGameClass<BundleCache>(i);
    AddGameClass<BundleContentLoader>(i);
    AddGameClass<DownloadPopup>(i);
    AddGameClass<CharacterDownloadPopup>(i);
    AddGameClass<ContentDownloadPopup>(i);
    i->Add<PictureDownloadFlags>();
    AddGameClass<PictureDownload>(i);
    AddGameClass<PictureDownloader>(i);
}

// The cloud copy of the save and its conflicts.
void EnterCloud(sr::Image* i) {
    i->Add<CloudSyncState>();
    AddGameClass<CloudSaveSync>(i);
    AddGameClass<CloudAccountReminder>(i);
    // The developer screen's save copies (the screen opens in a development
    // build's content only).
    AddGameClass<SaveCompareActions>(i);
#if ORVAN_DEVELOPMENT_BUILD
    // The save comparison's button on the developer screen.
    AddGameClass<SaveCompareButton>(i);
#endif
    AddGameClass<SocialLocalUser>(i);
    // Cloud saving and documents.
    AddGameClass<NativeCloud>(i);
    AddGameClass<CloudPrefs>(i);
    AddGameClass<FileStore>(i);
    AddGameClass<CloudFileStore>(i);
    AddGameClass<DocumentStore>(i);
    AddGameClass<CloudDocument>(i);
    AddGameClass<CloudManager>(i);
}

// The plug-ins' bindings, web requests, notifications and the service settings.
void EnterBindings(sr::Image* i) {
    AddGameClass<RequestHost>(i);
    i->Add<WebRequest::RemoteTextId>();
    AddGameClass<WebRequest>(i);
    // The small flag and switch components.
    AddGameClass<OnceEventFlags>(i);
    AddGameClass<EnabledSwitch>(i);
    AddGameClass<GlobalSwitch>(i);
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
    AddGameClass<UrlOpener>(i);
    // The local notifications and the push permission prompt.
    i->Add<NotificationKind>();
    AddGameClass<NotificationRecord>(i);
    AddGameClass<NativeNotifications>(i);
    AddGameClass<LocalNotificationQueue>(i);
    AddGameClass<NotificationPermissionPrompt>(i);
    // The native plug-ins' answers and what the game hands them.
    AddGameClass<PluginDeploymentSettings>(i);
    i->Add<AdFeatureWordKind>();
    AddGameClass<NativePlugins>(i);
    AddGameClass<PluginReplyReceiver>(i);
    AddGameClass<NativeAds>(i);
    AddGameClass<SocialBridge>(i);
    // The launch link, the update check and the offline screen's button.
    AddGameClass<LaunchLink>(i);
    AddGameClass<UpdateCheck>(i);
    AddGameClass<OfflineScreenButton>(i);
    AddGameClass<LaunchLinkScreenOpener>(i);
    AddGameClass<SocialFriendProfile>(i);
    AddGameClass<SocialBridge>(i);
    AddGameClass<FriendRankingEntry>(i);
    AddGameClass<FriendRankingList>(i);
    AddGameClass<CertificateTrust>(i);
    AddOfferClasses(i);
}

// Analytics: the manager, its events and sources.
void EnterAnalytics(sr::Image* i) {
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
    // The game settings with their downloaded overrides, their label and
    // what they ask of the rest of the game.
    AddGameClass<NativeAnalytics>(i);
    AddGameClass<NativeUtils>(i);
}

// The downloadable content packs.
void EnterContentPacks(sr::Image* i) {
    // The content packs.
    AddContentPackClasses(i);
    // What the menu's bundle actions read of a downloaded character.
    AddGameClass<BundleCharacterOffer>(i);
    AddGameClass<BundleCharacterReady>(i);
    AddGameClass<BundleCharacterRecords>(i);
}

// The age gate and the feature restrictions it rules.
void EnterAgeGate(sr::Image* i) {
    // The screen manager and the feature gate it reads.
    AddGameClass<FeatureGateFlag>(i);
    AddGameClass<AgeGateScreen>(i);
    AddGameClass<AgeGate>(i);
    AddGameClass<LayoutOffset>(i);
    AddGameClass<OfferRestrictionToggle>(i);
    i->Add<FeatureId>();
    AddGameClass<FeatureEntry>(i);
    AddGameClass<FeatureRestrictions>(i);
}

// Tournaments.
void EnterTournaments(sr::Image* i) {
    AddGameClass<TournamentWindow>(i);
    AddGameClass<TournamentSchedule>(i);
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

// The social layer and Game Center.
void EnterSocial(sr::Image* i) {
    AddGameClass<LeaderboardListPanel>(i);
    AddGameClass<FriendRecord>(i);
    AddGameClass<DefaultFriendPicture>(i);
    AddGameClass<NativePicture>(i);
    AddGameClass<AchievementEntry>(i);
    AddGameClass<ProgressAwards>(i);
    i->Add<LeaderboardId>();
    i->Add<ScoreRecord>();
    AddGameClass<LeaderboardEntry>(i);
    AddGameClass<LeaderboardPanel>(i);
    AddGameClass<LeaderboardScores>(i);
    AddGameClass<LeaderboardRanking>(i);
    AddGameClass<LeaderboardRequest>(i);
    AddGameClass<LeaderboardPage>(i);
    AddGameClass<LeaderboardLoader>(i);
    AddGameClass<SocialHub>(i);
    AddGameClass<ShareScoreButton>(i);
    AddGameClass<FriendRowLink>(i);
    AddGameClass<FeatureGatedObject>(i);
    AddGameClass<SocialLoginLabel>(i);
    AddGameClass<OnlineRequestRelay>(i);
    AddGameClass<SocialRunReport>(i);
}

// Adverts and the rewarded offer.
void EnterAds(sr::Image* i) {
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

// Video recording.
void EnterRecording(sr::Image* i) {
    AddGameClass<VideoRecordingSettings>(i);
    AddGameClass<VideoRecordingController>(i);
    AddGameClass<RecordButtonToggle>(i);
}

}  // namespace

void RegisterOnlineClasses(sr::Image* i) {
    EnterDownloads(i);
    EnterCloud(i);
    EnterBindings(i);
    EnterAnalytics(i);
    EnterContentPacks(i);
    EnterAgeGate(i);
    EnterTournaments(i);
    EnterSocial(i);
    EnterAds(i);
    EnterRecording(i);
}

}  // namespace Game
