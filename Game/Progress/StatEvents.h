#pragma once
// The events the player's statistics and the hit chain follow, and which
// handler each one reaches:
//
//   RunReset (priority 1)        PlayerStats: a run starts, per-run figures to 0
//   RunEnded (priority 3)        PlayerStats: the run folds into the bests
//   ReviveTaken (byVideo)        PlayerStats: ints 80, 59, float 8
//   SaveRequested                PlayerStats: every saved figure into the store
//   SessionSyncRequested         PlayerStats: saves if a figure asked for it
//   HeroStateExited (priority 0) PlayerStats: int 117 set; HitChainCounter: the chain ends
//   HeroLaunched (kind)          PlayerStats: ints 19 and 20
//   HeroLanded                   PlayerStats: ints 128 and 127; HitChainCounter: the chain ends
//   RingTagCompleted (count, first, last)  PlayerStats: ints 23, 24, long 3
//   CheckpointReached (priority 4)         PlayerStats: the banked rings counted
//   RingBalanceChanged (delta)   PlayerStats: ints 21 and 22
//   BoostMeterFull               PlayerStats: ints 126, 125, long 4
//   EnemyHit (enemy, kind)       PlayerStats: hits by kind; HitChainCounter: one hit more (priority 0)
//   GameCenterLoggedIn           PlayerStats: the first-time flag, int 71
//   TutorialDrillsPassed         PlayerStats: ints 130 and 129
//   DailyPeriodReset             PlayerStats: the period distances undone
//   RunStarted                   HitChainCounter: counters to 0
//   TutorialSequenceFinished     HitChainCounter: the override cleared; SceneSwitcher: the tagged object goes
//   TutorialGestureScored (reward, gesture)  HitChainCounter: one override hit (priority 0)
#include <string_view>

namespace Game::Names {

// The statistics' marker in the save data: a save without it predates the
// statistics' profile report.
inline constexpr std::string_view StatsMarkerValue = "2";
inline constexpr std::string_view PerRunSuffix = "_Run";
inline constexpr std::string_view PerLaunchSuffix = "_Launch";

// Analytics and attribution reports of the statistics.
inline constexpr std::string_view FirstLaunchAttribution = "AttributionFirstLaunch";
inline constexpr std::string_view FirstLaunchAttributionValue = "1";
inline constexpr std::string_view LaunchCountAttribution = "AttributionLaunchCount";
inline constexpr std::string_view RunCountAttribution = "AttributionRunCount";
// The score milestones, highest first: above 999,999, 499,999, 199,999,
// 99,999, 49,999, 19,999 and 10,000.
inline constexpr std::string_view ScoreMilestones[] = {"Score1M",  "Score500K", "Score200K", "Score100K",
                                                       "Score50K", "Score20K",  "Score10K"};

}  // namespace Game::Names
