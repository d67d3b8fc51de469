#pragma once
// The post-run map's own names: the events it sends and hears.
#include <string_view>

namespace Game::MapNames {

inline constexpr std::string_view MapShown = "MapShown";                    // the map came on display
inline constexpr std::string_view MapHidden = "MapHidden";                  // the map left the display
inline constexpr std::string_view MapDisplayOpened = "MapDisplayOpened";    // the post-run panel opened the map
inline constexpr std::string_view MapGoalReached = "MapGoalReached";        // the marker reached a stage's goal
inline constexpr std::string_view MapRewardGranted = "MapRewardGranted";    // (store item) a reward on the path was granted
inline constexpr std::string_view StageChanged = "StageChanged";            // (stage) the marker's stage changed

}  // namespace Game::MapNames
