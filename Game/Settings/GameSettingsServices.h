#pragma once
// What the game settings and their label ask of the rest of the game: the
// native analytics calls and the session's identifier (SessionInfo's). The
// settings read the save store's sections.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Online/Analytics/NativeAnalytics.h"  // the analytics calls the settings make
#include "Game/Online/SessionInfo.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
