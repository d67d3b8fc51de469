#pragma once
// The fixed texts of the enemies, the boss and the tutorial sequence.
#include <string_view>

namespace Game::Names {

// The tutorial sequence: it began, a step began and ended (the step's
// index), it finished (TutorialSequenceFinished, StatEvents.h).
inline constexpr std::string_view TutorialStarted = "TutorialStarted";
inline constexpr std::string_view TutorialStepEnded = "TutorialStepEnded";

// The tutorial boss's drills: it shows and has arrived, a drill began (the
// drill), its window opened and was missed, the gesture prompt's attempt (timing,
// gesture), the drills ended well or badly.
inline constexpr std::string_view TutorialBossShown = "TutorialBossShown";
inline constexpr std::string_view TutorialBossArrived = "TutorialBossArrived";
inline constexpr std::string_view TutorialDrillStarted = "TutorialDrillStarted";
inline constexpr std::string_view TutorialWindowOpened = "TutorialWindowOpened";
inline constexpr std::string_view TutorialWindowMissed = "TutorialWindowMissed";
inline constexpr std::string_view GestureAttempted = "GestureAttempted";
inline constexpr std::string_view TutorialBossDefeated = "TutorialBossDefeated";
inline constexpr std::string_view TutorialFailureStarted = "TutorialFailureStarted";
// The HUD showed the tutorial's result (its score).
inline constexpr std::string_view TutorialScoreShown = "TutorialScoreShown";
// The boss voiced a spoilt drill (half a second after it ended).
inline constexpr std::string_view TutorialMistakeVoiced = "TutorialMistakeVoiced";

// The beat the stepping enemies keep; the leaping enemy's splash child and
// the anchor whose height sets the water level.
inline constexpr std::string_view SplashChildName = "Splash";
// The message other game code sends an enemy to stop it.
inline constexpr std::string_view EnemyStopMessage = "StopEnemy";

// The destruction effects' two pools, the debris container and the piece
// that keeps its sideways place, and the message sent at every bounce.
inline constexpr std::string_view DebrisPoolName = "EnemyDebris";
inline constexpr std::string_view EffectPoolName = "EnemyEffects";
inline constexpr std::string_view DebrisContainerName = "Debris";
inline constexpr std::string_view CentredPieceName = "Core";
inline constexpr std::string_view DebrisBouncedMessage = "OnDebrisBounced";

// The sound controllers' messages: a contact, the second sound.
inline constexpr std::string_view ContactSoundMessage = "PlayContactSound";
inline constexpr std::string_view ExtraSoundMessage = "PlayExtraSound";

}  // namespace Game::Names
