#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Enters the classes of what follows a run and surrounds the menus: the
// results screen and its sequences, the special offers, the memory release
// and restart, the frame budget, the pickers, the menus' small behaviours
// and the scene effects.
void AddAfterRunClasses(sr::Image* i);

}  // namespace Game
