#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The record pop-ups' queue, panels and texts, entered in the game's image.
void AddPopupClasses(sr::Image* i);

}  // namespace Game
