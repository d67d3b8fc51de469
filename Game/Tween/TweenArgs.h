#pragma once
#include <string_view>

// The tween system's argument names: the keys of a tween's argument table,
// shared by the argument catalogue, the tween preset component and the
// tween engine. Keys are lower case.
namespace Game::TweenArg {

// A callback's receiver is found under the callback's key followed by
// TargetSuffix (the text of the "target" key), its parameter under the key
// followed by ArgumentSuffix.
inline constexpr std::string_view TargetSuffix = "target";
inline constexpr std::string_view ArgumentSuffix = "args";

inline constexpr std::string_view AudioSource = "audiosource";
inline constexpr std::string_view Volume = "volume";
inline constexpr std::string_view Pitch = "pitch";
inline constexpr std::string_view Time = "duration";  // seconds of one run
inline constexpr std::string_view Delay = "delay";
inline constexpr std::string_view Ease = "easing";
inline constexpr std::string_view Loop = "loopmode";
inline constexpr std::string_view StartCallback = "onbegin";
inline constexpr std::string_view StartCallbackTarget = "onbegintarget";
inline constexpr std::string_view StartCallbackArgument = "onbeginargs";
inline constexpr std::string_view UpdateCallback = "onstep";
inline constexpr std::string_view UpdateCallbackTarget = "onsteptarget";
inline constexpr std::string_view UpdateCallbackArgument = "onstepargs";
inline constexpr std::string_view CompleteCallback = "onend";
inline constexpr std::string_view CompleteCallbackTarget = "onendtarget";
inline constexpr std::string_view CompleteCallbackArgument = "onendargs";
inline constexpr std::string_view RealTime = "realtime";
inline constexpr std::string_view Amount = "amount";
inline constexpr std::string_view Color = "color";
inline constexpr std::string_view Red = "r";
inline constexpr std::string_view Green = "g";
inline constexpr std::string_view Blue = "b";
inline constexpr std::string_view Alpha = "a";
inline constexpr std::string_view ColorProperty = "colorproperty";
inline constexpr std::string_view AffectChildren = "children";
inline constexpr std::string_view FadeAlpha = "alpha";
inline constexpr std::string_view FacingTarget = "facetarget";
inline constexpr std::string_view Axis = "faceaxis";  // holds the text of X, Y or Z
inline constexpr std::string_view Speed = "speed";
inline constexpr std::string_view X = "x";
inline constexpr std::string_view Y = "y";
inline constexpr std::string_view Z = "z";
inline constexpr std::string_view FaceAlongMotion = "facepath";
inline constexpr std::string_view FacingTime = "facetime";
inline constexpr std::string_view Space = "space";
inline constexpr std::string_view Position = "position";
inline constexpr std::string_view Path = "path";
inline constexpr std::string_view ApproachPathStart = "fromcurrent";
inline constexpr std::string_view FacingLead = "faceahead";
inline constexpr std::string_view UseLocal = "local";
inline constexpr std::string_view Rotation = "rotation";
inline constexpr std::string_view Scale = "scale";
inline constexpr std::string_view AudioClip = "clip";

namespace detail {
constexpr bool Joined(std::string_view whole, std::string_view head, std::string_view tail) {
    return whole.size() == head.size() + tail.size() && whole.substr(0, head.size()) == head &&
           whole.substr(head.size()) == tail;
}
}  // namespace detail

static_assert(detail::Joined(StartCallbackTarget, StartCallback, TargetSuffix) &&
              detail::Joined(StartCallbackArgument, StartCallback, ArgumentSuffix) &&
              detail::Joined(UpdateCallbackTarget, UpdateCallback, TargetSuffix) &&
              detail::Joined(UpdateCallbackArgument, UpdateCallback, ArgumentSuffix) &&
              detail::Joined(CompleteCallbackTarget, CompleteCallback, TargetSuffix) &&
              detail::Joined(CompleteCallbackArgument, CompleteCallback, ArgumentSuffix));

}  // namespace Game::TweenArg

// The texts of the tween engine's kinds that the start step tests.
namespace Game::TweenKindName {

inline constexpr std::string_view PlayClip = "playclip";  // plays an audio clip once

}  // namespace Game::TweenKindName
