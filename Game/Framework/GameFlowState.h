#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"

namespace Game {

// 0 is only a query's answer: no live manager. 3 halts the run behind a
// panel: the pause menu, the revive offer or the game-over panel (RunEnded
// tells the end of a run apart).
SR_ENUM_CLASS(GameFlowState, int32_t, "", None = 0, Menu = 1, Playing = 2, Paused = 3);

}  // namespace Game
