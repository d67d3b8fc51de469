#pragma once
// The fixed texts of the enemies, the boss and the tutorial sequence.
#include <string_view>

namespace Game::Names {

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
