#pragma once
// The prize wheel's fixed texts: its save keys, events, ids and formats.
#include <cstdint>
#include <string_view>

namespace Game::WheelNames {

// The run summary's list of the wheel's stops.
inline constexpr std::string_view WheelStopsSummary = "wheel stops";
// The big prize's draw cut short by a tap: at which step, and to which.
inline constexpr std::string_view WheelDrawsSummary = "wheel draws";

// Store items: the bought spin and the video's spin (an action item).
inline constexpr std::string_view WheelSpinItemId = "wheel_spin";
inline constexpr std::string_view WheelVideoSpinItemId = "wheel_video_spin";
inline constexpr std::string_view RewardedVideoPlacement = "wheel_video";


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
