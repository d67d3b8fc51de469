#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace Game {

// Enters the post-run map's classes and their statics into the game's image.
void AddMapClasses(sr::Image* image);

}  // namespace Game
