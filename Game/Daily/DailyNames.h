#pragma once
// The fixed texts of the game clock, the daily challenges and the daily
// login calendar: their events, save keys, string-table keys, formats and
// analytics names.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveKeys.h"

namespace Game::DailyNames {

// The time server's answer, a raw text headless (URL-table entry 0).
inline constexpr std::string_view TimeServerFile = "time-server.txt";

// The menus' navigation message (a game object argument).
inline constexpr std::string_view ScreenRequestMessage = "ScreenRequestMessage";
// The popup list the challenge screen offers when the day is done.
inline constexpr std::string_view DailyChallengesCompleteEvent = "DailyChallengesComplete";

// The daily challenges' save keys.
inline constexpr std::string_view DailyChallengeKeys[] = {SaveKeys::DailyChallenge0Key, SaveKeys::DailyChallenge1Key,
                                                          SaveKeys::DailyChallenge2Key, SaveKeys::DailyChallenge3Key};
// A show-once object's key: SaveKeys::ShowOnceKeyPrefix, its id, this.
inline constexpr std::string_view ShowOnceKeySuffix = "_Seen";

// Saved dates are written in this culture's general date and time pattern
// (the invariant culture's "MM/dd/yyyy HH:mm:ss").
inline constexpr std::string_view SaveDateCulture = "";
inline constexpr std::string_view SaveDateFormat = "G";

// Formats: the time left of the challenge day (hours, minutes, seconds,
// each of two digits at least), the calendar's countdown parts.
inline constexpr std::string_view TimeLeftFormat = "{0}:{1}:{2}";
inline constexpr std::string_view TimeSeparator = ":";
inline constexpr std::string_view TwoDigitIntFormat = "D2";
// The calendar's slot container, a child of the screen's object.
inline constexpr std::string_view SlotsContainerName = "Slots";

// The challenge screen's string-table keys.
inline constexpr std::string_view DailyChallengesOfflineKey = "DailyChallengesOffline";
inline constexpr std::string_view DailyChallengesRemainingKey = "DailyChallengesRemaining";
inline constexpr std::string_view DailyChallengesOpenTitleKey = "DailyChallengesOpenTitle";
inline constexpr std::string_view DailyChallengesDoneTitleKey = "DailyChallengesDoneTitle";
// The bundle reveal's title and subtitle keys.
inline constexpr std::string_view BundleRevealTitle = "BundleRevealTitle";
inline constexpr std::string_view BundleRevealSubtitle = "BundleRevealSubtitle";

// Where the rewards come from (the purchase flow's source texts) and why.
inline constexpr std::string_view DailyChallengeGrantLabel = "daily challenge";
inline constexpr int32_t DailyBonusRewardSource = 9;
inline constexpr int32_t DailyChallengeRewardSource = 10;
inline constexpr int32_t DailyLoginRewardReason = 20;
inline constexpr int32_t DailyLoginDoubleReason = 25;
// What a login reward of an owned character grants instead: one unit a
// unit of the character's first price.
inline constexpr std::string_view FallbackCurrencyItemId = "gem";

// Analytics: the doubling offer and its value's prefix.
inline constexpr std::string_view DailyRewardDoubleOfferEvent = "DailyRewardDoubleOffer";
inline constexpr std::string_view DailyRewardDayPrefix = "day_";

}  // namespace Game::DailyNames
