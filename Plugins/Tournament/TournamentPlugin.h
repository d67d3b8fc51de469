#pragma once
#include <string>

#include "Platform/Services/TournamentService.h"

// The tournament plugin's side that tests reach; the game's entry points
// are in Plugins/Include/NativeEntryPoints.h. Main thread.

// The game object the interface's callbacks are sent to.
inline constexpr const char* kTournamentListenerObject = "TournamentService";

// A dictionary as it crosses the entry points: each key and each value on
// a line of its own; a text of an odd number of lines drops its last.
std::string TournamentFieldsText(const services::TournamentFields& fields);
services::TournamentFields TournamentFieldsFromText(const char* text);
