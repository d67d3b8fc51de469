#pragma once
// What the tournaments ask of the menus that the game does not hold yet, in
// the least form they need; the owner fills the rest.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

}  // namespace Game
