#pragma once

#include <cstdint>

// The C entry points of the native plug-ins, the one plug-in header the
// game's bindings include. Texts cross as NUL-terminated UTF-8 borrowed for
// the call; a returned text is a malloc copy the caller frees with free();
// booleans are 32-bit 0 or 1. A null text is taken as the empty text. Main
// thread; later answers arrive as messages to named scene objects.
extern "C" {

// Plug-in settings.
void pluginSetConfigValue(const char* key, const char* value);
void pluginsReservedHook(const char* first, const char* second);

// The analytics relay.
void analyticsStart();
int32_t analyticsIdentity(int32_t value);
void analyticsAddParameter(const char* key, const char* value);
void analyticsLogEvent(const char* name);
void analyticsLogEventWithParameters(const char* name);
void analyticsStoreParameterSet(const char* name);
int32_t analyticsSetCustomKey(const char* key, const char* value);
char* analyticsGetEmptyString();
void attributionStartTracking();
void attributionTrackEvent(const char* name, const char* value);
void analyticsSetUserAttribute(const char* name, const char* value, int32_t kind);
void analyticsReservedPair(const char* first, const char* second);
void analyticsReservedSingle(const char* text);
// The relay's gate over every analytics back-end: shut (1) at start; 0 opens
// it, and an analyticsStart that waited runs then.
void analyticsSetBlocked(int32_t blocked);
// 1 while the gate is shut, 0 once it is open.
int32_t analyticsIsBlocked();
// The event-analytics service itself: configured, an event with its
// parameters as a JSON object text (anything else: no parameters), a user
// property (value first). Behind the same gate.
void analyticsConfigure();
void analyticsLogEventJson(const char* name, const char* parameters);
void analyticsSetUserProperty(const char* value, const char* name);
// The event-analytics service's batch collection address the deployment
// gives (ORVAN_ANALYTICS_COLLECTION_URL), "" when it gives none.
char* analyticsCollectionUrl();

// The age-block switch: "SocialNetwork", "PushNotif" or "Adverts" (exact),
// blocked or not for the player; other names and null do nothing.
void ageBlockFeature(const char* name, int32_t blocked);

// The ads plugin. Placements: "VIDEO_REWARD_AD", "INTERSTITIAL_AD",
// "NATIVE_AD". Native-advert fields reach "NativeAdManager".
void adsConfigure(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g);
int32_t adsIsNetworkAvailable();
void adsShowMainMenuInterstitial(const char* location);
int32_t adsIsRewardedVideoEnabled();
int32_t adsIsAdReady(const char* name);
void adsLoadAd(const char* name);
void adsShowRewardedVideo(const char* name);
void adsShowInterstitial(int32_t alternate);
void adsShowDefaultInterstitial(const char* location);
void adsLoadInterstitial();
void adsLoadNativeAd();
void adsShowNativeAd();
void adsMarkNativeAdUsed();
void adsNativeAdTapped();
void adsNativeAdChoicesTapped();
void adsNativeAdImpression();
void adsSetRewardedVideoReward(const char* currency);
void adsShowMoreApps();
void adsAppendString(const char* text);
// Reserved: no effect.
void adsIdentity();
void adsReservedHookA();
void adsReservedHookB(const char* location);
void adsReservedHookC(const char* first, const char* second);
void adsReservedHookD();
// The oldest granted reward as "<currency>|<amount>", "" when none waits.
char* adsTakeReward();

// The ads plugin's offer-wall and rewarded-video service: kind 0 the offer
// advert, kind 1 the video. Its answers are messages to the receiver
// object: "OnOfferWallAdAvailable" ("<kind>|<ad id>"),
// "OnOfferWallAdNotAvailable" and "OnOfferWallRequestFailed" ("<kind>"),
// "OnOfferWallRequestError" (a text), "OnOfferWallAdFinished"
// ("<kind>|<status>"), "OnOfferWallCurrency" ("<currency>|<amount>") and
// "OnOfferWallNotice" (a text).
int32_t offerWallStart(const char* appKey, const char* userId, const char* placement);
void offerWallSetOption(int32_t on);
void offerWallSetReceiver(const char* objectName);
void offerWallRequest(int32_t kind, int32_t notify);
void offerWallShow(int32_t kind, const char* adId);
void offerWallRequestCurrency(const char* currency, int32_t notify);

// Device services, alerts, the store page, the launch URL and the local
// notifications handed to the system at each background entry. A
// notification text is records joined by "*" (one record in mode 1; mode 0
// or an empty text keeps the queue), each "title|body|yyyy-MM-dd HH:mm:ss".
int32_t networkIsReachable();
int32_t deviceIsNotLandscape();
// Whether a cloud account is signed in on the device.
int32_t iCloudIsAccountAvailable();
// The game's own server the deployment names (ORVAN_GAME_SERVER_ADDRESS,
// its base address: "http://127.0.0.1:8080/"), "" when it names none.
char* gameServerAddress();
// The root certificate (a PEM file) an https game server's chain must reach
// (ORVAN_GAME_SERVER_ROOT), "" when the deployment names none: the
// system's roots then judge it.
char* gameServerRootFile();
char* getVendorIdentifier();
void pasteboardSetString(const char* text);
void alertShowSimple(const char* title, const char* message, const char* button);
// Two buttons, cancel first; the accept button asks the system for the
// notification permission.
void notificationShowPermissionMessage(const char* title, const char* message, const char* cancel, const char* accept);
void pushSetAlertsEnabled(int32_t enabled);
// The push client: the system's permission request, and a pushed message to
// another player (by the service's id for him).
void notificationRequestPermission();
void pushSendToNetworkId(const char* receiver, const char* message);
void pushShowDeferredAlert();
void storeOpenAppPage(const char* appId);
char* takeLaunchUrl();
// The photo library: 0 undetermined (1 in the argument's bit 0 asks for
// access then), 1 restricted, 2 denied, 3 authorised. Saving a picture
// (PNG or JPEG bytes) answers 1 when it was saved; without access it
// answers 0 and, when asked, shows the alert of the three texts.
int32_t photoLibraryAuthorizationStatus(int32_t requestWhenUndetermined);
int32_t photoLibrarySaveImage(const uint8_t* bytes, int32_t length, const char* name, int32_t showAlertWhenDenied,
                              const char* title, const char* message, const char* button);
void localNotificationsQueue(const char* text, int32_t mode);
void localNotificationsClearQueue();
// URLs the system can open (web addresses here), the advertising identifier
// (null when the system has none), the system music player, and the device
// locale as the game's language (0 none, 1 to 5) and country (1 to 126,
// 0 none) numbers.
int32_t canOpenUrl(const char* url);
int32_t openUrlIfPossible(const char* url);
char* getAdvertisingIdentifier();
int32_t isMusicPlayerPlaying();
int32_t getLocaleLanguage();
int32_t getLocaleCountry();
// The frames a purchase paid in rings or gems waits for the device's
// payment answer (0: it answers at once).
int32_t getPurchaseHoldFrames();

// The social network: replies to "Community" ("OnSocialNetwork..." and
// "GotScoreBeatenMessage"); Game Center's authentication and score replies
// go there too. Silent while the "SocialNetwork" switch blocks it.
void socialInitialise(int64_t applicationId);
// The social login without login screen, then Game Center's.
void socialAuthenticateAll();
void socialNetworkLoginRead();
void socialNetworkLoginPublish();
void socialNetworkRequestReadPermissions();
void socialNetworkRequestPublishPermissions();
void socialNetworkLogout();
void socialNetworkHandleDidBecomeActive();
void socialNetworkCloseSession();
int32_t socialNetworkHandleOpenUrl(const char* url, const char* sourceApplication);
void socialSendScore(const char* leaderboardId, int32_t score);
// 1 when the system's share sheet for the social network is missing or not
// set up; 0 otherwise and while blocked.
int32_t socialIsSocialNetworkShareUnavailable();
// Empty recipients invite the friends who do not play yet.
void socialNetworkInviteFriends(const char* recipients, const char* title, const char* message);
void gameCenterResetAchievements();
// The saved-photos album: its access (0 not determined, 1 restricted, 2
// denied, 3 authorised; with bit 0 of request set, an undetermined access
// puts the system's question to the player and still answers 0), and the
// save of an encoded image (PNG or JPEG), 1 when saved; without access 0,
// after a one-button alert of the three texts when showAlert is set.
int32_t photoLibraryAuthorizationStatus(int32_t request);
int32_t photoLibrarySaveImage(const uint8_t* bytes, int32_t length, const char* name, int32_t showAlert,
                              const char* title, const char* message, const char* button);

// The friends leaderboard of an id: loaded once (its list reaches
// "Community" as "OnRefreshSuccess"), kept until released. A record's picture
// (128 x 128 RGBA, bottom row first) is copied by the record's place; the
// bytes copied, 0 when it has none or the board is not loaded.
void socialSetCallbackReceiver(const char* leaderboardId, int32_t maxCount);
void socialRemoveCallbackReceiver(const char* leaderboardId);
int32_t socialCopyPicture(const char* leaderboardId, int32_t index, uint8_t* buffer, int32_t size);

// The share sheet (its outcome to "Community" as "OnShareMessageComplete")
// and the web view overlay.
int32_t shareIsAvailable();
void shareShowSheet(const char* text);
void webViewShow(const char* url);

// The cloud key-value store and document container. Setters take the value
// first, except the double setter (key first); the dictionary texts are JSON
// objects, the key list a JSON array. Changes reach "iCloudManager" as
// "keyValueStoreDidChange", "ubiquityIdentityDidChange" and
// "documentStoreUpdated".
int32_t iCloudSynchronize();
char* iCloudGetUbiquityIdentityToken();
int32_t iCloudHasKey(const char* key);
char* iCloudGetAllKeysJson();
int32_t iCloudRemoveAllKeys();
void iCloudRemoveKey(const char* key);
char* iCloudGetString(const char* key);
void iCloudSetString(const char* value, const char* key);
char* iCloudGetDictionaryJson(const char* key);
void iCloudSetDictionaryJson(const char* json, const char* key);
float iCloudGetDouble(const char* key);
void iCloudSetDouble(const char* key, double value);
int32_t iCloudGetInt(const char* key);
void iCloudSetInt(int32_t value, const char* key);
int32_t iCloudGetBool(const char* key);
void iCloudSetBool(int32_t value, const char* key);
int32_t iCloudIsDocumentStoreAvailable();
char* iCloudGetDocumentsPath();
int32_t iCloudIsFileInCloud(const char* name);
int32_t iCloudIsFileDownloaded(const char* name);
int32_t iCloudAddFile(const char* name);
void iCloudEvictFile(const char* name);

// The tournament and challenge service. Dictionaries cross as text, each
// key and each value on a line of its own. The interface's callbacks reach
// "TournamentService" as "OnMatchReceived" (the match's dictionary),
// "OnInterfaceClosed", "OnServiceFailed" (the message) and
// "OnSocialLoginRequested" ("1" when a cached login will do); the
// service's notifications reach it as the shell routes them.
int32_t tournamentIsSupported();
// The game allows the service to initialise itself; it then reports itself
// initialised.
void tournamentAllowStart();
int32_t tournamentIsInitialised();
void tournamentSetLanguage(const char* code);
void tournamentRequestChallengeCounts();
void tournamentRequestInfo();
void tournamentRequestPrizes();
void tournamentAcknowledgePrizes(const char* transaction, int32_t consumed);
// 1 when the interface opened.
int32_t tournamentLaunch();
// 1 when the result was accepted.
int32_t tournamentSubmitResult(const char* fields);
// Null declines the login.
void tournamentAnswerSocialLogin(const char* fields);

// The gameplay-video recorder: its availability reaches "VideoRecording"
// as "OnRecordingAvailability" ("1" or "0") once it is initialised.
void recordingInitialise();
void recordingStart();
void recordingPause();
void recordingResume();
void recordingStop();
void recordingSetMetadata(const char* key, const char* value);
void recordingShowSharing();
}
