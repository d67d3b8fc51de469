#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The scenes' own components (motion, triggers, mesh combining), entered in
// the game's image.
void AddSceneClasses(sr::Image* i);

}  // namespace Game
