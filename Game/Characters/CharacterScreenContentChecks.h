#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

// Registers "character screen" with GetDataBuildHooks().
void AddCharacterScreenContentChecks();

// A character screen's object groups hold an entry for each of its two
// panels (the screen indexes them by panel); a rotating label's interval is
// above 0 (its cycle divides by it).
void CheckCharacterScreens(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
