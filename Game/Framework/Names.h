#pragma once
#include <string_view>

// The game's fixed texts.
namespace Game::Names {

// A listener's handler of an event is the method named HandlerPrefix + the
// event's name; a listener without one falls back on CatchAllHandlerName.
inline constexpr std::string_view HandlerPrefix = "On";
inline constexpr std::string_view CatchAllHandlerName = "OnAnyEvent";

}  // namespace Game::Names
