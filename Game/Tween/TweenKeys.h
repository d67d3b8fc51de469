#pragma once
#include <string_view>

#include "Game/Tween/TweenArgs.h"

// The engine's own argument keys, beside the ones the presets share.
namespace Game::TweenArg {

inline constexpr std::string_view Target = TargetSuffix;  // the animated object
inline constexpr std::string_view Id = "id";
inline constexpr std::string_view Kind = "kind";      // the text of a TweenKind
inline constexpr std::string_view Method = "method";  // the text of a TweenMethod
inline constexpr std::string_view Label = "name";     // what the stop-by-name operations match
inline constexpr std::string_view FromParent = "fromparent";
inline constexpr std::string_view From = "from";
inline constexpr std::string_view To = "to";
inline constexpr std::string_view Up = "up";

}  // namespace Game::TweenArg
