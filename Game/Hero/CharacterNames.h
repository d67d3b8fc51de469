#pragma once
// The texts of the hero's own events, engine messages and objects.
#include <string_view>

namespace Game::CharacterNames {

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
