#pragma once
#include <string_view>

// The game's fixed texts.
namespace Game::Names {

// A listener's handler of an event is the method named HandlerPrefix + the
// event's name; a listener without one falls back on CatchAllHandlerName.
inline constexpr std::string_view HandlerPrefix = "On";
inline constexpr std::string_view CatchAllHandlerName = "OnAnyEvent";

// Events.
inline constexpr std::string_view SaveRequested = "SaveRequested";  // the store is about to write
inline constexpr std::string_view ConfigLoaded = "ConfigLoaded";    // a configuration load attempt ended
inline constexpr std::string_view SettingsLoaded = "SettingsLoaded";  // downloaded settings overrides were applied
// Panels: the menu screens' first push and last hide; the store menu's
// overlay shown or hidden (one bool).
inline constexpr std::string_view MenuOpened = "MenuOpened";
inline constexpr std::string_view MenuClosed = "MenuClosed";
inline constexpr std::string_view ScreenClosing = "ScreenClosing";  // (the screen's panel, or null)
inline constexpr std::string_view StoreMenuVisibility = "StoreMenuVisibility";

// The game's flow.
inline constexpr std::string_view GameFlowStateChanged = "GameFlowStateChanged";      // (state) a state was applied
inline constexpr std::string_view GameFlowStateSettled = "GameFlowStateSettled";      // (state) the scene is ready for it
inline constexpr std::string_view GameFlowStateAnnounced = "GameFlowStateAnnounced";  // (state) the transition began
inline constexpr std::string_view ContentReady = "ContentReady";                      // the scene is ready
inline constexpr std::string_view LevelReady = "LevelReady";                          // a level has loaded
inline constexpr std::string_view RunStarted = "RunStarted";                          // a fresh run began
inline constexpr std::string_view RunStarting = "RunStarting";  // the transition leaves for a fresh run
inline constexpr std::string_view RunEnded = "RunEnded";        // the run ended (game over)
inline constexpr std::string_view GamePaused = "GamePaused";
inline constexpr std::string_view PausedWhileBackgrounded = "PausedWhileBackgrounded";
inline constexpr std::string_view TransitionPageBegun = "TransitionPageBegun";
inline constexpr std::string_view TransitionPageShown = "TransitionPageShown";
inline constexpr std::string_view TransitionLeaving = "TransitionLeaving";    // the last page leaves
inline constexpr std::string_view TransitionFinished = "TransitionFinished";  // the last page is hidden
inline constexpr std::string_view TransitionReleased = "TransitionReleased";  // the held last page may go
inline constexpr std::string_view GamePauseRequest = "GamePauseRequest";      // no sender
inline constexpr std::string_view GamePauseCancel = "GamePauseCancel";        // no sender
inline constexpr std::string_view TimeFreezeOn = "TimeFreezeOn";    // an advert is shown
inline constexpr std::string_view TimeFreezeOff = "TimeFreezeOff";  // the advert has gone
inline constexpr std::string_view PlayerDown = "PlayerDown";        // no sender
inline constexpr std::string_view PlayerRestored = "PlayerRestored";
inline constexpr std::string_view LeaderboardRequested = "LeaderboardRequested";  // (request)
inline constexpr std::string_view LeaderboardLoaded = "LeaderboardLoaded";        // (key, hasScores)
// The revive offer and the store.
inline constexpr std::string_view ReviveTaken = "ReviveTaken";                // (byVideo)
inline constexpr std::string_view ReviveDeclined = "ReviveDeclined";
inline constexpr std::string_view ReviveTokensNeeded = "ReviveTokensNeeded";  // (bool) the offer opened the store
inline constexpr std::string_view StorePurchaseCompleted = "StorePurchaseCompleted";  // (item, result)

// Methods reached by name.
inline constexpr std::string_view StartReadinessWait = "StartReadinessWait";  // invoked after the last page shows
// The registry's load handler of every registrant (the loaded root section).
inline constexpr std::string_view SaveDataLoadedHandler = "OnSaveDataLoaded";
// The game settings' two download routines, started and stopped by name.
inline constexpr std::string_view FetchEndpointsRoutine = "FetchEndpointsRoutine";
inline constexpr std::string_view FetchOverridesRoutine = "FetchOverridesRoutine";

// Objects, panels, configuration.
inline constexpr std::string_view TransitionObjectName = "LoadingTransition";  // the transition's PageSequence
inline constexpr std::string_view SpecialPanelKey = "SpecialGameOver";  // the game-over panel of long-time players
inline constexpr std::string_view TuningSection = "Tuning";
inline constexpr std::string_view FlowConfigFlagKey = "TaggedObjectsVisible";
inline constexpr std::string_view SceneSection = "Zones";
inline constexpr std::string_view SceneSettingKeyA = "ZoneOneAllowed";
inline constexpr std::string_view SceneSettingKeyB = "ZoneZeroAllowed";
inline constexpr std::string_view MainScoreBoard = "MainScore";  // the leaderboard's platform id

// Start-up: the notifications' object, the three tags the scene anchors
// gather marked objects under, and the folder asset paths begin with.
inline constexpr std::string_view NotificationObjectName = "Notifications";
inline constexpr std::string_view MarkerTagA = "MarkerA";
inline constexpr std::string_view MarkerTagB = "MarkerB";
inline constexpr std::string_view MarkerTagC = "MarkerC";
inline constexpr std::string_view AssetPathPrefix = "Assets";
// The first-run tutorial's mode changed (one int).
inline constexpr std::string_view TutorialModeChanged = "TutorialModeChanged";

// Analytics events of the revive...
inline constexpr std::string_view ReviveByVideoEvent = "ReviveByVideo";
inline constexpr std::string_view ReviveBoughtEvent = "ReviveBought";
inline constexpr std::string_view ReviveAfterStoreEvent = "ReviveAfterStore";
// ...and of a run's start, with its one parameter.
inline constexpr std::string_view RunStartedAnalyticsEvent = "RunStart";
inline constexpr std::string_view RunStartedAnalyticsParameter = "source=flow";

// Messages sent by name.
// A panel's show and hide: sent to the object the panel animates (no
// receiver required).
inline constexpr std::string_view PanelPlayMessage = "OnActivate";
// Broadcast to a menu screen's object and its children as the screen is
// opened (a frame after it was asked for) and as it is closed.
inline constexpr std::string_view ScreenShowMessage = "OnScreenShow";
inline constexpr std::string_view ScreenHideMessage = "OnScreenHide";
// Broadcast to the root objects a restart destroys, before they go.
inline constexpr std::string_view GameShutdownMessage = "OnGameShutdown";

// The game settings: the section of the override texts, the endpoint
// reply's keys, the group's save key, the status texts and the analytics
// event of a group change.
inline constexpr std::string_view SettingsSection = "settings";  // as the parser keeps it: lower case
inline constexpr std::string_view SettingsStatusKey = "status";
inline constexpr std::string_view SettingsServer8Key = "server8";
inline constexpr std::string_view SettingsServer6Key = "server6";
inline constexpr std::string_view SettingsServer4Key = "server4";
inline constexpr std::string_view SettingsGroupReplyKey = "group";
inline constexpr std::string_view SettingsGroupKey = "SettingsGroup";
inline constexpr std::string_view SettingsStatusUnset = "unset";
inline constexpr std::string_view SettingsGroupPrefix = "group ";
inline constexpr std::string_view SettingsSavedSuffix = " (saved)";
inline constexpr std::string_view SettingsDownloadedSuffix = " (downloaded)";
inline constexpr std::string_view SettingsGroupChangedEvent = "SettingsGroupChanged";
inline constexpr std::string_view SettingsOldGroupParameter = "oldGroup";
inline constexpr std::string_view SettingsNewGroupParameter = "newGroup";
// Run-summary entries of the settings download's end.
inline constexpr std::string_view SettingsGroupSummary = "settingsGroup";
inline constexpr std::string_view SettingsReadySummary = "settingsReady";

// The session identifier before the session service has one.
inline constexpr std::string_view SessionIdPlaceholder = "NO-SESSION";

// The request table's raw texts (under the streaming assets) and the
// server tokens of entries 4, 6 and 8.
inline constexpr std::string_view ConfigPrimaryFile = "config-primary.txt";
inline constexpr std::string_view ConfigFallbackFile = "config-fallback.txt";
inline constexpr std::string_view SettingsEndpointFile = "settings-endpoint.json";
inline constexpr std::string_view SettingsOverrideFileA = "settings-override-a.txt";
inline constexpr std::string_view SettingsOverrideFileB = "settings-override-b.txt";
inline constexpr std::string_view UrlTokenEntry4 = "{server4}";
inline constexpr std::string_view UrlTokenEntry6 = "{server6}";
inline constexpr std::string_view UrlTokenEntry8 = "{server8}";

// The remote texts: the request host's object, the cache-busting query, the
// cache file's separator, key joiner and path, and the request errors.
inline constexpr std::string_view RequestHostName = "RemoteTextRequests";
inline constexpr std::string_view CacheBusterFormat = "?cb={0}";
inline constexpr std::string_view CacheFieldSeparator = "#";
inline constexpr std::string_view CacheKeyJoiner = "|";
inline constexpr std::string_view RemoteTextPathFormat = "{0}/rt{1}.txt";
inline constexpr std::string_view CacheMissingError = "No cached copy";
inline constexpr std::string_view CacheFormatError = "The cached copy is malformed";
inline constexpr std::string_view CacheChecksumError = "The cached copy fails its checksum";
inline constexpr std::string_view DownloadTimeoutError = "The download timed out";

// The feature switches' save keys, and the keys of an earlier game's save
// whose presence shows earlier play.
inline constexpr std::string_view AlternateModeKey = "AlternateMode";
inline constexpr std::string_view AdsSuppressedKey = "AdsSuppressed";
inline constexpr std::string_view EarlierSaveKeyA = "LegacyProgress";
inline constexpr std::string_view EarlierSaveKeyB = "LegacyCoins";
inline constexpr std::string_view EarlierSaveKeyC = "LegacyBestScore";
inline constexpr std::string_view EarlierSaveKeyD = "LegacyUnlocks";

// What joins the parts of a version text.
inline constexpr std::string_view VersionSeparator = ".";

// The save file under the persistent data folder.
inline constexpr std::string_view SaveFileName = "save.txt";

}  // namespace Game::Names
