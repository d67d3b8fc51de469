#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace Game {

// Enters the classes of this room in the game's image.
void RegisterCharactersClasses(sr::Image* image);

}  // namespace Game
