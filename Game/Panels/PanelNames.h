#pragma once
// The run's panels' own names: the events they send and hear.
#include <string_view>

namespace Game::PanelNames {

inline constexpr std::string_view ResumeRequested = "ResumeRequested";      // a halted run is asked to go on
inline constexpr std::string_view CountdownFinished = "CountdownFinished";  // the count before play ended
inline constexpr std::string_view ReviveOfferToggle = "ReviveOfferToggle";  // (show) the revive offer on or off
inline constexpr std::string_view AdStarted = "AdStarted";                  // a full-screen advert began
inline constexpr std::string_view AdFinished = "AdFinished";                // the advert has gone
inline constexpr std::string_view ReviveTimerElapsed = "ReviveTimerElapsed";  // a revive's timer ran out
inline constexpr std::string_view PurchaseStarted = "PurchaseStarted";      // (item) a store purchase began
inline constexpr std::string_view FreeReviveOffer = "free revive";  // analytics: the option an offer led with
inline constexpr std::string_view PaidReviveOffer = "paid revive";
// The reward a revive's video names: its grant revives the hero (no store item).
inline constexpr std::string_view ReviveVideoReward = "video_revive";
inline constexpr std::string_view NoConnectionScreen = "NoConnection";    // the screen shown offline
inline constexpr std::string_view GameDataReset = "GameDataReset";          // the player's data was reset
inline constexpr std::string_view TournamentPlayEvent = "TournamentPlay";    // analytics: a tournament run chosen
// The messages the menu actions answer by name, with the button's object.
inline constexpr std::string_view FrontEndButton = "OnFrontEndButton";
inline constexpr std::string_view PausedLeave = "OnPausedLeave";
inline constexpr std::string_view RunLeave = "OnRunLeave";

}  // namespace Game::PanelNames
