#pragma once
// The prize wheel's fixed texts: its save keys, events, ids and formats.
#include <cstdint>
#include <string_view>

namespace Game::WheelNames {

// The run summary's list of the wheel's stops.
inline constexpr std::string_view WheelStopsSummary = "wheel stops";

// Store items: the bought spin and the video's spin (an action item).
inline constexpr std::string_view WheelSpinItemId = "wheel_spin";
inline constexpr std::string_view WheelVideoSpinItemId = "wheel_video_spin";
inline constexpr std::string_view RewardedVideoPlacement = "wheel_video";

// Save keys.
inline constexpr std::string_view WheelSegmentPrizesTotalKey = "wheel_segment_prizes_total";
inline constexpr std::string_view WheelBigPrizesTotalKey = "wheel_big_prizes_total";
inline constexpr std::string_view WheelSegmentPrizesTodayKey = "wheel_segment_prizes_today";
inline constexpr std::string_view WheelBigPrizesTodayKey = "wheel_big_prizes_today";
inline constexpr std::string_view WheelPaidSpinsTotalKey = "wheel_paid_spins_total";
inline constexpr std::string_view WheelPaidSpinsTodayKey = "wheel_paid_spins_today";
inline constexpr std::string_view WheelFreeSpinsTotalKey = "wheel_free_spins_total";
inline constexpr std::string_view WheelMissedDaysKey = "wheel_missed_days";
inline constexpr std::string_view WheelLastPrizeIdKey = "wheel_last_prize_id";
inline constexpr std::string_view WheelLastPrizeSourceKey = "wheel_last_prize_source";
inline constexpr std::string_view WheelStatsDateKey = "wheel_stats_date";
inline constexpr std::string_view WheelLastSpinDateKey = "wheel_last_spin_date";
inline constexpr std::string_view WheelFreeSpinSeenKey = "wheel_free_spin_seen";
inline constexpr std::string_view WheelSegmentWeightsKey = "wheel_segment_weights";
inline constexpr std::string_view WheelPendingPrizeKey = "wheel_pending_prize";
inline constexpr std::string_view WheelFirstSpinPendingKey = "wheel_first_spin_pending";
inline constexpr std::string_view WheelFirstSpinTakenKey = "wheel_first_spin_taken";
inline constexpr std::string_view WheelCountingDaysKey = "wheel_counting_days";
inline constexpr std::string_view WheelVideoSpinOfferedKey = "wheel_video_spin_offered";
inline constexpr std::string_view WheelVideoSpinGrantedKey = "wheel_video_spin_granted";
inline constexpr std::string_view WheelSeedOffsetKey = "wheel_seed_offset";
inline constexpr std::string_view WheelPrizeDateKey = "wheel_prize_date";

// Texts.
inline constexpr std::string_view NoPrizeId = "none";
inline constexpr std::string_view WeightSeparator = ",";
inline constexpr std::string_view PendingPrizeFormat = ",{0},{1},{2},{3}";
inline constexpr std::string_view SegmentAmountPrefix = "x";
inline constexpr std::string_view CountdownFormat = "{0}:{1}:{2}";
// Two digits, zero-padded ("D2": the script runtime knows only the standard
// number formats, and this one writes what the custom "00" would).
inline constexpr std::string_view TwoDigitFormat = "D2";
inline constexpr std::string_view WheelPrizeSourceText = "wheel";
inline constexpr std::string_view WheelVideoPrizeSourceText = "wheel_video";
// Removed from both ids before the big prize's ids are compared.
inline constexpr std::string_view KeySeparator = ":";
inline constexpr std::string_view IdStripText2 = "_v2";
inline constexpr std::string_view AmountSuffix = "_x";
// The saved dates: ISO 8601, game-clock time as it stands, read back only
// in this form.
inline constexpr std::string_view DateFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";

// The grant's reward reason.
inline constexpr int32_t WheelRewardReason = 13;

}  // namespace Game::WheelNames
