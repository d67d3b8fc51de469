#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

// The shader property ID of a script call's string argument: -1 for null,
// otherwise that of its text (the same text always the same ID).
int ScriptStringToPropertyID(ScriptingStringPtr name);
