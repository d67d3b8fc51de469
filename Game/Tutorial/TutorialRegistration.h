#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace Game {

// Enters the classes of this room in the game's image.
void RegisterTutorialClasses(sr::Image* image);

}  // namespace Game
