#pragma once
// The texts of the hero's own events, engine messages and objects.
#include <string_view>

namespace Game::CharacterNames {

// Bus events.
inline constexpr std::string_view SceneReady = "SceneReady";          // a loaded character scene is set up
inline constexpr std::string_view GameResumed = "GameResumed";        // the pause ended
inline constexpr std::string_view TapModeChanged = "TapModeChanged";  // (bool) every swipe also taps
inline constexpr std::string_view TapModeTap = "TapModeTap";          // a tap while in tap mode
inline constexpr std::string_view TapWithoutReattach = "TapWithoutReattach";
inline constexpr std::string_view HudTimerElapsed = "HudTimerElapsed";  // the run switches to its alternative speeds
inline constexpr std::string_view HeroRestored = "HeroRestored";        // the hero is back on the track
inline constexpr std::string_view HeroRevived = "HeroRevived";
// A revive outside the guided stage put the hero back on the track.
inline constexpr std::string_view HeroRespawnedInRun = "HeroRespawnedInRun";
inline constexpr std::string_view RunReset = "RunReset";  // the hero is moved back for a run

// Engine messages to the hero's object.
inline constexpr std::string_view OnLaneSwipe = "OnLaneSwipe";
inline constexpr std::string_view OnSwipeUp = "OnSwipeUp";
inline constexpr std::string_view OnSwipeDown = "OnSwipeDown";
inline constexpr std::string_view OnSwipeDownFollowUp = "OnSwipeDownFollowUp";
inline constexpr std::string_view OnTap = "OnTap";
inline constexpr std::string_view Activate = "Activate";
// Called on each run component by name when the flow's state is told.
inline constexpr std::string_view OnFlowStateNotice = "OnFlowStateNotice";

// Objects.
inline constexpr std::string_view TrackHolder = "HeroTrackHolder";
inline constexpr std::string_view FollowerHolder = "HeroFollowerHolder";

}  // namespace Game::CharacterNames
