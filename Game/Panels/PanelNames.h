#pragma once
// The run's panels' own names: the events they send and hear.
#include <string_view>

namespace Game::PanelNames {

inline constexpr std::string_view FreeReviveOffer = "free revive";  // analytics: the option an offer led with
inline constexpr std::string_view PaidReviveOffer = "paid revive";
// The reward a revive's video names: its grant revives the hero (no store item).
inline constexpr std::string_view ReviveVideoReward = "video_revive";
inline constexpr std::string_view NoConnectionScreen = "NoConnection";    // the screen shown offline
inline constexpr std::string_view TournamentPlayEvent = "TournamentPlay";    // analytics: a tournament run chosen
// The messages the menu actions answer by name, with the button's object.
inline constexpr std::string_view FrontEndButton = "OnFrontEndButton";
inline constexpr std::string_view PausedLeave = "OnPausedLeave";
inline constexpr std::string_view RunLeave = "OnRunLeave";
// The keys of the post-run cards' texts: a completed mission, and today's
// challenges done out of their count ({0}/{1}) and the time until the next
// day's ({0}).
inline constexpr std::string_view CardMissionDoneKey = "CardMissionDone";
inline constexpr std::string_view CardChallengesCountKey = "CardChallengesCount";
inline constexpr std::string_view CardChallengesTimeKey = "CardChallengesTime";

}  // namespace Game::PanelNames
