#pragma once
#include <cstdint>
#include <string>

#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

// What the game's content carries for its boot: a report of the flow for a
// headless run.
namespace Game {

}  // namespace Game
