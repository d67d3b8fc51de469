#pragma once
// The pop-up screen's fixed texts and its save key.
#include <string_view>

namespace Game::PopupNames {

// The save key of the acknowledged event tier: "<event id>%<threshold>".
inline constexpr std::string_view EventTierSaveKey = "PopupEventTier";
inline constexpr char TierSeparator = '%';
inline constexpr std::string_view CountFormat = "{0}";
inline constexpr std::string_view MeterFormat = "{0}/{1}";
inline constexpr std::string_view NoPercentText = "-";
inline constexpr std::string_view PercentSign = "%";
// The countdown's format when the timer label has no text of its own:
// days, hours, minutes, seconds.
inline constexpr std::string_view TimerFormat = "{0}d {1:D2}:{2:D2}:{3:D2}";
// The message the event's target gets when its run starts from the pop-up.
inline constexpr std::string_view ActivateMessage = "OnActivate";

}  // namespace Game::PopupNames
