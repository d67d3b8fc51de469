#pragma once
// What the game settings and their label ask of the rest of the game: the
// native analytics calls and the session's identifier (SessionInfo's). The
// settings read the save store's sections.
#include <cstdint>

#include "Game/Framework/SaveDataSection.h"
#include "Game/Services/NativeAnalytics.h"  // the analytics calls the settings make
#include "Game/Utilities/SessionInfo.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
