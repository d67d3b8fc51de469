#pragma once
// The script API's value types as internal calls receive and return them:
// the bound structs themselves, read and written field by field.
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

using ScriptColor = OrvanEngine::Color;
using ScriptRect = OrvanEngine::Rect;
using ScriptVector2 = OrvanEngine::Vector2;
using ScriptVector3 = OrvanEngine::Vector3;
