#pragma once
#include <string_view>

// The game's fixed texts.
namespace Game::Names {

// A listener's handler of an event is the method named HandlerPrefix + the
// event's name; a listener without one falls back on CatchAllHandlerName.
inline constexpr std::string_view HandlerPrefix = "On";
inline constexpr std::string_view CatchAllHandlerName = "OnAnyEvent";

// Events.
inline constexpr std::string_view SaveRequested = "SaveRequested";  // the store is about to write
inline constexpr std::string_view ConfigLoaded = "ConfigLoaded";    // a configuration load attempt ended
// Panels: the menu screens' first push and last hide; the store menu's
// overlay shown or hidden (one bool).
inline constexpr std::string_view MenuOpened = "MenuOpened";
inline constexpr std::string_view MenuClosed = "MenuClosed";
inline constexpr std::string_view StoreMenuVisibility = "StoreMenuVisibility";

// Messages sent by name.
// A panel's show and hide: sent to the object the panel animates (no
// receiver required).
inline constexpr std::string_view PanelPlayMessage = "OnActivate";
// Broadcast to the root objects a restart destroys, before they go.
inline constexpr std::string_view GameShutdownMessage = "OnGameShutdown";

// The save file under the persistent data folder.
inline constexpr std::string_view SaveFileName = "save.txt";

}  // namespace Game::Names
