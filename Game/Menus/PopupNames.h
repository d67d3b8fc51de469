#pragma once
// The pop-up screen's fixed texts and its save key.
#include <cstdint>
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

namespace Game::PopupNames {

// The triggers' occasions and their fixed names.
inline constexpr std::string_view CheckType1Event = "PopupCheckType1";
inline constexpr std::string_view CheckType0Event = "PopupCheckType0";
inline constexpr std::string_view ShowTriggersEvent = "ShowPopupTriggers";
inline constexpr std::string_view UnspecifiedSource = "Unspecified";
inline constexpr std::string_view DefaultShowMethodName = "Show";
inline constexpr std::string_view DefaultCheckMethodName = "CanShow";
inline constexpr std::string_view TriggerDisabledKey = "disabled";
inline constexpr std::string_view TriggerInPlayKey = "allowedInPlay";
inline constexpr std::string_view TriggerAddConditionsKey = "addConditions";
inline constexpr std::string_view TriggerRemoveConditionsKey = "removeConditions";
inline constexpr std::string_view WeightSeparator = ",";
// The run summary's list of the triggers shown.
inline constexpr std::string_view TriggersShownReport = "popup triggers";
inline constexpr float GatherWaitSeconds = 5.0f;
inline constexpr float ProcessWaitSeconds = 10.0f;
// The conditions' settings and saved state.
inline constexpr std::string_view MaxShowsKey = "maxShows";
inline constexpr std::string_view CooldownDaysKey = "cooldownDays";
inline constexpr std::string_view CooldownHoursKey = "cooldownHours";
inline constexpr std::string_view CooldownMinutesKey = "cooldownMinutes";
inline constexpr std::string_view MinPlayHoursKey = "minPlayHours";
// The statistic of the total play time, in tenths of a second.
inline constexpr int32_t PlayTimeStat = 77;
inline constexpr std::string_view LastShownSaveKey = "PopupLastShown";
inline constexpr std::string_view ShowCountSaveKey = "PopupShowCount";
inline constexpr std::string_view DateFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";

}  // namespace Game::PopupNames
