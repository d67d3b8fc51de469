#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The first run's tutorial, the timed sequences and the start-up prompts,
// entered in the game's image.
void AddFirstRunClasses(sr::Image* i);

}  // namespace Game
