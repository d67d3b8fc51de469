#pragma once
// The game image's build hooks and checks as the data builder runs them:
// the shell, which lists the game's image, is the builder's way to them
// (Game::RunDataBuildHook, Game::RunDataBuildChecks).
#include "Game/GameImage.h"
