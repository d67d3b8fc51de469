#pragma once
// The menus' own names: events, messages and link prefixes that only the
// menu side sends and hears.
#include <string_view>

namespace Game::MenuNames {

inline constexpr std::string_view Trigger = "Trigger";                // the UI kit's trigger message
inline constexpr std::string_view PanelShown = "PanelShown";          // (key) five frames after a panel shows
inline constexpr std::string_view PanelLeaving = "PanelLeaving";      // (key) before a panel button opens another
inline constexpr std::string_view ProgressChanged = "ProgressChanged";  // the player's progress record changed
inline constexpr std::string_view QuitRun = "QuitRun";                // a halted run is given up
inline constexpr std::string_view PauseButtonPressed = "PauseButtonPressed";
inline constexpr std::string_view SpawnerFlagChanged = "SpawnerFlagChanged";  // (bool)

// A link "panel:Name" opens the panel of the object "Panel" + Name; a link
// "url:https://..." opens the address.
inline constexpr std::string_view PanelLinkPrefix = "panel:";
inline constexpr std::string_view UrlLinkPrefix = "url:";
inline constexpr std::string_view PanelObjectPrefix = "Panel";
inline constexpr std::string_view NotificationLinkKey = "link";
inline constexpr std::string_view NotificationMessageKey = "message";
// Panels opened by button again while they are on top.
inline constexpr std::string_view ReopenableKey = "Store";
inline constexpr std::string_view KeySuffix = "Alt";

}  // namespace Game::MenuNames
