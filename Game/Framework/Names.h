#pragma once
#include <string_view>

// The game's fixed texts.
namespace Game::Names {

// A listener's handler of an event is the method named HandlerPrefix + the
// event's name; a listener without one falls back on CatchAllHandlerName.
inline constexpr std::string_view HandlerPrefix = "On";
inline constexpr std::string_view CatchAllHandlerName = "OnAnyEvent";

// The one message every HUD element shows and hides its objects with.
inline constexpr std::string_view HudToggleMessage = "OnHudToggle";
// The HUD's camera, its texts and its save key.
inline constexpr std::string_view UiCameraTag = "UICamera";
inline constexpr std::string_view MainCameraTag = "MainCamera";
inline constexpr std::string_view HudHiddenKey = "HudHidden";  // the settings' HUD switch, saved
inline constexpr std::string_view HudZeroText = "0";
inline constexpr std::string_view HudMultiplierPrefix = "x";
inline constexpr std::string_view HudMultiplierResetText = "x1";
inline constexpr std::string_view PopupPlainPrefix = "+{0}";
inline constexpr std::string_view PopupBonusPrefix = "BONUS +{0}";
inline constexpr std::string_view PopupBonusIcon = "BonusIcon";
inline constexpr std::string_view ZoneMarkerSection = "ZoneMarkers";
inline constexpr std::string_view ZoneMarkerKeySuffix = "Marker";
// A zone's score bonus: in the tuning section, the flag key is the zone's
// name + KeySeparator, the bonus key that + ZoneBonusKeySuffix.
inline constexpr std::string_view ZoneBonusKeySuffix = "Bonus";
inline constexpr std::string_view RivalConfigSection = "Rival";
inline constexpr std::string_view RivalLiveGapKey = "LiveGap";
inline constexpr std::string_view RivalNameChild = "RivalName";
inline constexpr std::string_view RivalGapChild = "RivalGap";
inline constexpr std::string_view RivalRankChild = "RivalRank";
inline constexpr std::string_view RivalPictureChild = "RivalPicture";
inline constexpr std::string_view RivalScopeAll = "All";  // the leaderboard scope's value 0
inline constexpr std::string_view PackProgressFormat = "{0}/{1}";
inline constexpr std::string_view TokenCountLabelName = "TokenCount";
inline constexpr std::string_view TokenCountFormat = "{0}/{1}";
inline constexpr std::string_view ChallengesOpenKey = "ChallengesOpen";
inline constexpr std::string_view ChallengesDoneKey = "ChallengesDone";
// Messages to the hero object (no receiver required): a pad boost's begin
// and end, a lane change (the steer direction).
inline constexpr std::string_view PadBoostBegin = "PadBoostBegin";
inline constexpr std::string_view PadBoostEnd = "PadBoostEnd";
inline constexpr std::string_view LaneChanged = "LaneChanged";
inline constexpr std::string_view LaneChangeMessage = "LaneChangeStarted";  // (direction)
inline constexpr std::string_view JumpMessage = "JumpStarted";              // (FloatPair)
inline constexpr std::string_view LandMessage = "JumpLanded";
inline constexpr std::string_view DropLandedMessage = "DropLanded";
inline constexpr std::string_view RollMessage = "RollBegun";  // (FloatPair: hold time, end speed)
inline constexpr std::string_view RunResumeMessage = "RunResumed";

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

// The configuration text format: the line heading a section is
// "section = name"; a block lies between a "{" line and a "}" line; "="
// splits a pair, double quotes keep it from splitting.
inline constexpr std::string_view ConfigSectionKeyword = "section";
inline constexpr std::string_view ConfigOpenMarker = "{";
inline constexpr std::string_view ConfigCloseMarker = "}";
inline constexpr char16_t ConfigSeparator = u'=';
inline constexpr char16_t ConfigQuote = u'"';
// What configuration keys are specialised by: the build's identifier (less
// its common prefix) and the application's version; the lowest version.
inline constexpr std::string_view BuildIdentifier = "com.orvan.runner";
inline constexpr std::string_view BuildIdentifierPrefix = "com.orvan.";
inline constexpr std::string_view ApplicationVersion = "2.5.0";
inline constexpr std::string_view MinimumVersion = "0.0";

// The string tables: their prefabs' folder and path (folder, table name,
// language, layer), the text of a key a table lacks (key, hash) and its
// marker, the text of a table not built yet.
inline constexpr std::string_view StringTableFolder = "StringTables";
inline constexpr std::string_view StringTablePathFormat = "{0}/{1}_{2}_{3}";
inline constexpr std::string_view MissingTextMarker = "#MISSING";
inline constexpr std::string_view MissingTextFormat = "#MISSING[{0}:{1}]";
inline constexpr std::string_view UnbuiltTableText = "#UNBUILT";
// The numbers' group separator: its key, and the text a table gives for a
// space (the tables' texts are trimmed) with the space it stands for.
inline constexpr std::string_view GroupSeparatorKey = "NumberGroupSeparator";
inline constexpr std::string_view GroupSeparatorPlaceholder = "{space}";
inline constexpr std::string_view GroupSeparatorReplacement = " ";

// The debug switch of the unlocalised-label tint (one bool), and the texts
// it leaves alone: empty, or digits, spaces, punctuation and symbols only.
inline constexpr std::string_view UntranslatedTextPattern = "^[\\d\\s\\p{P}\\p{S}]*$";


// Start-up: the notifications' object, the three tags the scene anchors
// gather marked objects under, and the folder asset paths begin with.
inline constexpr std::string_view NotificationObjectName = "Notifications";
inline constexpr std::string_view MarkerTagA = "MarkerA";
inline constexpr std::string_view MarkerTagB = "MarkerB";
inline constexpr std::string_view MarkerTagC = "MarkerC";
inline constexpr std::string_view AssetPathPrefix = "Assets";

// Analytics events of the revive...
inline constexpr std::string_view ReviveByVideoEvent = "ReviveByVideo";
inline constexpr std::string_view ReviveBoughtEvent = "ReviveBought";
inline constexpr std::string_view ReviveAfterStoreEvent = "ReviveAfterStore";
// ...and the flow's, right before it asks for the adverts' preloads.
inline constexpr std::string_view AdPreloadEvent = "AdPreloadEvent";
inline constexpr std::string_view AdPreloadValue = "AdPreloadValue";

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

// The request table's raw texts (under the streaming assets) and the
// server tokens of entries 4, 6 and 8.
inline constexpr std::string_view ConfigPrimaryFile = "config-primary.txt";
inline constexpr std::string_view ConfigFallbackFile = "config-fallback.txt";
inline constexpr std::string_view SettingsEndpointFile = "settings-endpoint.json";
inline constexpr std::string_view SettingsOverrideFileA = "settings-override-a.txt";
inline constexpr std::string_view SettingsOverrideFileB = "settings-override-b.txt";
// Entry 2: the special offers' list.
inline constexpr std::string_view SpecialOffersFile = "special-offers.txt";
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
// A kept copy is written under its name with this added, then renamed.
inline constexpr std::string_view PartialFileSuffix = ".part";
inline constexpr std::string_view DownloadTimeoutError = "The download timed out";

// The game server's paths (below the address the deployment names) of the
// request entries it serves, and the names the log and the run summary give
// those texts; a refused answer's error and the sources a text came from.
inline constexpr std::string_view ServerSettingsEndpointPath = "settings/endpoint.json";
inline constexpr std::string_view ServerSettingsOverridePathA = "settings/override-a.txt";
inline constexpr std::string_view ServerSettingsOverridePathB = "settings/override-b.txt";
inline constexpr std::string_view ServerStoreOverridesPathA = "store/overrides-a.txt";
inline constexpr std::string_view ServerStoreOverridesPathB = "store/overrides-b.txt";
inline constexpr std::string_view ServerConfigPrimaryPath = "config/primary.txt";
inline constexpr std::string_view ServerConfigFallbackPath = "config/fallback.txt";
inline constexpr std::string_view SettingsEndpointName = "the remote settings";
inline constexpr std::string_view SettingsOverrideNameA = "the settings override A";
inline constexpr std::string_view SettingsOverrideNameB = "the settings override B";
inline constexpr std::string_view StoreOverridesNameA = "the store overrides A";
inline constexpr std::string_view StoreOverridesNameB = "the store overrides B";
inline constexpr std::string_view ConfigPrimaryName = "the game configuration";
inline constexpr std::string_view ConfigFallbackName = "the game configuration's fallback";
inline constexpr std::string_view RefusedAnswerError = "The answer was refused";
inline constexpr std::string_view SourceServer = "the game server";
inline constexpr std::string_view SourceKeptCopy = "the kept copy";
inline constexpr std::string_view SourceOwnCopy = "the game's own copy";
inline constexpr std::string_view SourceAddress = "its address";
// Run-summary list of the checked remote texts: "<name>: <source>", or
// "<name>: refused (<reason>)".
inline constexpr std::string_view RemoteTextsSummary = "remoteTexts";

// The reporting parameters of request entries 2 and 3 (only on an https
// address), the number format of the scaled play time and the separator a
// version's parts are joined by in keys and queries.
inline constexpr std::string_view SecureScheme = "https://";
inline constexpr std::string_view UrlParamDevice = "&device=";
inline constexpr std::string_view UrlParamStat77Low = "&newPlayer=";
inline constexpr std::string_view UrlParamStat73 = "&s73=";
inline constexpr std::string_view UrlParamStat0 = "&runs=";
inline constexpr std::string_view UrlParamFloatStat0 = "&km=";
inline constexpr std::string_view UrlParamStat87 = "&s87=";
inline constexpr std::string_view UrlParamStat90 = "&s90=";
inline constexpr std::string_view UrlParamStat77Scaled = "&hours=";
inline constexpr std::string_view UrlParamDeviceModel = "&model=";
inline constexpr std::string_view UrlParamVersion = "&version=";
inline constexpr std::string_view UrlParamSettingsFlags = "&group=";
inline constexpr std::string_view Stat77ScaledFormat = "F2";
inline constexpr std::string_view KeySeparator = "_";

// The session's identifiers: the device id until the platform gives one,
// the session id's format (device, date, real time, platform, language),
// the preference key of the install id and the device id's arrival.
inline constexpr std::string_view DeviceIdPlaceholder = "no-device-id";
inline constexpr std::string_view SessionIdFormat = "{0}_{1}_{2}_{3}_{4}";
inline constexpr std::string_view InstallIdNumberFormat = "D";

// The feature switches' save keys, and the keys of an earlier game's save
// whose presence shows earlier play.
inline constexpr std::string_view EarlierSaveKeyC = "LegacyBestScore";
inline constexpr std::string_view EarlierSaveKeyD = "LegacyUnlocks";

// What joins the parts of a version text.
inline constexpr std::string_view VersionSeparator = ".";

// The save file under the persistent data folder.
inline constexpr std::string_view SaveFileName = "save.txt";

// Analytics events, their parameters and fixed texts.
inline constexpr std::string_view AppStateEvent = "AppState";
inline constexpr std::string_view ElapsedSecondsParameter = "elapsedSeconds";
inline constexpr std::string_view StateParameter = "state";
inline constexpr std::string_view Stat73Parameter = "stat73";
inline constexpr std::string_view Stat77Div10Parameter = "stat77Div10";
inline constexpr std::string_view Stat0Parameter = "stat0";
inline constexpr std::string_view FloatStat0Parameter = "floatStat0";
inline constexpr std::string_view NoValueText = "NoValueText";
// The spline text's: no item of the piece in play; taken out of the names.
inline constexpr std::string_view SplineFallbackText = "SplineFallbackText";
inline constexpr std::string_view SplineRemoveText = "(Clone)";
inline constexpr std::string_view ListSeparator = "|";
inline constexpr std::string_view FieldSeparator = ":";
inline constexpr std::string_view ContentSeparator = "_";
inline constexpr std::string_view NoneText = "NoneText";
inline constexpr std::string_view FlagZero = "0";
inline constexpr std::string_view FlagOne = "1";
// The event-analytics service's record: one line (name, JSON) per event.
inline constexpr std::string_view AnalyticsEventsFile = "analytics-events.jsonl";
// Its lines no upload has been taken with yet, for the next start.
inline constexpr std::string_view AnalyticsPendingFile = "analytics-pending.jsonl";
// The tutorial, the first-session funnel, the prompt gates, the screens,
// the link prompt and the adverts.
inline constexpr std::string_view TutorialStepEvent = "TutorialStep";
inline constexpr std::string_view TutorialCompleteEvent = "TutorialComplete";
inline constexpr std::string_view TutorialStepNames[] = {
    "TutorialStep0", "TutorialStep1", "TutorialStep2", "TutorialStep3", "TutorialStep4", "TutorialStep5",
    "TutorialStep6", "TutorialStep7", "TutorialStep8", "TutorialStep9", "TutorialStep10"};
inline constexpr std::string_view TutorialStartName = "TutorialStartName";
inline constexpr std::string_view FirstTimeText = "FirstTimeText";
inline constexpr std::string_view RepeatText = "RepeatText";
inline constexpr std::string_view StepLabelParameter = "stepLabel";
inline constexpr std::string_view StepFirstParameter = "stepFirst";
inline constexpr std::string_view StepPercentParameter = "stepPercent";
inline constexpr std::string_view StepNameParameter = "stepName";
inline constexpr std::string_view StepValueParameter = "stepValue";
inline constexpr std::string_view FunnelStepA = "FunnelStepA";
inline constexpr std::string_view FunnelStepB = "FunnelStepB";
inline constexpr std::string_view FunnelStepsC[] = {"FunnelStepC1", "FunnelStepC2", "FunnelStepC3"};
inline constexpr std::string_view FunnelStepsD[] = {"FunnelStepD2", "FunnelStepD3"};
inline constexpr std::string_view FunnelStepsE[] = {"FunnelStepE1", "FunnelStepE2", "FunnelStepE3"};
inline constexpr std::string_view FunnelStepsF[] = {"FunnelStepF1", "FunnelStepF2", "FunnelStepF3"};
inline constexpr std::string_view FunnelStepsG[] = {"FunnelStepG1", "FunnelStepG2", "FunnelStepG3"};
inline constexpr std::string_view PromptAcceptedEvent = "PromptAccepted";
inline constexpr std::string_view PromptDeferredEvent = "PromptDeferred";
inline constexpr std::string_view PromptDeclinedEvent = "PromptDeclined";
inline constexpr std::string_view ScreenVisitEvent = "ScreenVisit";
inline constexpr std::string_view ScreenChoiceEvent = "ScreenChoice";
inline constexpr std::string_view ScreenActionEvent = "ScreenAction";
inline constexpr std::string_view ScreenSuffixText = "ScreenSuffixText";
inline constexpr std::string_view ScreenNameParameter = "screenName";
inline constexpr std::string_view ScreenCountParameter = "screenCount";
inline constexpr std::string_view ScreenKeyParameter = "screenKey";
inline constexpr std::string_view PromoIdParameter = "promoId";
inline constexpr std::string_view ScreenTargetParameter = "screenTarget";
inline constexpr std::string_view ChoiceAParameter = "choiceA";
inline constexpr std::string_view ChoiceBParameter = "choiceB";
inline constexpr std::string_view ChoiceValueParameter = "choiceValue";
inline constexpr std::string_view Stat87Parameter = "stat87";
inline constexpr std::string_view Stat90Parameter = "stat90";
inline constexpr std::string_view LinkOpenedEvent = "LinkOpened";
inline constexpr std::string_view LinkPromptAnswerEvent = "LinkPromptAnswer";
inline constexpr std::string_view AnswerParameter = "answer";
inline constexpr std::string_view AdEvent = "AdEvent";
inline constexpr std::string_view AdShownEvent = "AdShown";
inline constexpr std::string_view RewardedAdStartEvent = "RewardedAdStart";
inline constexpr std::string_view AdProviderParameter = "adProvider";
inline constexpr std::string_view AdSourceParameter = "adSource";
inline constexpr std::string_view AdDetailParameter = "adDetail";
inline constexpr std::string_view AdLocationParameter = "adLocation";
inline constexpr std::string_view AdCountParameter = "adCount";
inline constexpr std::string_view AdCountAllParameter = "adCountAll";
inline constexpr std::string_view AdNetworkParameter = "adNetwork";
inline constexpr std::string_view ContextParameter = "context";
inline constexpr std::string_view ContextNameParameter = "contextName";
inline constexpr std::string_view RewardNameParameter = "rewardName";
inline constexpr std::string_view RewardAmountParameter = "rewardAmount";
inline constexpr std::string_view AdRewardOfferText = "AdRewardOfferText";
inline constexpr std::string_view RewardMarkerA = "RewardMarkerA";
inline constexpr std::string_view RewardMarkerB = "RewardMarkerB";
inline constexpr std::string_view RewardKindText = "RewardKindText";
inline constexpr std::string_view RewardAmountText = "RewardAmountText";
inline constexpr std::string_view FirstCurrencyName = "FirstCurrencyName";
inline constexpr std::string_view EventValueParameter = "eventValue";

// The one-time occurrences that go to analytics, and the build's project
// identifier for the cloud-analytics package.
inline constexpr std::string_view OnceEventFirst = "OnceEventFirst";
inline constexpr std::string_view OnceEventSecond = "OnceEventSecond";
inline constexpr std::string_view OnceEventThird = "OnceEventThird";
inline constexpr std::string_view AnalyticsProjectId = "orvan-runner";
// The configuration's flag that the relay's identity hook is handed.
inline constexpr std::string_view AnalyticsConfigSection = "Analytics";
inline constexpr std::string_view AnalyticsConfigKey = "identity";
// The run summary's list of the relay's events.
inline constexpr std::string_view RelaySummaryKey = "analytics relay";
inline constexpr std::string_view AdsCallsSummaryKey = "ads calls";
inline constexpr std::string_view ContextSummaryKey = "analytics contexts";

// Statistic bands: ranges take the lower and the upper bound.
inline constexpr std::string_view RangeFormat = "{0}-{1}";
inline constexpr std::string_view HoursRangeFormat = "{0}-{1}h";
inline constexpr std::string_view MinutesRangeFormat = "{0}-{1}m";
inline constexpr std::string_view MinutesRangeFormatB = "{0}-{1}m";
inline constexpr std::string_view SecondsRangeFormat = "{0}-{1}s";
inline constexpr std::string_view SingleValueFormat = "{0}";
inline constexpr std::string_view ThousandsRangeFormat = "{0}k-{1}k";
inline constexpr std::string_view Range500Format = "{0}-{1}";
inline constexpr std::string_view LongRangeFormat = "{0}-{1}";
inline constexpr std::string_view BandLowText = "BandLowText";
inline constexpr std::string_view BandTopText = "BandTopText";
inline constexpr std::string_view BandLowFiveText = "BandLowFiveText";
inline constexpr std::string_view PlayTimeLowText = "PlayTimeLowText";
inline constexpr std::string_view TimeLowText = "TimeLowText";
inline constexpr std::string_view BandLow25Text = "BandLow25Text";
inline constexpr std::string_view FloatSevenLowText = "FloatSevenLowText";
inline constexpr std::string_view FloatZeroLowText = "FloatZeroLowText";
inline constexpr std::string_view LongLowText = "LongLowText";
inline constexpr std::string_view SecondsLowText = "SecondsLowText";

// The run events: start, setup and end, and their fixed texts.
inline constexpr std::string_view RunStartEvent = "RunStart";
inline constexpr std::string_view RunSetupEvent = "RunSetup";
inline constexpr std::string_view RunEndEvent = "RunEnd";
inline constexpr std::string_view RunEndNormalEvent = "RunEndNormal";
inline constexpr std::string_view RunEndTournamentEvent = "RunEndTournament";
inline constexpr std::string_view RunSetupTournamentEvent = "RunSetupTournament";
inline constexpr std::string_view CharacterParameter = "character";
inline constexpr std::string_view UpgradeLevelsParameter = "upgradeLevels";
inline constexpr std::string_view TrackKindParameter = "trackKind";
inline constexpr std::string_view RunSourceParameter = "runSource";
inline constexpr std::string_view EquippedParameter = "equipped";
inline constexpr std::string_view FloatStat7Parameter = "floatStat7";
inline constexpr std::string_view RunValueParameter = "runValue";
inline constexpr std::string_view Stat60Parameter = "stat60";
inline constexpr std::string_view Stat57Parameter = "stat57";
inline constexpr std::string_view ModeParameter = "mode";
inline constexpr std::string_view TournamentValueParameter = "tournamentValue";
inline constexpr std::string_view CharacterNameParameter = "characterName";
inline constexpr std::string_view Stat124Parameter = "stat124";
inline constexpr std::string_view TournamentEntryAParameter = "tournamentEntryA";
inline constexpr std::string_view TournamentEntryBParameter = "tournamentEntryB";
inline constexpr std::string_view TournamentEntryCParameter = "tournamentEntryC";
inline constexpr std::string_view TournamentEntryDParameter = "tournamentEntryD";
inline constexpr std::string_view EndReasonParameter = "endReason";
inline constexpr std::string_view EndedByQuitParameter = "endedByQuit";
inline constexpr std::string_view NewBestParameter = "newBest";
inline constexpr std::string_view SessionValueAParameter = "sessionValueA";
inline constexpr std::string_view EndStat57Parameter = "endStat57";
inline constexpr std::string_view EndStat58Parameter = "endStat58";
inline constexpr std::string_view EndStat37Parameter = "endStat37";
inline constexpr std::string_view EndStat83Parameter = "endStat83";
inline constexpr std::string_view EndStat14Parameter = "endStat14";
inline constexpr std::string_view EndStat17Parameter = "endStat17";
inline constexpr std::string_view EndStat85Parameter = "endStat85";
inline constexpr std::string_view RunFirstCurrencyParameter = "runFirstCurrency";
inline constexpr std::string_view RunSecondCurrencyParameter = "runSecondCurrency";
inline constexpr std::string_view Stat124And123Parameter = "stat124And123";
inline constexpr std::string_view SectionScoreParameter = "sectionScore";
inline constexpr std::string_view MissionSummaryParameter = "missionSummary";
inline constexpr std::string_view MissionStatesParameter = "missionStates";
inline constexpr std::string_view MapProgressParameter = "mapProgress";
inline constexpr std::string_view MapLevelParameter = "mapLevel";
inline constexpr std::string_view MapPercentParameter = "mapPercent";
inline constexpr std::string_view MapTotalParameter = "mapTotal";
inline constexpr std::string_view StartSourceParameter = "startSource";
inline constexpr std::string_view RunStat4Parameter = "runStat4";
inline constexpr std::string_view RunValuesParameter = "runValues";
inline constexpr std::string_view FloatStat7IntParameter = "floatStat7Int";
inline constexpr std::string_view RunValueEntryParameter = "runValueEntry";
inline constexpr std::string_view StatPair1417Parameter = "statPair1417";
inline constexpr std::string_view RunStat14Parameter = "runStat14";
inline constexpr std::string_view RunStat17Parameter = "runStat17";
inline constexpr std::string_view RunStat85Parameter = "runStat85";
inline constexpr std::string_view PositiveStatsParameter = "positiveStats";
inline constexpr std::string_view RunStat49Parameter = "runStat49";
inline constexpr std::string_view RunStat46Parameter = "runStat46";
inline constexpr std::string_view RunStat83Parameter = "runStat83";
inline constexpr std::string_view ReviveStatsParameter = "reviveStats";
inline constexpr std::string_view RunStat58Parameter = "runStat58";
inline constexpr std::string_view Stat57Minus58Parameter = "stat57Minus58";
inline constexpr std::string_view SpentAmountParameter = "spentAmount";
inline constexpr std::string_view LongStat6Parameter = "longStat6";
inline constexpr std::string_view Upgrade7ActiveParameter = "upgrade7Active";
inline constexpr std::string_view SectionsParameter = "sections";
inline constexpr std::string_view SectionCountParameter = "sectionCount";
inline constexpr std::string_view RunStat130Parameter = "runStat130";
inline constexpr std::string_view SectionCountMinus130Parameter = "sectionCountMinus130";
inline constexpr std::string_view RunStat131Parameter = "runStat131";
inline constexpr std::string_view ContentInfoParameter = "contentInfo";
inline constexpr std::string_view DifficultyParameter = "difficulty";
inline constexpr std::string_view ProgressLevelParameter = "progressLevel";
inline constexpr std::string_view ProgressTotalParameter = "progressTotal";
inline constexpr std::string_view ProgressLevelValueParameter = "progressLevelValue";
inline constexpr std::string_view ProgressFieldAParameter = "progressFieldA";
inline constexpr std::string_view ProgressFieldBParameter = "progressFieldB";
inline constexpr std::string_view ProgressPercentParameter = "progressPercent";
inline constexpr std::string_view OrientationParameter = "orientation";
inline constexpr std::string_view NormalModeText = "NormalModeText";
inline constexpr std::string_view TournamentModeText = "TournamentModeText";
inline constexpr std::string_view ContentModeText = "ContentModeText";
inline constexpr std::string_view QuitReasonText = "QuitReasonText";
inline constexpr std::string_view QuitReportText = "QuitReportText";
inline constexpr std::string_view RunStartSourceBus = "RunStartSourceBus";
inline constexpr std::string_view PortraitText = "PortraitText";
inline constexpr std::string_view LandscapeText = "LandscapeText";
inline constexpr std::string_view NeutralText = "NeutralText";
inline constexpr std::string_view MissionDoneText = "MissionDoneText";
inline constexpr std::string_view MissionOpenText = "MissionOpenText";
inline constexpr std::string_view MarkerText = "MarkerText";

// The session's events: the profile, the first launch and version, the
// social login, the screen info and the menu actions.
inline constexpr std::string_view PlayerProfileEvent = "PlayerProfile";
inline constexpr std::string_view ProfileLoadedEvent = "ProfileLoaded";
inline constexpr std::string_view VersionProfileEvent = "VersionProfile";
inline constexpr std::string_view FirstLaunchEvent = "FirstLaunch";
inline constexpr std::string_view SocialLoginEvent = "SocialLogin";
inline constexpr std::string_view SocialFriendsEvent = "SocialFriends";
inline constexpr std::string_view ScreenInfoEvent = "ScreenInfo";
inline constexpr std::string_view MenuActionEvent = "MenuAction";
inline constexpr std::string_view UtcTimeParameter = "utcTime";
inline constexpr std::string_view DeviceIdParameter = "deviceId";
inline constexpr std::string_view OperatingSystemParameter = "operatingSystem";
inline constexpr std::string_view GameVersionParameter = "gameVersion";
inline constexpr std::string_view SessionIdentifierParameter = "sessionIdentifier";
inline constexpr std::string_view RestrictionParameter = "restriction";
inline constexpr std::string_view FirstCurrencyBalanceParameter = "firstCurrencyBalance";
inline constexpr std::string_view SecondCurrencyBalanceParameter = "secondCurrencyBalance";
inline constexpr std::string_view Stat0ValueParameter = "stat0Value";
inline constexpr std::string_view TournamentSavedParameter = "tournamentSaved";
inline constexpr std::string_view TournamentMarkerParameter = "tournamentMarker";
inline constexpr std::string_view UpgradesParameter = "upgrades";
inline constexpr std::string_view Upgrade11Parameter = "upgrade11";
inline constexpr std::string_view Upgrade12Parameter = "upgrade12";
inline constexpr std::string_view Upgrade13Parameter = "upgrade13";
inline constexpr std::string_view Upgrade14Parameter = "upgrade14";
inline constexpr std::string_view Upgrade15Parameter = "upgrade15";
inline constexpr std::string_view UserIdParameter = "userId";
inline constexpr std::string_view SessionIdParameter = "sessionId";
inline constexpr std::string_view RestrictionPropertyParameter = "restrictionProperty";
inline constexpr std::string_view RestrictionTextParameter = "restrictionText";
inline constexpr std::string_view RelayTextParameter = "relayText";
inline constexpr std::string_view DeviceGenerationParameter = "deviceGeneration";
inline constexpr std::string_view VersionParameter = "version";
inline constexpr std::string_view FirstLaunchParameter = "firstLaunch";
inline constexpr std::string_view SocialUserIdParameter = "socialUserId";
inline constexpr std::string_view ReplyCountParameter = "replyCount";
inline constexpr std::string_view GameCenterTextParameter = "gameCenterText";
inline constexpr std::string_view FriendCountParameter = "friendCount";
inline constexpr std::string_view MenuItemParameter = "menuItem";
inline constexpr std::string_view MenuValueParameter = "menuValue";
inline constexpr std::string_view MenuCounterParameter = "menuCounter";
inline constexpr std::string_view GameVersionText = "1.0.0";

// The store's and the economy's events.
inline constexpr std::string_view StoreItemOpenedEvent = "StoreItemOpened";
inline constexpr std::string_view ItemBoughtEvent = "ItemBought";
inline constexpr std::string_view UpgradeBoughtEvent = "UpgradeBought";
inline constexpr std::string_view ResourceGainedEvent = "ResourceGained";
inline constexpr std::string_view ItemGiftEvent = "ItemGift";
inline constexpr std::string_view ItemGiftRewardEvent = "ItemGiftReward";
inline constexpr std::string_view SingleItemGrantedEvent = "SingleItemGranted";
inline constexpr std::string_view DailyRewardEvent = "DailyReward";
inline constexpr std::string_view DailyRewardClaimedEvent = "DailyRewardClaimed";
inline constexpr std::string_view DailyProgressEvent = "DailyProgress";
// A purchase for real money, and one that ended otherwise; the completed
// purchase's service event goes by the purchase flow's completion name.
inline constexpr std::string_view RealMoneyPurchaseEvent = "RealMoneyPurchase";
inline constexpr std::string_view PurchaseOutcomeEvent = "PurchaseOutcome";
inline constexpr std::string_view ItemKindEntryParameter = "itemKindEntry";
inline constexpr std::string_view ProductIdParameter = "productId";
inline constexpr std::string_view MarkerEntryParameter = "markerEntry";
inline constexpr std::string_view ProductPriceEntryParameter = "productPriceEntry";
inline constexpr std::string_view PurchaseFlagParameter = "purchaseFlag";
inline constexpr std::string_view PurchaseTextAParameter = "purchaseTextA";
inline constexpr std::string_view PurchaseTextBParameter = "purchaseTextB";
inline constexpr std::string_view PurchaseErrorParameter = "purchaseError";
inline constexpr std::string_view PurchaseStatusParameter = "purchaseStatus";
// The intro sequence's steps.
inline constexpr std::string_view SequenceStepEvent = "SequenceStep";
inline constexpr std::string_view StepKindParameter = "stepKind";
inline constexpr std::string_view StepCodeParameter = "stepCode";
inline constexpr std::string_view StepSecondsParameter = "stepSeconds";
inline constexpr std::string_view ItemKindParameter = "itemKind";
inline constexpr std::string_view ItemIdParameter = "itemId";
inline constexpr std::string_view StoreContextParameter = "storeContext";
inline constexpr std::string_view CurrencyParameter = "currency";
inline constexpr std::string_view PriceParameter = "price";
inline constexpr std::string_view NextPaymentTypeParameter = "nextPaymentType";
inline constexpr std::string_view DefaultCharacterParameter = "defaultCharacter";
inline constexpr std::string_view Upgrade9Parameter = "upgrade9";
inline constexpr std::string_view Upgrade6Parameter = "upgrade6";
inline constexpr std::string_view Upgrade5Parameter = "upgrade5";
inline constexpr std::string_view Upgrade2Parameter = "upgrade2";
inline constexpr std::string_view Upgrade1Parameter = "upgrade1";
inline constexpr std::string_view PaidPriceParameter = "paidPrice";
inline constexpr std::string_view PaidBalanceParameter = "paidBalance";
inline constexpr std::string_view ResourceKindParameter = "resourceKind";
inline constexpr std::string_view BoughtItemIdParameter = "boughtItemId";
inline constexpr std::string_view BoughtQuantityParameter = "boughtQuantity";
inline constexpr std::string_view BoughtLevelParameter = "boughtLevel";
inline constexpr std::string_view ResourceNameParameter = "resourceName";
inline constexpr std::string_view AmountParameter = "amount";
inline constexpr std::string_view BalanceParameter = "balance";
inline constexpr std::string_view SourceParameter = "source";
inline constexpr std::string_view RewardNameEntryParameter = "rewardNameEntry";
inline constexpr std::string_view ItemIdEntryParameter = "itemIdEntry";
inline constexpr std::string_view RewardParameter = "reward";
inline constexpr std::string_view RewardQuantityParameter = "rewardQuantity";
inline constexpr std::string_view GrantContextParameter = "grantContext";
inline constexpr std::string_view DayNumberParameter = "dayNumber";
inline constexpr std::string_view DayDataParameter = "dayData";
inline constexpr std::string_view DayTextParameter = "dayText";
inline constexpr std::string_view DayNumberTextParameter = "dayNumberText";
inline constexpr std::string_view RewardLabelParameter = "rewardLabel";
inline constexpr std::string_view SecondRewardNameParameter = "secondRewardName";
inline constexpr std::string_view SecondItemIdParameter = "secondItemId";
inline constexpr std::string_view RewardEntryParameter = "rewardEntry";
inline constexpr std::string_view CyclePositionParameter = "cyclePosition";
inline constexpr std::string_view SecondCurrencyName = "SecondCurrencyName";
inline constexpr std::string_view SecondCurrencyAltName = "SecondCurrencyAltName";
inline constexpr std::string_view FreePaymentText = "FreePaymentText";
inline constexpr std::string_view FreeSourceMarker = "FreeSourceMarker";
inline constexpr std::string_view FreeSourceText = "FreeSourceText";
inline constexpr std::string_view RunSourceText = "RunSourceText";
inline constexpr std::string_view PickupSourceText = "PickupSourceText";
inline constexpr std::string_view AmountPrefixA = "AmountPrefixA";
inline constexpr std::string_view AmountPrefixB = "AmountPrefixB";

// The video reward, the revive offer and the limited-time content.
inline constexpr std::string_view VideoRewardEvent = "VideoReward";
inline constexpr std::string_view VideoRewardGrantedEvent = "VideoRewardGranted";
inline constexpr std::string_view RewardTotalParameter = "rewardTotal";
inline constexpr std::string_view RewardSourceParameter = "rewardSource";
inline constexpr std::string_view RewardPriceParameter = "rewardPrice";
inline constexpr std::string_view RewardAmountTextParameter = "rewardAmountText";
inline constexpr std::string_view ItemTitleParameter = "itemTitle";
inline constexpr std::string_view RewardTotalTextParameter = "rewardTotalText";
inline constexpr std::string_view RewardSourceFree = "RewardSourceFree";
inline constexpr std::string_view RewardSourcePaid = "RewardSourcePaid";
inline constexpr std::string_view RewardStatePaid = "RewardStatePaid";
inline constexpr std::string_view TitleRemoveText = "TitleRemoveText";
inline constexpr std::string_view ReviveOfferedEvent = "ReviveOffered";
inline constexpr std::string_view OfferFlagParameter = "offerFlag";
inline constexpr std::string_view ReviveStat60Parameter = "reviveStat60";
inline constexpr std::string_view ReviveCostParameter = "reviveCost";
inline constexpr std::string_view ReviveStat59Parameter = "reviveStat59";
inline constexpr std::string_view CostChangeParameter = "costChange";
inline constexpr std::string_view GoalKindParameter = "goalKind";
inline constexpr std::string_view GoalDetailParameter = "goalDetail";
inline constexpr std::string_view GoalPercentParameter = "goalPercent";
inline constexpr std::string_view ReviveFloat7Parameter = "reviveFloat7";
inline constexpr std::string_view ReviveRunValueParameter = "reviveRunValue";
inline constexpr std::string_view LongStat0Parameter = "longStat0";
inline constexpr std::string_view FloatSinceReviveParameter = "floatSinceRevive";
inline constexpr std::string_view LongSinceReviveParameter = "longSinceRevive";
inline constexpr std::string_view RunValueSinceReviveParameter = "runValueSinceRevive";
inline constexpr std::string_view ReviveFloat0Parameter = "reviveFloat0";
inline constexpr std::string_view LongStat1Parameter = "longStat1";
inline constexpr std::string_view ReviveStat77Parameter = "reviveStat77";
inline constexpr std::string_view SessionValueBParameter = "sessionValueB";
inline constexpr std::string_view ReviveStat86Parameter = "reviveStat86";
inline constexpr std::string_view ReviveStat85Parameter = "reviveStat85";
inline constexpr std::string_view OfferFlagBParameter = "offerFlagB";
inline constexpr std::string_view OfferTextParameter = "offerText";
inline constexpr std::string_view ReviveDifficultyParameter = "reviveDifficulty";
inline constexpr std::string_view ContentKeyParameter = "contentKey";
inline constexpr std::string_view ContentStat136Parameter = "contentStat136";
inline constexpr std::string_view ContentCounterParameter = "contentCounter";
inline constexpr std::string_view ContentSecondsLeftParameter = "contentSecondsLeft";
inline constexpr std::string_view ContentSavedParameter = "contentSaved";
inline constexpr std::string_view ContentNameParameter = "contentName";
inline constexpr std::string_view ContentValueParameter = "contentValue";
inline constexpr std::string_view ContentProgressEvent = "ContentProgress";
inline constexpr std::string_view ContentProgressedEvent = "ContentProgressed";
inline constexpr std::string_view ContentStatusParameter = "contentStatus";
inline constexpr std::string_view ContentElapsedParameter = "contentElapsed";
inline constexpr std::string_view ContentItemParameter = "contentItem";
inline constexpr std::string_view ContentNameEntryParameter = "contentNameEntry";
inline constexpr std::string_view ContentStatusEntryParameter = "contentStatusEntry";
inline constexpr std::string_view ContentValueEntryParameter = "contentValueEntry";
inline constexpr std::string_view ProgressCounterParameter = "progressCounter";
inline constexpr std::string_view ProgressTargetParameter = "progressTarget";
inline constexpr std::string_view ProgressShareParameter = "progressShare";
inline constexpr std::string_view ContentItemEntryParameter = "contentItemEntry";
inline constexpr std::string_view ContentQuantityParameter = "contentQuantity";

// The age gate: its saved answer's passed and answered-at entries, its
// default answer source, the analytics event of an answer with its kinds and
// keys, and its configuration section.
inline constexpr std::string_view AgeGateSourceDefault = "S0";
inline constexpr std::string_view AgeGateKindBirthDate = "E1";
inline constexpr std::string_view AgeGateKindAge = "E2";
inline constexpr std::string_view AgeGateEvent = "AgeGate";
inline constexpr std::string_view AgeGateKindParameter = "K1";
inline constexpr std::string_view AgeGateAgeParameter = "K2";
inline constexpr std::string_view AgeGateSourceParameter = "K3";
inline constexpr std::string_view AgeGateStatParameter = "K4";
inline constexpr std::string_view AgeGateDetailParameter = "K5";
inline constexpr std::string_view AgeGateCounterParameter = "K6";
inline constexpr std::string_view AgeGateSection = "AgeGate";
inline constexpr std::string_view AgeGateEnabledKey = "GateEnabled";
inline constexpr std::string_view AgeGateMinimumAgeKey = "MinimumAge";
inline constexpr std::string_view AgeGateRecentMinutesKey = "RecentMinutes";

// The player's figures as the analytics plug-in's user attributes, and the
// rewarded-video placement of the ads plug-in.
inline constexpr std::string_view UserAttributeStat73 = "UserAttributeStat73";
inline constexpr std::string_view UserAttributeStat0 = "UserAttributeStat0";
inline constexpr std::string_view UserAttributeFloatStat0 = "UserAttributeFloatStat0";
inline constexpr std::string_view UserAttributeStat87 = "UserAttributeStat87";
inline constexpr std::string_view UserAttributeStat90 = "UserAttributeStat90";
inline constexpr std::string_view UserAttributeStat77Hours = "UserAttributeStat77Hours";
inline constexpr std::string_view UserAttributeSettingsFlags = "UserAttributeSettingsFlags";
inline constexpr std::string_view RewardedVideoPlacement = "VIDEO_REWARD_AD";

// The interstitial placements' locations (the plug-in shows only the main
// menu's), the player-profile keywords for the ads plug-in, and the
// configuration's interstitial section with its five keys.
inline constexpr std::string_view NotificationAdLocation = "notification";
inline constexpr std::string_view MainMenuAdLocation = "mainmenu";
inline constexpr std::string_view AdKeywordK1 = "K1";
inline constexpr std::string_view AdKeywordK2 = "K2";
inline constexpr std::string_view AdKeywordK3 = "K3";
inline constexpr std::string_view AdKeywordK4 = "K4";
inline constexpr std::string_view AdKeywordK5 = "K5";
inline constexpr std::string_view AdKeywordK6 = "K6";
inline constexpr std::string_view AdKeywordK7 = "K7";
inline constexpr std::string_view InterstitialSection = "Interstitials";
inline constexpr std::string_view InterstitialEnabledKey = "Enabled";
inline constexpr std::string_view InterstitialIntervalAKey = "IntervalA";
inline constexpr std::string_view InterstitialIntervalBKey = "IntervalB";
inline constexpr std::string_view InterstitialSkipCountCheckKey = "SkipCountCheck";
inline constexpr std::string_view InterstitialMinCountKey = "MinCount";

// The tween presets' failure texts and scene-view icon.
inline constexpr std::string_view TweenPresetKindOutOfRange = "Tween preset kind out of range: ";  // + the kind
inline constexpr std::string_view TweenPresetNotFoundOpening = "No tween preset named \"";
inline constexpr std::string_view TweenPresetNotFoundMiddle = "\" on \"";
inline constexpr std::string_view TweenPresetNotFoundClosing = "\".";
inline constexpr std::string_view TweenPresetUnknownPathOpening = "Tween preset on \"";  // + the object
inline constexpr std::string_view TweenPresetUnknownPathMiddle = "\" names no registered path \"";  // + the path
inline constexpr std::string_view TweenPresetUnknownPathClosing = "\".";
inline constexpr std::string_view TweenPresetIcon = "TweenPreset.png";

// The character choice: its save key, the events it sends and hears, and
// the texts its carousel shows (portrait sprites and name keys carry the
// character's two-digit index).
// The hero model the loader is to load (content id), asked with each confirmation.
inline constexpr std::string_view CharacterSpritePrefix = "Portrait";     // + "00" ... "19"
inline constexpr std::string_view CharacterNameKeyPrefix = "CHARACTER_";  // + "00" ... "19"
inline constexpr std::string_view TriggerMessage = "Trigger";

// An offer prompt's saved count ("OfferShown_" + the offer's id upper-cased
// + "_Count") and its tuning in the configuration (each key the offer's
// configuration id + the suffix).
inline constexpr std::string_view OfferShownKeySuffix = "_Count";
inline constexpr std::string_view OfferConfigSection = "Offers";
inline constexpr std::string_view OfferMinRunsSuffix = "MinRuns";
inline constexpr std::string_view OfferIntervalSuffix = "Interval";
inline constexpr std::string_view OfferUnlimitedSuffix = "ShowWithoutLimit";
inline constexpr std::string_view OfferMaxShowsSuffix = "MaxShows";

// The best-score table's rows: their children and names ("Row000", ...).
inline constexpr std::string_view ScoreRowIcon = "Icon";
inline constexpr std::string_view ScoreRowScore = "Score";
inline constexpr std::string_view ScoreRowRank = "Rank";
inline constexpr std::string_view ScoreRowOwnMarker = "OwnScore";
inline constexpr std::string_view ScoreRowNamePrefix = "Row";  // + the index in three digits

// After the run: the results screen's events (shown, hidden, the tally
// passed the score to beat, the score came near the best: a text), and the
// two events around the post-run save; the device feature of the memory
// release before a native overlay.
inline constexpr std::string_view MemoryReleaseFeature = "MemoryRelease";
// The results screen: its objects, found by name (the tap target, the
// header, the labels' container with its labels and counters, the bonus
// panel, the rows, the bonus, new-best, booster, counter and end objects;
// the progress panels and meters by the progress record; the leaderboard
// badges; the finale), the zero and the multiplier's prefix, the near-best
// text, its configuration section and keys, its two saved integers, its
// screen event with its text, and the screens it opens.
inline constexpr std::string_view ResultsTapTarget = "ResultsTap";
inline constexpr std::string_view ResultsHeader = "ResultsHeader";
inline constexpr std::string_view ResultsLabels = "ResultsLabels";
inline constexpr std::string_view ResultsScoreLabel = "ScoreLabel";
inline constexpr std::string_view ResultsBonusLabel = "BonusLabel";
inline constexpr std::string_view ResultsMultiplierLabel = "MultiplierLabel";
inline constexpr std::string_view ResultsBoosterLabel = "BoosterLabel";
inline constexpr std::string_view ResultsScoreCounter = "ScoreCounter";
inline constexpr std::string_view ResultsBonusCounter = "BonusCounter";
inline constexpr std::string_view ResultsBonusPanel = "ResultsBonusPanel";
inline constexpr std::string_view ResultsScoreRow = "ResultsScoreRow";
inline constexpr std::string_view ResultsMultiplierRow = "ResultsMultiplierRow";
inline constexpr std::string_view ResultsBoosterRow = "ResultsBoosterRow";
inline constexpr std::string_view ResultsBonus = "ResultsBonus";
inline constexpr std::string_view ResultsNewBest = "ResultsNewBest";
inline constexpr std::string_view ResultsBoosterA = "ResultsBoosterA";
inline constexpr std::string_view ResultsBoosterB = "ResultsBoosterB";
inline constexpr std::string_view ResultsBoosterBoth = "ResultsBoosterBoth";
inline constexpr std::string_view ResultsBoosterCounter = "ResultsBoosterCounter";
inline constexpr std::string_view ResultsEnd = "ResultsEnd";
inline constexpr std::string_view ProgressPanel = "ProgressPanel";
inline constexpr std::string_view ProgressMeter = "ProgressMeter";
inline constexpr std::string_view ProgressMapPanel = "ProgressMapPanel";
inline constexpr std::string_view ProgressMapMeter = "ProgressMapMeter";
inline constexpr std::string_view ProgressMapRewardMeter = "ProgressMapRewardMeter";
inline constexpr std::string_view ProgressStagePanel = "ProgressStagePanel";
inline constexpr std::string_view ProgressStageMeter = "ProgressStageMeter";
inline constexpr std::string_view LeaderboardAvailable = "LeaderboardAvailable";
inline constexpr std::string_view LeaderboardUnavailable = "LeaderboardUnavailable";
inline constexpr std::string_view ResultsFinale = "ResultsFinale";
inline constexpr std::string_view ResultsZeroText = "0";
inline constexpr std::string_view ResultsMultiplierPrefix = "x";
inline constexpr std::string_view ProgressNearBestText = "NearBest";
inline constexpr std::string_view ResultsConfigSection = "Results";
inline constexpr std::string_view ResultsConfigKeyA = "ValueA";
inline constexpr std::string_view ResultsConfigKeyB = "ValueB";
inline constexpr std::string_view ResultsConfigKeyC = "ValueC";
inline constexpr std::string_view ResultsConfigKeyD = "ValueD";
inline constexpr std::string_view ResultsScreenEventText = "Results";
inline constexpr std::string_view NewBestScreenName = "NewBestScreen";
inline constexpr std::string_view UpgradeScreenName = "UpgradeScreen";
// The results screen's analytics events of the player's first three runs.
inline constexpr std::string_view ResultsFirstRunEvent = "ResultsRun1";
inline constexpr std::string_view ResultsSecondRunEvent = "ResultsRun2";
inline constexpr std::string_view ResultsThirdRunEvent = "ResultsRun3";
// The promotion that hands out reward links (off): its store item, and the
// save keys of its claim and of the link seen.
inline constexpr std::string_view PromoItemId = "promo_reward";
// The menus' small behaviours: the fixed label's key, the camera director's
// mode changed (one int) and how a label shows it, a toggle's default child,
// a toggle group's separator and its text when nothing is selected.
inline constexpr std::string_view FixedLabelKey = "MENU_FIXED_LABEL";
inline constexpr std::string_view ValueLabelPrefix = "Mode: ";
inline constexpr std::string_view ValueLabelSuffix = "";
inline constexpr std::string_view ToggleChildName = "Content";
inline constexpr std::string_view ToggleSeparator = "|";
inline constexpr std::string_view ToggleNothingSelected = "None";
// The picker columns: the placeholder item's text, the items' names (the
// number in three digits, the separator, the text), and the date picker's
// text of a date, its culture, its suffix and the mark of a missing part.
inline constexpr std::string_view PickerPlaceholder = "--";
inline constexpr std::string_view PickerItemNumberFormat = "D3";
inline constexpr std::string_view PickerItemNameSeparator = "_";
inline constexpr std::string_view PickerDateFormat = "M/d/yyyy";
inline constexpr std::string_view PickerDateCulture = "en-US";
inline constexpr std::string_view PickerDateSuffix = "";
inline constexpr std::string_view PickerMissingPart = "-1";
// The scene effects: the decoration grid's theme override (sender, theme)
// and its start, its shader, colour property and layer; the layer gate's
// layer and device feature.
inline constexpr std::string_view DecorationShader = "Game/FloorDecoration";
inline constexpr std::string_view DecorationColourProperty = "_Color";
inline constexpr std::string_view DecorationLayer = "Default";
inline constexpr std::string_view GatedLayer = "TransparentFX";
inline constexpr std::string_view LayerGateFeature = "LayerGateFeature";

// The special offers: the save keys of the manager's state and of the
// once-only offers shown, the culture of the saved time, the separator of
// the shown list, the show's context text, the defaults of a report, its
// two events and their parameters, and the pop-up's art for each offer's
// item (the item, the picture, the frame).
inline constexpr std::string_view OfferCulture = "en-US";
inline constexpr std::string_view OfferShownSeparator = ",";
inline constexpr std::string_view OfferShowContext = "Popup";
inline constexpr std::string_view OfferDefaultPriceText = "-";
inline constexpr std::string_view OfferDefaultName = "Special offer";
inline constexpr std::string_view OfferShownEvent = "SpecialOfferShown";
inline constexpr std::string_view OfferReportEvent = "SpecialOfferReport";
inline constexpr std::string_view OfferParamKey = "offer";
inline constexpr std::string_view OfferParamContext = "context";
inline constexpr std::string_view OfferParamStandardPrice = "priceStandard";
inline constexpr std::string_view OfferParamPremiumPrice = "pricePremium";
inline constexpr std::string_view OfferParamPriceText = "priceText";
inline constexpr std::string_view OfferParamContextCode = "contextCode";
inline constexpr std::string_view OfferNativeName = "name";
inline constexpr std::string_view OfferNativeVersion = "version";
inline constexpr std::string_view OfferNativeStatA = "runs";
inline constexpr std::string_view OfferNativeStatB = "stat73";
inline constexpr std::string_view OfferNativeStatC = "stat77Div10";
inline constexpr std::string_view OfferNativeFloatStat = "distance";
inline constexpr std::string_view OfferNativeGroup = "group";
inline constexpr std::string_view OfferNativeStatD = "stat90";
inline constexpr std::string_view OfferNativeItem = "item";
inline constexpr std::string_view OfferNativeContext = "context";
inline constexpr std::string_view OfferNativeShows = "shows";
inline constexpr std::string_view OfferArt[15][3] = {
    {"starter_pack", "OfferStarter", "OfferFrame"},
    {"coins_small", "OfferCoins", "OfferFrame"},
    {"coins_small_sale", "OfferCoins", "OfferFrame"},
    {"pack_a", "OfferPackA", "OfferFrame"},
    {"pack_a_sale", "OfferPackA", "OfferFrame"},
    {"pack_b", "OfferPackB", "OfferFrame"},
    {"pack_b_sale", "OfferPackB", "OfferFrame"},
    {"headstart", "OfferHeadstart", "OfferFrame"},
    {"headstart_sale", "OfferHeadstart", "OfferFrame"},
    {"runner_magnet", "OfferMagnet", "OfferFrame"},
    {"runner_magnet_sale", "OfferMagnet", "OfferFrame"},
    {"character_05", "OfferCharacter", "OfferFrame"},
    {"character_05_sale", "OfferCharacter", "OfferFrame"},
    {"weekend_bundle", "OfferWeekend", "OfferWeekendFrame"},
    {"premium_bundle", "OfferPremium", "OfferPremiumFrame"},
};

// A pack's three save keys: Separator twice, the pack's Id and Key, the tag
// and the suffix ("__demospringPackState"); the states are saved by name.
inline constexpr std::string_view PackKeySeparator = "_";
inline constexpr std::string_view PackKeyTag = "Pack";
inline constexpr std::string_view PackProgressSuffix = "Progress";
inline constexpr std::string_view PackStateSuffix = "State";
inline constexpr std::string_view PackStartTimeSuffix = "Start";
inline constexpr std::string_view PackStateUnreadable = "Content packs: the saved pack state is no state name";

// The pack descriptor: one section of the configuration format, read
// ahead of everything else for its format number (only format 1 is read
// further). The sample descriptor "Data/Game/Raw/Bundles/demo.txt" holds
// every key. Numbers are decimal whole numbers; the status is "0" to "3";
// the options take a true or a false word; an item is the source's name,
// the name separator and the item id, items are joined by "|"; a reward
// step adds "%" percent "%" amount to its item; the end time is a date in
// DateCulture with the name separator for the space between date and time
// and "." for ":" ("12/31/2026_11.59.59_PM").
inline constexpr std::string_view DescriptorSection = "Pack";
inline constexpr std::string_view DescriptorFormatKey = "Format";
inline constexpr std::string_view DescriptorIdKey = "Id";
inline constexpr std::string_view DescriptorStatusKey = "Status";
inline constexpr std::string_view DescriptorKeyKey = "Key";
inline constexpr std::string_view DescriptorBundleVersionKey = "BundleVersion";
inline constexpr std::string_view DescriptorCacheVersionKey = "CacheVersion";
inline constexpr std::string_view DescriptorMinGameVersionKey = "MinGameVersion";
inline constexpr std::string_view DescriptorMaxGameVersionKey = "MaxGameVersion";
inline constexpr std::string_view DescriptorEndTimeKey = "EndTime";
inline constexpr std::string_view DescriptorTargetKey = "Target";
inline constexpr std::string_view DescriptorObjectKeyPrefix = "Object";  // + 0 ... 3
inline constexpr std::string_view DescriptorItemsKey = "Items";
inline constexpr std::string_view DescriptorRewardsKey = "Rewards";
inline constexpr std::string_view DescriptorTokenGapMinKey = "TokenGapMin";
inline constexpr std::string_view DescriptorTokenGapMaxKey = "TokenGapMax";
inline constexpr std::string_view DescriptorMinMinutesLeftKey = "MinMinutesLeft";
inline constexpr std::string_view DescriptorText1Key = "Text1";
inline constexpr std::string_view DescriptorTextAssetKey = "TextAsset";
inline constexpr std::string_view DescriptorTagsKey = "Tags";
inline constexpr std::string_view DescriptorModeKey = "Mode";
inline constexpr std::string_view DescriptorEntryCostKey = "EntryCost";
inline constexpr std::string_view DescriptorOptionKeyPrefix = "Option";  // + 1 ... 4
inline constexpr std::string_view DescriptorThemeKey = "Theme";
inline constexpr std::string_view DescriptorCountriesKey = "Countries";
inline constexpr std::string_view DescriptorMinLevelKey = "MinLevel";
inline constexpr std::string_view DescriptorStatusTexts[] = {"0", "1", "2", "3"};
inline constexpr std::string_view DescriptorTrueWords[] = {"true", "yes", "on", "1"};
inline constexpr std::string_view DescriptorFalseWords[] = {"false", "no", "off", "0"};
inline constexpr std::string_view DescriptorNameSeparator = "_";
inline constexpr std::string_view DescriptorItemSeparator = "|";
inline constexpr std::string_view DescriptorRewardSeparator = "%";
inline constexpr std::string_view DescriptorDateTimeMark = " ";  // what the name separator stands for in a date
inline constexpr std::string_view DescriptorDateTimeColon = ".";  // what stands for ":" in a date
inline constexpr std::string_view DescriptorDateColon = ":";
inline constexpr std::string_view DescriptorDateCulture = "en-US";
inline constexpr std::string_view DefaultMinGameVersion = "0.0.0";
inline constexpr std::string_view DefaultMaxGameVersion = "999.999.999";
inline constexpr std::string_view DescriptorDateUnreadable = "Content packs: an end time that is no date: ";
inline constexpr std::string_view DescriptorRefused = "Content packs: a descriptor that cannot be read to its end is refused: ";

// The manager: the platform tag a pack's tags must hold, the first-seen
// key prefix and its date format, the fixed ids of the scripted items the
// packs may name (any other name answers none), the resources' separator,
// the shaders the re-binding falls back on.
inline constexpr std::string_view PackPlatformTag = "ios";
inline constexpr std::string_view PackFirstSeenFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view PackResourceSeparator = "/";
inline constexpr std::string_view ErrorShaderName = "Hidden/InternalErrorShader";
inline constexpr std::string_view FallbackShaderName = "Diffuse";
inline constexpr std::string_view ScriptedItemUnknown = "Content packs: no scripted item handler is named ";
inline constexpr std::string_view PackOfferContext = "ContentPackOffer";

// The downloader: the packs' folder (streaming assets and built-in
// resources alike), the server's sub-folder, the configuration's list of
// descriptor addresses ("Url_0", "Url_1", ...), the saved list, the file
// forms, the cache-busting query and the local-file prefix. The server's
// base is a scene setting (https; a file address in the headless content).
inline constexpr std::string_view BundleFolderName = "Bundles";
inline constexpr std::string_view PackRemoteSubFolder = "packs";
inline constexpr std::string_view PackConfigSection = "ContentPacks";
inline constexpr std::string_view PackConfigKeyPrefix = "Url";
inline constexpr std::string_view PackConfigKeySeparator = "_";
inline constexpr std::string_view DescriptorExtension = ".txt";
inline constexpr std::string_view BundleExtension = ".bundle";
inline constexpr std::string_view BundleNameSuffix = "ios";
inline constexpr std::string_view BundleSubFolderSuffix = "_bundle";
inline constexpr std::string_view TextSubFolderSuffix = "_text";
inline constexpr std::string_view DescriptorExcludedPartA = "_text";
inline constexpr std::string_view DescriptorExcludedPartB = "_bundle";
inline constexpr std::string_view DescriptorFilePattern = "*.txt";
inline constexpr std::string_view PackCacheBuster = "?t=";
inline constexpr std::string_view LocalFilePrefix = "file://";
inline constexpr std::string_view PackPathRefused = "Content packs: a descriptor or address with a path part is refused: ";
// With the game server named by the deployment, the packs come from its
// "packs/" folder, whose list names each file with its size and checksum:
// nothing of it is used before it matches. The run summary's list of the
// packs' files: "<path>: the game server", or "<path>: refused (<reason>)".
inline constexpr std::string_view ServerPacksFolder = "packs";
inline constexpr std::string_view ServerPackListFile = "list.txt";
inline constexpr std::string_view PackFilesSummary = "packFiles";
inline constexpr std::string_view PackListRefused = "Content packs: the game server's pack list is refused: ";

// The tickets: save keys, dates, configuration, store items, analytics,
// the countdown, the advert placement and the delayed call.
inline constexpr std::string_view TicketDateFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view TicketConfigSection = "PackTickets";
inline constexpr std::string_view TicketIntervalKey = "IntervalMinutes";
inline constexpr std::string_view TicketRefillPerIntervalKey = "RefillPerInterval";
inline constexpr std::string_view TicketShownAmountKey = "ShownAmount";
inline constexpr std::string_view TicketRefillPriceKey = "RefillPrice";
inline constexpr std::string_view TicketMaxCountKey = "MaxCount";
inline constexpr std::string_view TicketRefillItemId = "pack_ticket_refill";
inline constexpr std::string_view TicketBonusItemId = "pack_ticket_bonus";
inline constexpr std::string_view TicketAnalyticsCategory = "PackTickets";
inline constexpr std::string_view TicketAnalyticsAction = "Refill";
inline constexpr std::string_view TicketTimedLabel = "Timed";
inline constexpr std::string_view TicketBonusLabel = "Bonus";
inline constexpr std::string_view TicketRefillLabel = "Bought";
inline constexpr std::string_view TicketCountdownFormat = "{0}:{1}";
inline constexpr std::string_view TicketCountdownNumberFormat = "D2";
inline constexpr std::string_view TicketCountdownInitial = "--:--";
inline constexpr std::string_view TicketVideoPlacement = "pack_tickets";
inline constexpr std::string_view TicketDelayedCall = "ApplyPrices";
inline constexpr std::string_view TicketDateUnreadable = "Pack tickets: the saved refill time is no date";
inline constexpr std::string_view TicketBonusUnreadable = "Pack tickets: the saved bonus time is no date: ";
// The pack analytics event: the category is its name; its parameters.
inline constexpr std::string_view PackEventAction = "action";
inline constexpr std::string_view PackEventLabel = "label";
inline constexpr std::string_view PackEventPackId = "pack";
inline constexpr std::string_view PackEventPackKey = "packKey";

// The tokens: the badge's count separator, the planner's reset events (a
// scene ready lays a new run; a run's end), the counter's reset event; the
// character tokens' save keys, grant item, source and screen.
inline constexpr std::string_view PackBadgeSeparator = "/";
inline constexpr std::string_view PackBadgeMessage = "OnPackBadge";  // to the badge's show and hide targets
inline constexpr std::string_view CharacterTokenItemId = "character_09";
inline constexpr std::string_view CharacterTokenSource = "CharacterTokens";
inline constexpr std::string_view CharacterTokenScreen = "CharacterTokenScreen";
inline constexpr std::string_view CharacterTokenTextKey = "CHARACTER_TOKENS";

// The pack screens: the price button's two sprites; the panel's progress
// (done, target); the pop-up screen and its record texts ("DEMO" + "_" +
// the slot's name, "PACK" in place of an empty id).
inline constexpr std::string_view OfferButtonSprite = "OfferButton";
inline constexpr std::string_view OfferButtonPremiumSprite = "OfferButtonPremium";
inline constexpr std::string_view PackPanelProgressFormat = "{0}/{1}";
inline constexpr std::string_view PopupScreenName = "PopupScreen";
inline constexpr std::string_view DefaultRecordId = "PACK";
inline constexpr std::string_view RecordKeySeparator = "_";

// The packs' report in a headless run's summary.
inline constexpr std::string_view PackReportCurrent = "pack current";
inline constexpr std::string_view PackReportPopups = "pack popups";
inline constexpr std::string_view PackReportPanel = "pack panel";
inline constexpr std::string_view PackReportEventRuns = "pack event runs";
inline constexpr std::string_view PackReportTokensPlaced = "pack tokens placed";
inline constexpr std::string_view PackReportTokensCollected = "pack tokens collected";

}  // namespace Game::Names
