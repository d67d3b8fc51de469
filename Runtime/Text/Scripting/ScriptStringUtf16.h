#pragma once
#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

// A script string as the UTF-16 text the text layout takes; null gives "".
std::u16string ScriptingStringToUtf16(ScriptingStringPtr text);
