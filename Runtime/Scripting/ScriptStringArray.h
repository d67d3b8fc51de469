#pragma once
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// A new script array of the runtime's string class, one script string per
// entry made from its bytes and length, in list order.
ScriptingArrayPtr ToScriptStringArray(const std::vector<EngineString>& texts);
