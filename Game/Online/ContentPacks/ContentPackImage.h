#pragma once
#include "Platform/ScriptRuntime/Image.h"

namespace Game {

// Enters the content packs' classes, their statics and the scripted items
// the packs may name in the game's image.
void AddContentPackClasses(sr::Image* image);

}  // namespace Game
