#pragma once
// The save keys, declared once: each row is a key's name, the text the save
// file stores it under, and whether the text is the whole key or the fixed
// start (or end) of keys that a part of the game forms (the start and a
// number, an id or a slot; a content name and the end). Code names a key
// as SaveKeys::<name>; a key's text never changes once shipped, since saved
// files hold it. The save store hashes keys with Crc32 in mode Lower, so no
// two keys of this table, nor a key and a name an enumeration's members are
// saved under (the statistics, Game/Progress/StatIds.h; the upgrade rows),
// may share that hash: a test checks it, and that each key of a first
// run's save file is declared here.
//
// Keys that content sets (a component's save-key field) are the content's.
#include <cstddef>
#include <string_view>

namespace Game {

// X(name, text, Whole, Prefix or Suffix)
#define ORVAN_SAVE_KEYS(X) \
    /* Audio */ \
    X(MusicOnKey, "MusicOn", Whole) \
    X(SfxOnKey, "SfxOn", Whole) \
    /* Boosts */ \
    X(LoadoutHintDismissedKey, "LoadoutHintDismissed", Whole) \
    X(UpgradeGrantAppliedKey, "UpgradeGrantApplied", Whole) \
    X(UpgradeGrantCountKey, "UpgradeGrantCount", Whole) \
    X(UpgradeGrantFlagsKey, "UpgradeGrantFlags", Whole) \
    X(UpgradeRowsMergedKey, "UpgradeRowsMerged", Whole) \
    /* Daily */ \
    X(DailyChallenge0Key, "DailyChallenge0", Whole) \
    X(DailyChallenge1Key, "DailyChallenge1", Whole) \
    X(DailyChallenge2Key, "DailyChallenge2", Whole) \
    X(DailyChallenge3Key, "DailyChallenge3", Whole) \
    X(ShowOnceKeyPrefix, "ShowOnce_", Prefix) \
    X(ClockLastNowKey, "ClockLastNow", Whole) \
    X(ClockLastReadyKey, "ClockLastReady", Whole) \
    X(CrossPromoLastOpenedKey, "CrossPromoLastOpenedKey", Whole) \
    X(CrossPromoLastPingKey, "CrossPromoLastPingKey", Whole) \
    X(DailyAllCompleteKey, "DailyAllComplete", Whole) \
    X(DailyDayStartFromServerKey, "DailyDayStartFromServer", Whole) \
    X(DailyDayStartKey, "DailyDayStart", Whole) \
    X(DailyPendingKey, "DailyPending", Whole) \
    X(DailyPreviousDayFromServerKey, "DailyPreviousDayFromServer", Whole) \
    X(DailyPreviousDayStartKey, "DailyPreviousDayStart", Whole) \
    X(DailyRewardClaimedKey, "DailyRewardClaimed", Whole) \
    X(DailyStreakKey, "DailyStreak", Whole) \
    X(LoginDayIndexKey, "LoginDayIndex", Whole) \
    X(LoginLastClaimDateKey, "LoginLastClaimDate", Whole) \
    X(WheelBigPrizesTodayKey, "wheel_big_prizes_today", Whole) \
    X(WheelBigPrizesTotalKey, "wheel_big_prizes_total", Whole) \
    X(WheelCountingDaysKey, "wheel_counting_days", Whole) \
    X(WheelFirstSpinPendingKey, "wheel_first_spin_pending", Whole) \
    X(WheelFirstSpinTakenKey, "wheel_first_spin_taken", Whole) \
    X(WheelFreeSpinSeenKey, "wheel_free_spin_seen", Whole) \
    X(WheelFreeSpinsTotalKey, "wheel_free_spins_total", Whole) \
    X(WheelLastPrizeIdKey, "wheel_last_prize_id", Whole) \
    X(WheelLastPrizeSourceKey, "wheel_last_prize_source", Whole) \
    X(WheelLastSpinDateKey, "wheel_last_spin_date", Whole) \
    X(WheelMissedDaysKey, "wheel_missed_days", Whole) \
    X(WheelPaidSpinsTodayKey, "wheel_paid_spins_today", Whole) \
    X(WheelPaidSpinsTotalKey, "wheel_paid_spins_total", Whole) \
    X(WheelPendingPrizeKey, "wheel_pending_prize", Whole) \
    X(WheelPrizeDateKey, "wheel_prize_date", Whole) \
    X(WheelSeedOffsetKey, "wheel_seed_offset", Whole) \
    X(WheelSegmentPrizesTodayKey, "wheel_segment_prizes_today", Whole) \
    X(WheelSegmentPrizesTotalKey, "wheel_segment_prizes_total", Whole) \
    X(WheelSegmentWeightsKey, "wheel_segment_weights", Whole) \
    X(WheelStatsDateKey, "wheel_stats_date", Whole) \
    X(WheelVideoSpinGrantedKey, "wheel_video_spin_granted", Whole) \
    X(WheelVideoSpinOfferedKey, "wheel_video_spin_offered", Whole) \
    /* Enemies */ \
    X(RecentRunKeyPrefix, "RecentRun", Prefix) \
    /* Framework */ \
    X(OfferShownKeyPrefix, "OfferShown_", Prefix) \
    X(AdsSuppressedKey, "AdsSuppressed", Whole) \
    X(AgeGateAnsweredAtKey, "AgeGateAnsweredAt", Whole) \
    X(AgeGateCounterKey, "K7", Whole) \
    X(AgeGatePassedKey, "AgeGatePassed", Whole) \
    X(AlternateModeKey, "AlternateMode", Whole) \
    X(AnalyticsFlagKeyA, "AnalyticsFlagKeyA", Whole) \
    X(AnalyticsFlagKeyB, "AnalyticsFlagKeyB", Whole) \
    X(AnalyticsInstallIdKey, "AnalyticsInstallId", Whole) \
    X(CharacterTokenCountKey, "CharacterTokenCount", Whole) \
    X(CharacterTokenGrantedKey, "CharacterTokenGranted", Whole) \
    X(CharacterTokenSecondKey, "CharacterTokenSecond", Whole) \
    X(DeviceKey, "CloudDevice", Whole) \
    X(EarlierSaveKeyA, "LegacyProgress", Whole) \
    X(EarlierSaveKeyB, "LegacyCoins", Whole) \
    X(InstallIdKey, "InstallId", Whole) \
    X(OffersShownKey, "SpecialOffersShown", Whole) \
    X(PackFirstSeenKeyPrefix, "PackFirstSeen_", Prefix) \
    X(PackSavedUrlCountKey, "PackUrlCount", Whole) \
    X(PackSavedUrlKeyPrefix, "PackUrl_", Prefix) \
    X(PromoClaimKey, "PromoClaimed", Whole) \
    X(PromoLinkSeenKey, "PromoLinkSeen", Whole) \
    X(ResultsSavedAKey, "ResultsSavedA", Whole) \
    X(ResultsSavedBKey, "ResultsSavedB", Whole) \
    X(ScreenCounterKey, "ScreenCounterKey", Whole) \
    X(SelectedCharacterKey, "SelectedCharacter", Whole) \
    X(SettingsGroupKey, "SettingsGroup", Whole) \
    X(SpecialOfferItemKey, "SpecialOfferItem", Whole) \
    X(SpecialOfferKeyKey, "SpecialOfferKey", Whole) \
    X(SpecialOfferLastShownKey, "SpecialOfferLastShown", Whole) \
    X(SpecialOfferShowCountKey, "SpecialOfferShowCount", Whole) \
    X(StampKey, "CloudStamp", Whole) \
    X(TallyHintKey, "TallyHintShown", Whole) \
    X(TicketCountKey, "PackTicketCount", Whole) \
    X(TicketLastBonusKey, "PackTicketLastBonus", Whole) \
    X(TicketNextRefillKey, "PackTicketNextRefill", Whole) \
    X(TipPositionKey, "TipPosition", Whole) \
    X(TournamentSaveKey, "TournamentSaved", Whole) \
    /* Map */ \
    X(WebRewardVisitedKey, "WebRewardVisited", Whole) \
    X(GeneratedCountKey, "GeneratedCountKey", Whole) \
    X(GeneratedStageKeyPrefix, "GeneratedStageKeyPrefix", Prefix) \
    X(HistoryHeadKey, "HistoryHeadKey", Whole) \
    X(HistoryKindKeyPrefix, "HistoryKindKeyPrefix", Prefix) \
    X(HistoryLengthKey, "HistoryLengthKey", Whole) \
    X(HistorySavedAtKey, "HistorySavedAtKey", Whole) \
    X(HistoryValueKeyPrefix, "HistoryValueKeyPrefix", Prefix) \
    X(MapCurrentDistanceKey, "MapCurrentDistanceKey", Whole) \
    X(MapFirstCounterKey, "MapFirstCounterKey", Whole) \
    X(MapSavedDistanceKey, "MapSavedDistanceKey", Whole) \
    X(MapSecondCounterKey, "MapSecondCounterKey", Whole) \
    X(MapStageCountsKey, "MapStageCountsKey", Whole) \
    /* Menus */ \
    X(NavigatorSeenKey, "NavigatorSeen", Whole) \
    X(TutorialFlagCKey, "TutorialFlagC", Whole) \
    X(TutorialFlagDKey, "TutorialFlagD", Whole) \
    X(CloudReminderAnswersKey, "CloudReminderAnswers", Whole) \
    X(CloudReminderAskKey, "CloudReminderAsk", Whole) \
    X(FirstTimeShownKey, "FirstTimeShown", Whole) \
    X(OneTimeMessageKey, "OneTimeMessagePending", Whole) \
    X(PlayPressCountKey, "TournamentPlayPresses", Whole) \
    X(RateAnswerCountKey, "RateAnswerCount", Whole) \
    X(RateKeepAskingKey, "RateKeepAsking", Whole) \
    X(RateLaterHoursKey, "RateLaterHours", Whole) \
    X(RateRewardPendingKey, "RateRewardPending", Whole) \
    X(RateVersionKey, "RateVersion", Whole) \
    X(RunCountShownKey, "RunCountShown", Whole) \
    X(TutorialCompletedKey, "TutorialDone", Whole) \
    X(TutorialEnabledKey, "TutorialEnabled", Whole) \
    X(TutorialRewardKey, "TutorialRewarded", Whole) \
    X(UpdateNoticeRecordKey, "UpdateNoticeRecord", Whole) \
    /* Online */ \
    X(CloudKey, "SaveData", Whole) \
    X(InterstitialChanceCountKey, "InterstitialChanceCount", Whole) \
    X(InterstitialLastResetKey, "InterstitialLastReset", Whole) \
    X(InterstitialProgressCountKey, "InterstitialProgressCount", Whole) \
    X(InterstitialShownCountKey, "InterstitialShownCount", Whole) \
    X(LoginRewardGrantedKey, "LoginRewardGranted", Whole) \
    X(RecordingEnabledKey, "RecordingEnabled", Whole) \
    X(RewardedOfferClaimCountKey, "RewardedOfferClaimCount", Whole) \
    X(RewardedOfferClaimTimeKey, "RewardedOfferClaimTime", Whole) \
    X(TournamentNoticeSeenKey, "TournamentNoticeSeen", Whole) \
    X(VideoAdProviderStateKey, "VideoAdProviderState", Whole) \
    /* Popups */ \
    X(DayWindowRunsSaveKey, "PopupDayWindowRuns", Prefix) \
    X(DayWindowStartSaveKey, "PopupDayWindowStart", Prefix) \
    X(GiftShownSaveKey, "GiftMessageShown", Whole) \
    X(LastShownRunsSaveKey, "PopupLastShownRuns", Prefix) \
    X(LastShownSaveKey, "PopupLastShown", Prefix) \
    X(ShowCountSaveKey, "PopupShowCount", Prefix) \
    /* Progress */ \
    X(AchievementKeyPrefix, "Achievement", Prefix) \
    X(MissionSlotKeyPrefix, "Mission", Prefix) \
    X(BestScoreKey, "BestScore", Whole) \
    X(MissionAcknowledgedCountKey, "MissionAcknowledgedCount", Whole) \
    X(MissionAllDoneKey, "MissionAllDone", Whole) \
    X(MissionAssignedCountKey, "MissionAssignedCount", Whole) \
    X(MissionCompletedCountKey, "MissionCompletedCount", Whole) \
    X(MissionLevelKey, "MissionLevel", Whole) \
    X(MissionVersionKey, "MissionVersion", Whole) \
    X(RingBalanceKey, "RingBalance", Whole) \
    X(SecondCurrencyBalanceKey, "SecondCurrencyBalance", Whole) \
    X(StatsMarkerKey, "StatsMarker", Whole) \
    X(TotalPlayTimeKey, "TotalPlayTime", Whole) \
    /* Rings */ \
    X(PickupCollectedTodayKey, "PickupCollectedToday", Whole) \
    X(PickupLastDayKey, "PickupLastDay", Whole) \
    X(PickupLastDistanceKey, "PickupLastDistance", Whole) \
    X(PickupNextDistanceKey, "PickupNextDistance", Whole) \
    X(PickupSpawnedTodayKey, "PickupSpawnedToday", Whole) \
    /* Scene */ \
    X(NextZoneKey, "NextZone", Whole) \
    /* Settings */ \
    X(SettingsNoticeShownCountKey, "SettingsNoticeShownCount", Whole) \
    X(SettingsNoticeShownKeyPrefix, "SettingsNoticeShown", Prefix) \
    /* Store */ \
    X(PromoShownKeySuffix, "PromoShown", Suffix) \
    X(AgeGateAgeKey, "AgeGateAge", Whole) \
    X(AgeGateTextKey, "AgeGateText", Whole) \
    X(CharacterUnlockFlagsKey, "CharacterUnlockFlags", Whole) \
    X(LinkCardVisitsKey, "LinkCardVisits", Whole) \
    X(OfferLastStatKey, "OfferLastStat", Whole) \
    X(OfferSavedIdKey, "OfferSavedId", Whole) \
    X(OfferSeenIdsKey, "OfferSeenIds", Whole) \
    X(OfferShowCountKey, "OfferShowCount", Whole) \
    X(RemoteLinkSeenKey, "RemoteLinkSeen", Whole) \
    X(RewardPreviewSeenKey, "RewardPreviewSeen", Whole) \
    X(StoreOwnedListKey, "StoreOwnedItems", Whole) \
    X(StorePendingGrantsKey, "StorePendingGrants", Whole) \
    /* Track */ \
    X(ThemeStatesVersionKey, "ThemeStatesVersionKey", Whole) \
    X(ThemeStateKeyPrefix, "ThemeStateKeyPrefix", Prefix)

namespace SaveKeys {

#define ORVAN_SAVE_KEY_CONSTANT(name, text, kind) inline constexpr std::string_view name = text;
ORVAN_SAVE_KEYS(ORVAN_SAVE_KEY_CONSTANT)
#undef ORVAN_SAVE_KEY_CONSTANT

enum class KeyKind { Whole, Prefix, Suffix };

struct Row {
    std::string_view name;
    std::string_view text;
    KeyKind kind;
};

inline constexpr Row kRows[] = {
#define ORVAN_SAVE_KEY_ROW(name, text, kind) {#name, text, KeyKind::kind},
    ORVAN_SAVE_KEYS(ORVAN_SAVE_KEY_ROW)
#undef ORVAN_SAVE_KEY_ROW
};

}  // namespace SaveKeys

}  // namespace Game
