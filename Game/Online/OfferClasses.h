#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The rewarded offer, the amount argument and the session probe, entered in
// the game's image.
void AddOfferClasses(sr::Image* i);

}  // namespace Game
