#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace Game {

// The image "Game" ("Game.dll") with the game's script classes, their
// statics listed for ResetGameStatics as they are entered. Idempotent.
sr::Image* RegisterImage_Game();

}  // namespace Game
