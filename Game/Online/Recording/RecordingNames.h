#pragma once
// The fixed texts of the video recording: its settings resource, its save
// key, the title formats' string-table keys and the metadata's keys and
// texts.
#include <string_view>

namespace Game::RecordingNames {

inline constexpr std::string_view RecordingSettingsResource = "Recording/Settings";
// The title's three formats: {0} the score, then the character and the
// level (0), the level (1) or the character (2).
inline constexpr std::string_view RecordingTitleKeys[3] = {"RecordingTitle0", "RecordingTitle1", "RecordingTitle2"};

inline constexpr std::string_view MetaTitleKey = "title";
inline constexpr std::string_view MetaScoreKey = "score";
inline constexpr std::string_view MetaScoreKey2 = "best_score";
inline constexpr std::string_view MetaValueCKey = "level";
inline constexpr std::string_view MetaRunCounterKey = "revives";
inline constexpr std::string_view MetaRunCounterKKey = "rings";
inline constexpr std::string_view MetaRunCounterLKey = "gems";
inline constexpr std::string_view MetaPowerupsKey = "powerups";
// The loadout rows 11 to 15 as the list names them, each between the trim
// marks; two marks in a row join two names.
inline constexpr std::string_view MetaPowerups[5] = {"#magnet#", "#shield#", "#boost#", "#multiplier#", "#revive#"};
inline constexpr std::string_view MetaPowerupJoinFrom = "##";
inline constexpr std::string_view MetaPowerupJoinTo = ", ";
inline constexpr std::string_view MetaPowerupTrim = "#";

}  // namespace Game::RecordingNames
